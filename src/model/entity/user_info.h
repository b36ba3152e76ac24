#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The signed-in lawyer or staff member, as the sign-in replies carry it and as
// the store keeps it. Fields are changeable: the user model copies fresh
// server values into the held record.
struct UserInfo
{
    QString id;
    std::optional<QString> role;
    // Sent as the Authorization header; a credential, never logged.
    std::optional<QString> accessToken;
    std::optional<QString> employeeName;
    std::optional<QString> headImgUrl;
    QString orderReceivingStatus = QStringLiteral("1"); // "1" takes new cases, "2" does not
    std::optional<QString> description;
    std::optional<QString> mobile;
    QString isRealNameAuthentication = QStringLiteral("0"); // "1" verified
    bool pushFlag = true; // notice pushes on
    std::optional<QString> practiceYear;
    std::optional<QString> serviceAreas;
    std::optional<QString> serviceAreasName;

    // Throws JsonReadError without "id" or on a text field of another type.
    static UserInfo fromJson(const Json &json);
    Json toJson() const;
};
