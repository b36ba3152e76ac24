/*
 * Reads one bank, its code id and name, from a JSON object; there is no way back to JSON.
 */
#include "model/entity/bank_organ.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

BankOrgan BankOrgan::fromJson(const Json &json)
{
    requireObject(json, "BankOrgan");
    BankOrgan organ;
    organ.bankCodeId = requiredText(json, "bankCodeId");
    organ.bankName = requiredText(json, "bankName");
    return organ;
}
