#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One debtor of a case.
struct Debtor
{
    std::optional<QString> debtorName;
    std::optional<QString> debtorSex; // "1" male, "2" female
    std::optional<QString> debtorNation;
    std::optional<QString> debtorBirthday;
    std::optional<QString> debtorIdCard;
    std::optional<QString> debtorDomicile; // place of jurisdiction
    std::optional<QString> debtorPhone;
    std::optional<QString> debtorAddress; // residential address
    std::optional<QString> debtorAddressIdCard; // address on the identity card

    static Debtor fromJson(const Json &json);
};
