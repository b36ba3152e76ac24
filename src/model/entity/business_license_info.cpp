/*
 * Reads the recognised licence text and keeps three fields; "address" and "establishmentDate" go
 * through checkText but are not stored, so callers cannot get at them.
 */
#include "model/entity/business_license_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

BusinessLicenseInfo BusinessLicenseInfo::fromJson(const Json &json)
{
    requireObject(json, "BusinessLicenseInfo");
    BusinessLicenseInfo info;
    checkText(json, "address");
    info.registCode = text(json, "registCode");
    info.sellerFullName = text(json, "sellerFullName");
    info.legalPerson = text(json, "legalPerson");
    checkText(json, "establishmentDate");
    return info;
}
