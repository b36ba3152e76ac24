#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The text the service read from a photo of an identity card.
struct IDCardInfo
{
    std::optional<QString> birthday;
    std::optional<QString> address;
    std::optional<QString> sex;
    std::optional<QString> id; // the card number
    std::optional<QString> expiryDate;

    static IDCardInfo fromJson(const Json &json);
};
