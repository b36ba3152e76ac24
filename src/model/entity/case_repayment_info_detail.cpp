/*
 * Reads the repayment note of a case, together with its list of recorded repayments, from JSON.
 * CaseRepaymentInfoDetail::fromJson fills the note and has the list built as CaseRepaymentRecord
 * items. Status codes go through the lookups of case_repayment_status, and keys passed to
 * checkText leave nothing in the result.
 */
#include "model/entity/case_repayment_info_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseRepaymentRecord CaseRepaymentRecord::fromJson(const Json &json)
{
    requireObject(json, "CaseRepaymentRecord");
    CaseRepaymentRecord record;
    record.repaymentAmount = JsonTransformUtil::parseDouble(member(json, "repaymentAmount"));
    record.repaymentDate = textValue(member(json, "repaymentDate"), "repaymentDate");
    record.certificateUrl = textValue(member(json, "certificateUrl"), "certificateUrl");
    // A code without a row leaves reviewStatus empty, which differs from pending, the state for
    // "0".
    record.reviewStatus = getCaseRepaymentReviewStatus(textValue(member(json, "reviewStatus"), "reviewStatus"));
    return record;
}

CaseRepaymentInfoDetail CaseRepaymentInfoDetail::fromJson(const Json &json)
{
    requireObject(json, "CaseRepaymentInfoDetail");
    CaseRepaymentInfoDetail detail;
    for (const char *key : { "id", "caseId", "caseNo" })
        checkText(json, key);
    for (const char *key : { "creditorId", "creditorName", "debtorName", "debtorIdCard", "lawyerName" })
        checkText(json, key);
    detail.disposalAmount = JsonTransformUtil::parseDouble(member(json, "disposalAmount"));
    detail.agreedRepaymentAmount = JsonTransformUtil::parseDouble(member(json, "agreedRepaymentAmount"));
    detail.agreedRepaymentDate = textValue(member(json, "agreedRepaymentDate"), "agreedRepaymentDate");
    // No isInvalid flag is consulted here, unlike in CaseRepaymentInfo, so abolished can come only
    // from status code "5".
    detail.repaymentStatus = getCaseRepaymentStatus(textValue(member(json, "repaymentStatus"), "repaymentStatus"));
    checkText(json, "repaymentStage");
    detail.repaymentAmount = JsonTransformUtil::parseDouble(member(json, "repaymentAmount"));
    detail.remainingAmount = JsonTransformUtil::parseDouble(member(json, "remainingAmount"));
    checkText(json, "repaymentChannel");
    // Reduces the mode to a yes or no: true stands for instalments, and every other mode reads as
    // false.
    detail.repaymentMode = isTextTwo(member(json, "repaymentMode"));
    detail.instalmentCount = JsonTransformUtil::parseInt(member(json, "instalmentCount"));
    // Not converted to a RepaymentSourceType, so the note cannot tell where the repayment came
    // from.
    checkText(json, "sourceType");
    detail.repaymentRecordList = readList<CaseRepaymentRecord>(member(json, "repaymentRecordList"));
    return detail;
}
