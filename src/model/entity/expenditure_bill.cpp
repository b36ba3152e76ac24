/*
 * Reads one bill, giving each kept text a plain default instead of an absent optional: a bill
 * without "id" gets "1", one without "caseId" an empty text.
 */
#include "model/entity/expenditure_bill.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

ExpenditureBill ExpenditureBill::fromJson(const Json &json)
{
    requireObject(json, "ExpenditureBill");
    ExpenditureBill bill;
    bill.id = textOr(json, "id", QStringLiteral("1"));
    // The value is dropped, as with the other checkText calls here, yet a number under this key
    // still fails the whole bill.
    checkText(json, "ruleId");
    bill.caseId = textOr(json, "caseId");
    for (const char *key : { "caseNo", "projectName", "batchNo" })
        checkText(json, key);
    bill.debtorName = textOr(json, "debtorName");
    for (const char *key : { "debtorIdCard", "lawyerName", "caseStatus" })
        checkText(json, key);
    bill.billType = textOr(json, "billType");
    bill.subBillType = textOr(json, "subBillType");
    bill.costCode = textOr(json, "costCode");
    bill.costName = textOr(json, "costName");
    checkText(json, "costNote");
    // Only a number written as a real passes: 12.0 is read, while a plain 12 fails the bill.
    bill.payableAmount = realOr(json, "payableAmount");
    for (const char *key :
        { "status", "payerCoId", "payerCoName", "payer", "paymentTime", "receiveBankCardNo", "receiveBankName",
            "payeeCoId", "payeeCoName", "payeeId", "payee", "createUserId", "createUserName", "createTime" })
        checkText(json, key);
    bill.billAnnexList = readList<BillAnnexInfo>(member(json, "areaIdAndName"));
    return bill;
}
