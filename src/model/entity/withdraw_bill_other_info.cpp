#include "model/entity/withdraw_bill_other_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

WithdrawBillOtherInfo WithdrawBillOtherInfo::fromJson(const Json &json)
{
    requireObject(json, "WithdrawBillOtherInfo");
    WithdrawBillOtherInfo info;
    info.amount = JsonTransformUtil::parseDouble(member(json, "amount"));
    info.time = text(json, "time");
    // A page: null is no page, anything but an object fails.
    info.billList = readList<ExpenditureBill>(JsonTransformUtil::transformListFromContent(member(json, "billList")));
    return info;
}
