/*
 * Reads what a preview of the sample file needs: its id, name and suffix. The record's own "id"
 * and "sampleFileUrl" are tested but not kept.
 */
#include "model/entity/case_doc_sample.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseDocSample CaseDocSample::fromJson(const Json &json)
{
    requireObject(json, "CaseDocSample");
    CaseDocSample sample;
    checkText(json, "id");
    sample.sampleFileId = textValue(member(json, "sampleFileId"), "sampleFileId");
    sample.sampleFileName = textValue(member(json, "sampleFileName"), "sampleFileName");
    sample.sampleFileSuffix = textValue(member(json, "sampleFileSuffix"), "sampleFileSuffix");
    checkText(json, "sampleFileUrl");
    return sample;
}
