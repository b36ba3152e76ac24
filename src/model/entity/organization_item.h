#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One organisation found by the organisation search.
struct OrganizationItem
{
    QString id;
    std::optional<QString> companyName;
    std::optional<QString> businessType; // a CompanyType code

    static OrganizationItem fromJson(const Json &json);
};
