/*
 * Reads a join application from JSON, keeping the organisation id, the times, the state and the
 * remark; the other keys only pass through checkText.
 */
#include "model/entity/company_join_review_info_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CompanyJoinReviewInfoDetail CompanyJoinReviewInfoDetail::fromJson(const Json &json)
{
    requireObject(json, "CompanyJoinReviewInfoDetail");
    CompanyJoinReviewInfoDetail detail;
    checkText(json, "id");
    detail.companyId = text(json, "companyId");
    for (const char *key : { "employeeName", "employeeId", "mobile" })
        checkText(json, key);
    detail.createTime = text(json, "createTime");
    checkText(json, "role");
    // Kept as the raw code; reviewStatus() translates it on each call and gives none for an
    // unlisted code.
    detail.approveStatus = text(json, "approveStatus");
    detail.approvalTime = text(json, "approvalTime");
    detail.cancelTime = text(json, "cancelTime");
    detail.approveRemark = text(json, "approveRemark");
    checkText(json, "applyPersonName");
    checkText(json, "applyPersonMobile");
    return detail;
}
