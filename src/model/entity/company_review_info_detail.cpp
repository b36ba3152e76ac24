/*
 * Reads a creation application from JSON through a table that pairs each text key with the member
 * receiving it. fromJson runs over the table in one loop, then reads the number and the two lists
 * with a call for each. A further text field needs a member and a table row, but no change in
 * fromJson.
 */
#include "model/entity/company_review_info_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

using namespace JsonFields;

namespace {

using Detail = CompanyReviewInfoDetail;
using TextField = std::optional<QString> Detail::*;

// The text keys in the service's order; "personLimit" sits after "businessType".
constexpr auto textFields = std::to_array<std::pair<const char *, TextField>>({
    { "id", &Detail::id },
    { "socialCreditCode", &Detail::socialCreditCode },
    { "companyName", &Detail::companyName },
    { "nickName", &Detail::nickName },
    { "address", &Detail::address },
    { "contact", &Detail::contact },
    { "telephone", &Detail::telephone },
    { "applyPerson", &Detail::applyPerson },
    { "applyTime", &Detail::applyTime },
    { "reviewTime", &Detail::reviewTime },
    { "cancelTime", &Detail::cancelTime },
    { "status", &Detail::status },
    { "areaServiceCode", &Detail::areaServiceCode },
    { "businessType", &Detail::businessType },
    { "isHideMobile", &Detail::isHideMobile },
    { "areaIds", &Detail::areaIds },
    { "serviceAreas", &Detail::serviceAreas },
    { "serviceAreasName", &Detail::serviceAreasName },
    { "companyDescription", &Detail::companyDescription },
    { "refuseReason", &Detail::refuseReason },
    { "chargeDuty", &Detail::chargeDuty },
    { "companyNature", &Detail::companyNature },
    { "createUserId", &Detail::createUserId },
    { "createUserName", &Detail::createUserName },
    { "createTime", &Detail::createTime },
    { "modifyTime", &Detail::modifyTime },
    { "adminType", &Detail::adminType },
    { "corporateName", &Detail::corporateName },
    { "corporatePhone", &Detail::corporatePhone },
    { "corporateIdCard", &Detail::corporateIdCard },
    { "corporateIdCardExpireDate", &Detail::corporateIdCardExpireDate },
    { "adminName", &Detail::adminName },
    { "adminPhone", &Detail::adminPhone },
    { "adminIdCard", &Detail::adminIdCard },
    { "adminIdCardExpireDate", &Detail::adminIdCardExpireDate },
    { "recordFlag", &Detail::recordFlag },
    { "applyPersonMobile", &Detail::applyPersonMobile },
    { "applyPersonName", &Detail::applyPersonName },
    { "reSubmit", &Detail::reSubmit },
    { "todoEdit", &Detail::todoEdit },
});

} // namespace

CompanyReviewInfoDetail CompanyReviewInfoDetail::fromJson(const Json &json)
{
    requireObject(json, "CompanyReviewInfoDetail");
    CompanyReviewInfoDetail detail;
    // The second half of a row is a pointer to member, so detail.*field is that member of this
    // detail: the row for "id" sets detail.id. Keys are read in table order, so of two unreadable
    // ones the earlier is met first.
    for (const auto &[key, field] : textFields)
        detail.*field = text(json, key);
    // An integer cannot have a row in the table, whose members are all optional texts.
    detail.personLimit = JsonTransformUtil::parseInt(member(json, "personLimit"));
    detail.todoCompanyAnnexList = readList<CommonAnnex>(member(json, "todoCompanyAnnexList"));
    // The list is stored once, and copying the detail copies only the pointer. A detail not built
    // here holds a null pointer, so test it before use.
    detail.areaEntityList
        = std::make_shared<const Json>(JsonTransformUtil::transformList(member(json, "areaEntityList")));
    return detail;
}
