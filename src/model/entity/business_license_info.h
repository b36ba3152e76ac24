#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The text the service read from a photo of a business licence.
struct BusinessLicenseInfo
{
    std::optional<QString> registCode;
    std::optional<QString> sellerFullName;
    std::optional<QString> legalPerson;

    static BusinessLicenseInfo fromJson(const Json &json);
};
