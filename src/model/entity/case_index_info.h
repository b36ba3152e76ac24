#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One row of the monthly case-index declaration of an area.
struct CaseIndexInfo
{
    std::optional<QString> id; // none for a row not yet saved
    std::optional<QString> provinceId;
    std::optional<QString> province;
    std::optional<QString> cityId;
    std::optional<QString> city;
    std::optional<QString> countyId; // none when the area stops at the city
    std::optional<QString> county;
    qint64 reportYear = 0;
    qint64 reportMonth = 0; // 1 to 12
    qint64 reportNum = 0; // cases declared
    qint64 assignedNum = 0; // declared cases already used
    bool editable = false;
    std::optional<QString> createTime;

    // A new, editable row of the given month.
    static CaseIndexInfo create(qint64 reportYear, qint64 reportMonth);
    static CaseIndexInfo fromJson(const Json &json);
};
