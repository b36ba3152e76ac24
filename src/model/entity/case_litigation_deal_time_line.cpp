/*
 * Fills one entry of a case's history from a JSON object and supplies its labels. The stage and
 * review codes pass through the lookups of case_litigation_status, so an unmatched stage code
 * becomes pending while an unmatched review code leaves that field empty. Keys passed to checkText
 * are not stored in the entry.
 */
#include "model/entity/case_litigation_deal_time_line.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

QString CaseLitigationDealTimeLine::getStatusDesc() const
{
    // The outcome is known only from the litigation data: code "430" with litigationEntity present
    // gives 胜诉判决 or 败诉判决 by judgmentResult, and without it the table's neutral label 判决.
    if (litigationEntity && status == LitigationStatus::judgment)
        return litigationEntity->judgmentResult ? QStringLiteral("胜诉判决") : QStringLiteral("败诉判决");
    return getLitigationStatusDescription(status);
}

QString CaseLitigationDealTimeLine::getStatusOperationDesc() const
{
    return getLitigationStatusOperationDescription(status);
}

CaseLitigationDealTimeLine CaseLitigationDealTimeLine::fromJson(const Json &json)
{
    requireObject(json, "CaseLitigationDealTimeLine");
    CaseLitigationDealTimeLine entry;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    for (const char *key : { "id", "caseId", "caseNo" })
        checkText(json, key);
    entry.status = getLitigationStatus(text("operateCode"));
    checkText(json, "operateName");
    checkText(json, "operatorId");
    entry.operator_ = text("operator");
    entry.createTime = text("createTime");
    entry.repaymentInfoEntity = nested<RepaymentInfo>(member(json, "repaymentInfoEntity"), "repaymentInfoEntity");
    entry.litigationEntity = nested<CaseReviewLitigationInfo>(member(json, "litigationEntity"), "litigationEntity");
    entry.caseExecutionEntity
        = nested<CaseReviewExecutionInfo>(member(json, "caseExecutionEntity"), "caseExecutionEntity");
    entry.fileIds = readList<FileUploadInfo>(member(json, "fileIds"));
    entry.caseReviewDate = text("caseReviewDate");
    entry.caseReviewStatus = getCaseReviewStatus(text("caseReviewStatus"));
    return entry;
}
