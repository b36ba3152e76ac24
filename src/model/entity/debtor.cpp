/*
 * Reads the text fields of one debtor from JSON through a small local function.
 */
#include "model/entity/debtor.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

Debtor Debtor::fromJson(const Json &json)
{
    requireObject(json, "Debtor");
    Debtor debtor;
    // The field comes in by reference, so each call below writes into debtor itself; the key both
    // finds the value and goes along to textValue.
    const auto read
        = [&json](std::optional<QString> &field, std::string_view key) { field = textValue(member(json, key), key); };
    read(debtor.debtorName, "debtorName");
    read(debtor.debtorSex, "debtorSex");
    read(debtor.debtorNation, "debtorNation");
    read(debtor.debtorBirthday, "debtorBirthday");
    read(debtor.debtorIdCard, "debtorIdCard");
    read(debtor.debtorDomicile, "debtorDomicile");
    read(debtor.debtorPhone, "debtorPhone");
    read(debtor.debtorAddress, "debtorAddress");
    read(debtor.debtorAddressIdCard, "debtorAddressIdCard");
    return debtor;
}
