/*
 * Produces review records from two sources: a JSON object or an already parsed mediation detail.
 * The JSON path decodes the stage and review codes and reads the nested litigation, execution and
 * repayment parts. The mediation path copies a few fields and keeps the whole detail beside them.
 */
#include "model/entity/case_review_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

QString CaseReviewInfo::getStatusDesc() const
{
    // judgmentResult starts as false, so a judgment-stage record that was never marked as won gets
    // the lost label.
    if (caseStage == LitigationStatus::judgment)
        return judgmentResult ? QStringLiteral("胜诉判决") : QStringLiteral("败诉判决");
    return getLitigationStatusDescription(caseStage);
}

CaseReviewInfo CaseReviewInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseReviewInfo");
    CaseReviewInfo info;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    info.id = text("id");
    info.caseId = text("caseId");
    info.caseStage = getLitigationStatus(text("caseStage"));
    info.reviewStatus = getCaseReviewStatus(text("reviewStatus"));
    info.reviewExplain = text("reviewExplain");
    info.reviewTime = text("reviewTime");
    checkText(json, "reviewerId");
    checkText(json, "reviewerName");
    info.createTime = text("createTime");
    checkText(json, "taskId");
    info.debtorName = text("debtorName");
    for (const char *key : { "lawyerName", "waitingTime", "caseManager" })
        checkText(json, key);
    info.judgmentResult = isTextOne(member(json, "judgmentResult"));
    info.litigationEntity = nested<CaseReviewLitigationInfo>(member(json, "litigationEntity"), "litigationEntity");
    info.caseExecutionEntity
        = nested<CaseReviewExecutionInfo>(member(json, "caseExecutionEntity"), "caseExecutionEntity");
    info.repaymentInfoEntity = nested<RepaymentInfo>(member(json, "repaymentInfoEntity"), "repaymentInfoEntity");
    return info;
}

CaseReviewInfo CaseReviewInfo::fromMediateDetail(const MediateInfoDetail &detail)
{
    CaseReviewInfo info;
    // The mediation id takes the place of the report id. caseId and debtorName stay empty, and
    // caseStage keeps its default, pending.
    info.id = detail.mediateId;
    info.reviewStatus = detail.reviewStatus;
    info.reviewTime = detail.reviewTime;
    info.createTime = detail.createTime;
    info.reviewExplain = detail.reviewExplain;
    info.repaymentInfoEntity = detail.repaymentInfo;
    // The detail is copied to the heap, so the record does not depend on the caller's object, and
    // copies of the record share one read-only instance.
    info.mediateInfoDetail = std::make_shared<const MediateInfoDetail>(detail);
    return info;
}

CaseReviewInfoResponse CaseReviewInfoResponse::fromJson(const Json &json)
{
    requireObject(json, "CaseReviewInfoResponse");
    CaseReviewInfoResponse page;
    page.content = readList<CaseReviewInfo>(member(json, "content"));
    // The parsed total is dropped, as the page has no field for it.
    JsonTransformUtil::parseInt(member(json, "totalElements"));
    return page;
}
