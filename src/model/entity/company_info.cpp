/*
 * Prepares the application that creates an organisation: fromCompanyReviewInfo fills one from an
 * earlier application, and toJson writes the request. In between, the kind is an enum and the
 * administrator choice an optional bool; both are converted from and to the codes "1" and "2" at
 * these two ends. A new field has to be handled in both methods to survive a resubmission.
 */
#include "model/entity/company_info.h"

#include "model/entity/company_review_info_detail.h"
#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

CompanyInfo CompanyInfo::fromCompanyReviewInfo(const CompanyReviewInfoDetail &detail)
{
    // The sex, address and birthday of the two persons have no counterpart in the detail and stay
    // unset.
    CompanyInfo info;
    info.socialCreditCode = detail.socialCreditCode;
    info.companyName = detail.companyName;
    info.nickName = detail.nickName;
    info.corporateName = detail.corporateName;
    info.corporatePhone = detail.corporatePhone;
    info.corporateIdCard = detail.corporateIdCard;
    info.corporateIdCardExpireDate = detail.corporateIdCardExpireDate;
    info.adminName = detail.adminName;
    info.adminPhone = detail.adminPhone;
    info.adminIdCard = detail.adminIdCard;
    info.adminIdCardExpireDate = detail.adminIdCardExpireDate;
    info.address = detail.address;
    info.serviceAreas = detail.serviceAreas;
    info.serviceAreasName = detail.serviceAreasName;
    // Only "2" gives true; "1", another code or none gives false. The choice is therefore set
    // after a prefill, and toJson's default for an unset one no longer applies.
    info.selectedCurrentCreator = detail.adminType == QLatin1String("2");
    // Another code leaves companyType empty, and businessType() then gives an empty text.
    if (detail.businessType == QLatin1String("1"))
        info.companyType = CompanyType::mediation;
    else if (detail.businessType == QLatin1String("2"))
        info.companyType = CompanyType::lawFirm;
    info.todoCompanyAnnexList = detail.todoCompanyAnnexList;
    info.reSubmit = true;
    return info;
}

QString CompanyInfo::businessType() const
{
    if (companyType == CompanyType::mediation)
        return QStringLiteral("1");
    if (companyType == CompanyType::lawFirm)
        return QStringLiteral("2");
    return {};
}

Json CompanyInfo::toJson() const
{
    using JsonFields::toJson;
    Json annexes = Json::array();
    for (const auto &annex : todoCompanyAnnexList)
        annexes.push_back(annex.toJson());
    Json json = Json::object();
    json["socialCreditCode"] = toJson(socialCreditCode);
    json["companyName"] = toJson(companyName);
    json["nickName"] = toJson(nickName);
    json["corporateName"] = toJson(corporateName);
    json["corporatePhone"] = toJson(corporatePhone);
    json["corporateIdCard"] = toJson(corporateIdCard);
    json["corporateSex"] = toJson(corporateSex);
    json["corporateAddress"] = toJson(corporateAddress);
    json["corporateBirthday"] = toJson(corporateBirthday);
    json["corporateIdCardExpireDate"] = toJson(corporateIdCardExpireDate);
    // An unset choice counts as true and is written as "2"; only an explicit false gives "1".
    json["adminType"] = selectedCurrentCreator.value_or(true) ? "2" : "1";
    json["adminName"] = toJson(adminName);
    json["adminPhone"] = toJson(adminPhone);
    json["adminIdCard"] = toJson(adminIdCard);
    json["adminIdCardExpireDate"] = toJson(adminIdCardExpireDate);
    json["adminSex"] = toJson(adminSex);
    json["adminAddress"] = toJson(adminAddress);
    json["adminBirthday"] = toJson(adminBirthday);
    json["businessType"] = toJson(businessType());
    json["address"] = toJson(address);
    json["serviceAreas"] = toJson(serviceAreas);
    json["serviceAreasName"] = toJson(serviceAreasName);
    json["reSubmit"] = reSubmit ? 1 : 0;
    // A fixed value: CompanyInfo has no such field, and the detail's personLimit is not carried
    // over.
    json["personLimit"] = -1;
    // Moved, not copied, since the array is not used after this.
    json["todoCompanyAnnexList"] = std::move(annexes);
    return json;
}
