#pragma once

#include "util/json_transform_util.h"

#include <QString>

// A bank that a new card can belong to.
struct BankOrgan
{
    QString bankCodeId; // sent as the bank's id when a card is added
    QString bankName;

    static BankOrgan fromJson(const Json &json);
};
