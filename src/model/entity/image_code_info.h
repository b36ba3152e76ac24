#pragma once

#include "util/json_transform_util.h"

#include <QString>

// An image code (captcha) issued for sign-in and registration.
struct ImageCodeInfo
{
    QString codeImage; // Base64 of the picture, nothing in front
    QString imgCode;
    QString id; // sent back as imgCodeId

    static ImageCodeInfo fromJson(const Json &json);
    Json toJson() const;
};
