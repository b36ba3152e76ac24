#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// A pending request of a user to join an organisation the user administers.
struct EmpApplyItem
{
    std::optional<QString> id; // sent when accepting or refusing
    std::optional<QString> employeeName;
    std::optional<QString> employeeId;
    std::optional<QString> mobile;
    std::optional<QString> headImg;

    static EmpApplyItem fromJson(const Json &json);
};
