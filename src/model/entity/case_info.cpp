/*
 * Reads one case as a list row. Of the two ids only "caseId" is kept, and of the two status keys
 * only "litigationStatus", which becomes a stage.
 */
#include "model/entity/case_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseInfo CaseInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseInfo");
    CaseInfo info;
    checkText(json, "id");
    info.partyACoName = textValue(member(json, "partyACoName"), "partyACoName");
    info.caseId = textValue(member(json, "caseId"), "caseId");
    checkText(json, "status");
    info.litigationStatus = getLitigationStatus(textValue(member(json, "litigationStatus"), "litigationStatus"));
    info.debtorName = textValue(member(json, "debtorName"), "debtorName");
    info.debtorDomicileArea = textValue(member(json, "debtorDomicileArea"), "debtorDomicileArea");
    info.isRepayment = flagValue(member(json, "isRepayment"), "isRepayment");
    // "closeCaseStatus" is only compared by the service's own views: no type test here.
    info.reviewStatus = flagValue(member(json, "reviewStatus"), "reviewStatus");
    // A plain double, so a row cannot tell an absent amount from 0; CaseInfoDetail keeps its
    // sueAmount as an optional for that.
    info.sueAmount = JsonTransformUtil::parseDouble(member(json, "sueAmount"));
    return info;
}
