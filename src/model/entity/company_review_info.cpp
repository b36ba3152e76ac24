/*
 * Reads one history row and picks its state from one of two fields.
 */
#include "model/entity/company_review_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CompanyReviewInfo CompanyReviewInfo::fromJson(const Json &json)
{
    requireObject(json, "CompanyReviewInfo");
    CompanyReviewInfo info;
    info.createId = text(json, "createId");
    info.joinId = text(json, "joinId");
    info.companyName = text(json, "companyName");
    checkText(json, "nickName");
    info.status = text(json, "status");
    info.approveStatus = text(json, "approveStatus");
    return info;
}

std::optional<CompanyReviewStatus> CompanyReviewInfo::reviewStatus() const
{
    // Presence decides, not content: with createId set, an absent status gives no state even if
    // approveStatus holds "1".
    return getCompanyReviewStatus(createId ? status : approveStatus);
}
