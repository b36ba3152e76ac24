#pragma once

#include "util/json_transform_util.h"

#include <QString>

// One device on which the account signed in recently.
struct RecentLoginDevice
{
    QString id;
    QString model;
    QString devicePlatform;
    QString brand;
    QString deviceId;
    QString loginTime;
    // Set by the login-device page for this very device; not on the wire.
    bool isCurrentDevice = false;

    static RecentLoginDevice fromJson(const Json &json);
    Json toJson() const;
};
