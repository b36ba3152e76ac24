/*
 * Reads one repayment row from a JSON object, letting the isInvalid flag outrank the status code.
 */
#include "model/entity/case_repayment_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseRepaymentInfo CaseRepaymentInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseRepaymentInfo");
    CaseRepaymentInfo info;
    info.caseId = textValue(member(json, "caseId"), "caseId");
    info.repaymentStatus = getCaseRepaymentStatus(textValue(member(json, "repaymentStatus"), "repaymentStatus"));
    info.creditorName = textValue(member(json, "creditorName"), "creditorName");
    info.debtorName = textValue(member(json, "debtorName"), "debtorName");
    info.agreedRepaymentAmount = JsonTransformUtil::parseDouble(member(json, "agreedRepaymentAmount"));
    info.agreedRepaymentDate = textValue(member(json, "agreedRepaymentDate"), "agreedRepaymentDate");
    info.isInvalid = isTextOne(member(json, "isInvalid"));
    // Has to come after repaymentStatus is read, because it overwrites that value: a row with
    // status "1" and the flag set ends as abolished, not as inRepayment. Filters and labels then
    // need to look at the status alone.
    if (info.isInvalid)
        info.repaymentStatus = CaseRepaymentStatus::abolished;
    info.sourceType = getRepaymentSourceType(textValue(member(json, "sourceType"), "sourceType"));
    return info;
}
