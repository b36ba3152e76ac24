/*
 * Reads an organisation from JSON, writes a short form of it and interprets its business type
 * code. The short form also decides equality, so a key added to toJson changes both what is
 * written and which companies compare equal. The kind is worked out from businessType on each call
 * and not kept, so it follows a later change of that field.
 */
#include "model/entity/company.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

Company Company::fromJson(const Json &json)
{
    requireObject(json, "Company");
    Company company;
    company.id = textOr(json, "id");
    company.companyName = text(json, "companyName");
    company.nickName = text(json, "nickName");
    checkText(json, "address");
    company.serviceAreasName = text(json, "serviceAreasName");
    checkText(json, "serviceAreas");
    company.socialCreditCode = text(json, "socialCreditCode");
    company.companyDescription = text(json, "companyDescription");
    company.isHideMobile = text(json, "isHideMobile");
    company.businessType = text(json, "businessType");
    company.totalPeople = JsonTransformUtil::parseInt(member(json, "totalPeople"));
    // The parsed number is dropped, as Company has no field for it.
    JsonTransformUtil::parseInt(member(json, "applyCount"));
    checkText(json, "enterTime");
    company.corporateName = text(json, "corporateName");
    company.corporatePhone = text(json, "corporatePhone");
    company.corporateIdCard = text(json, "corporateIdCard");
    company.corporateIdCardExpireDate = text(json, "corporateIdCardExpireDate");
    company.adminIsCreator = flagOr(json, "adminIsCreator");
    company.adminName = text(json, "adminName");
    checkText(json, "chargeDuty");
    company.adminIdCard = text(json, "adminIdCard");
    company.adminIdCardExpireDate = text(json, "adminIdCardExpireDate");
    checkText(json, "adminPhone");
    return company;
}

Json Company::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["companyName"] = JsonFields::toJson(companyName);
    json["nickName"] = JsonFields::toJson(nickName);
    json["businessType"] = JsonFields::toJson(businessType);
    return json;
}

std::optional<CompanyType> Company::companyType() const
{
    // An unset businessType equals no code, so it falls through to no kind, as a code such as "3"
    // does.
    if (businessType == QLatin1String("1"))
        return CompanyType::mediation;
    if (businessType == QLatin1String("2"))
        return CompanyType::lawFirm;
    return std::nullopt;
}

bool Company::isMediationType() const
{
    // An empty kind compares unequal to mediation, so an unknown organisation gives false.
    return companyType() == CompanyType::mediation;
}

bool Company::operator==(const Company &other) const
{
    // Comparing a company with itself skips building two JSON objects.
    return this == &other || toJson() == other.toJson();
}

namespace CompanyExtension {

bool isMediationType(const Company *company)
{
    // The null test has to stand first, since && then stops before the dereference.
    return company && company->isMediationType();
}

bool isMediationType(const std::optional<Company> &company)
{
    return company && company->isMediationType();
}

} // namespace CompanyExtension
