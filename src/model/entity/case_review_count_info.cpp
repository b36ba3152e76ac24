/*
 * Builds one count record from a JSON object, turning the review state's code into an enum and the
 * count into an integer.
 */
#include "model/entity/case_review_count_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseReviewCountInfo CaseReviewCountInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseReviewCountInfo");
    CaseReviewCountInfo info;
    info.reviewStatus = getCaseReviewStatus(textValue(member(json, "reviewStatus"), "reviewStatus"));
    info.number = JsonTransformUtil::parseInt(member(json, "number"));
    return info;
}
