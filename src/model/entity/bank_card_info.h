#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The kind of a bank account; the card's type text carries it.
enum class BankCardType {
    person, // "1"
    company, // anything else, sent as "2"
};

BankCardType convertBankCardType(const QString &type);
QString convertBankCardTypeValue(BankCardType type);
QString convertBankCardTypeLabel(const QString &type);
QString convertBankCardTypeIcon(const QString &type);

// One bank card of the signed-in user.
struct BankCardInfo
{
    QString id;
    QString type; // "1" person, "2" company
    QString employeeId;
    QString bankAccountName; // the holder's name
    QString bankName;
    QString bankCardNo; // the full number: never logged
    std::optional<QString> mobile;
    bool isDefault = false;

    static BankCardInfo fromJson(const Json &json);
    Json toJson() const;
};
