/*
 * Reads one catalogue node and keeps only its name and its entries. The node's other keys are read
 * for their checks and then dropped.
 */
#include "model/entity/case_doc_template_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseDocTemplateInfo CaseDocTemplateInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseDocTemplateInfo");
    CaseDocTemplateInfo info;
    for (const char *key : { "id", "projectEvidenceId", "code" })
        checkText(json, key);
    info.name = textValue(member(json, "name"), "name");
    JsonTransformUtil::parseInt(member(json, "level"));
    JsonTransformUtil::parseInt(member(json, "sort"));
    // "isTemplate" and "isDetail" are not kept but must be truth values or null.
    flagValue(member(json, "isTemplate"), "isTemplate");
    flagValue(member(json, "isDetail"), "isDetail");
    // Each entry has its own isTemplate, so the entries do not depend on the node's flag dropped
    // above.
    info.evidenceDetails = readList<CaseDocTemplateDetail>(member(json, "evidenceDetails"));
    return info;
}
