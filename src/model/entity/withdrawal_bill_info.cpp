/*
 * Reads a cash-out application or a group of bills, both from the same set of keys. Values with a
 * field in the struct are kept, the others are only checked, and the two page flags stay false.
 */
#include "model/entity/withdrawal_bill_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

WithdrawalBillInfo WithdrawalBillInfo::fromJson(const Json &json)
{
    requireObject(json, "WithdrawalBillInfo");
    WithdrawalBillInfo info;
    info.id = textOr(json, "id");
    // The results are not used here or in the checkText calls further down, so these lines matter
    // only for what checkText rejects.
    for (const char *key : { "applyNo", "applierCoId", "applierCoName", "applierId" })
        checkText(json, key);
    info.applierName = textOr(json, "applierName");
    checkText(json, "bankCardId");
    info.bankCardNo = textOr(json, "bankCardNo");
    info.bankName = textOr(json, "bankName");
    info.applyAmount = realOr(json, "applyAmount");
    info.applyTime = textOr(json, "applyTime");
    for (const char *key : { "cancelTime", "applyExplain", "payerCoId" })
        checkText(json, key);
    info.payerCoName = textOr(json, "payerCoName");
    checkText(json, "projectId");
    info.projectName = textOr(json, "projectName");
    info.status = textOr(json, "status");
    for (const char *key : { "reviewerId", "reviewerName", "reviewTime" })
        checkText(json, key);
    info.repaymentTime = textOr(json, "repaymentTime");
    info.cancelRepaymentReason = textOr(json, "cancelRepaymentReason");
    info.invoiceStatus = textOr(json, "invoiceStatus");
    checkText(json, "reviewExplain");
    checkText(json, "feeParty");
    info.billType = textOr(json, "billType");
    // The second key is looked at only when "billList" is null. An empty "billList" still wins:
    // with [] there and three bills under "expenditureBillList", the result is empty.
    const Json &bills = member(json, "billList");
    info.billList = readList<ExpenditureBill>(bills.is_null() ? member(json, "expenditureBillList") : bills);
    return info;
}
