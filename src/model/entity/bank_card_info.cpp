/*
 * Maps bank cards to and from JSON, and derives an account kind, label and icon from a card's type
 * text. The label and icon helpers both go through convertBankCardType, so the rule for telling
 * the kinds apart stands in one place.
 */
#include "model/entity/bank_card_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

BankCardType convertBankCardType(const QString &type)
{
    // Only the exact text "1" is a person; "2", an empty text and "3" all count as a company.
    return type == QLatin1String("1") ? BankCardType::person : BankCardType::company;
}

QString convertBankCardTypeValue(BankCardType type)
{
    // Not a full inverse of convertBankCardType: "3" becomes company and comes back as "2".
    return type == BankCardType::person ? QStringLiteral("1") : QStringLiteral("2");
}

QString convertBankCardTypeLabel(const QString &type)
{
    return convertBankCardType(type) == BankCardType::person ? QStringLiteral("个人账户") : QStringLiteral("机构账户");
}

QString convertBankCardTypeIcon(const QString &type)
{
    return convertBankCardType(type) == BankCardType::person ? QStringLiteral("assets/images/icon_bank_person.svg")
                                                             : QStringLiteral("assets/images/icon_bank_company.svg");
}

BankCardInfo BankCardInfo::fromJson(const Json &json)
{
    requireObject(json, "BankCardInfo");
    BankCardInfo card;
    card.id = requiredText(json, "id");
    // Kept as the text received, not as the enum, so toJson writes an unusual type back unchanged.
    card.type = requiredText(json, "type");
    card.employeeId = requiredText(json, "employeeId");
    card.bankAccountName = requiredText(json, "bankAccountName");
    card.bankName = requiredText(json, "bankName");
    card.bankCardNo = requiredText(json, "bankCardNo");
    card.mobile = text(json, "mobile");
    card.isDefault = flagOr(json, "isDefault");
    return card;
}

Json BankCardInfo::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["type"] = JsonFields::toJson(type);
    json["employeeId"] = JsonFields::toJson(employeeId);
    json["bankAccountName"] = JsonFields::toJson(bankAccountName);
    json["bankName"] = JsonFields::toJson(bankName);
    json["bankCardNo"] = JsonFields::toJson(bankCardNo);
    json["mobile"] = JsonFields::toJson(mobile);
    json["isDefault"] = isDefault;
    return json;
}
