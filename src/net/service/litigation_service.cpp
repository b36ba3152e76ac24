/*
 * Reports the stages of a court case and its enforcement to the order back-end, and reads back
 * open tasks, review records and the judgment amount. A stage method builds a JSON body, usually
 * with stepBody, and hands it to postStep, which drops the reply; the caller learns of success
 * only by the task finishing without an exception. No case state is held here, so the ids are
 * passed in on each call.
 */
#include "net/service/litigation_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"
#include "util/text_util.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace ServiceReading;

namespace {

// Keeps the order of the annexes; with none it yields an empty array, not null, so the key always
// holds a list.
Json annexList(const QList<CaseAnnex> &annexes)
{
    Json list = Json::array();
    for (const CaseAnnex &annex : annexes)
        list.push_back(annex.toJson());
    return list;
}

// {caseId, taskId, <fields in order>, litigationAnnexList}
Json stepBody(const QString &caseId, const QString &taskId, std::initializer_list<std::pair<const char *, Json>> fields,
    const QList<CaseAnnex> &annexes)
{
    Json body = Json::object();
    body["caseId"] = JsonFields::toJson(caseId);
    body["taskId"] = JsonFields::toJson(taskId);
    // The values are copied into the body before the function returns, which matters because the
    // array behind an initializer_list dies with the caller's statement. A field named caseId or
    // taskId would overwrite the one set above.
    for (const auto &[key, value] : fields)
        body[key] = value;
    body["litigationAnnexList"] = annexList(annexes);
    return body;
}

Json text(const QString &value)
{
    return JsonFields::toJson(value);
}

// An absent value becomes JSON null and its key stays in the body, so the set of keys does not
// depend on what the caller filled in.
Json text(const std::optional<QString> &value)
{
    return JsonFields::toJson(value);
}

// Owns the path and body for as long as the request is suspended. The reply's data is ignored,
// while an exception from the client passes through to the stage method and on to its caller.
QCoro::Task<void> postStep(QString path, Json body)
{
    co_await apiClient().postJson(std::move(path), std::move(body));
}

} // namespace

// The string parameters stand in a different order from method to method; here taskId comes after
// the fee, elsewhere often right after caseId. They share one type, so the compiler accepts
// swapped arguments.
QCoro::Task<void> LitigationService::caseRegister(Annexes annexes, QString caseId, QString caseLitigationNo,
    QString courtFilingFee, QString taskId, QString caseReceivingDate)
{
    Json body = stepBody(caseId, taskId,
        { { "caseLitigationNo", text(caseLitigationNo) }, { "caseReceivingDate", text(caseReceivingDate) },
            { "courtFilingFee", text(courtFilingFee) } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/caseReceived"), std::move(body));
}

QCoro::Task<void> LitigationService::preMediate(
    QString caseId, QString casePreNo, QString taskId, QString preMediateDate)
{
    // Built by hand because this stage has no annexes, and stepBody would add a
    // litigationAnnexList key. The status is fixed at "1".
    Json body = Json::object();
    body["caseId"] = text(caseId);
    body["taskId"] = text(taskId);
    body["preMediateDate"] = text(preMediateDate);
    body["casePreNo"] = text(casePreNo);
    body["preMediateStatus"] = "1";
    co_await postStep(QStringLiteral("/order-service/litigation/preMediate"), std::move(body));
}

QCoro::Task<void> LitigationService::noticeOfCourtOpening(
    Annexes annexes, QString caseId, QString taskId, QString trialSessionsDate)
{
    Json body = stepBody(caseId, taskId, { { "trialSessionsDate", text(trialSessionsDate) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/trialSessionsNotice"), std::move(body));
}

QCoro::Task<void> LitigationService::inCourt(
    bool defendantPresent, Annexes annexes, QString caseId, QString taskId, QString trialSessionsResult)
{
    // defendantPresent travels as a JSON boolean, unlike the judgment result and the fileACase
    // flag, which go out as digit strings.
    Json body = stepBody(caseId, taskId,
        { { "defendantPresent", Json(defendantPresent) }, { "trialSessionsResult", text(trialSessionsResult) } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/trialSessions"), std::move(body));
}

QCoro::Task<void> LitigationService::judgment(Annexes annexes, QString caseId, QString taskId, bool won,
    std::optional<QString> judgmentAmount, std::optional<QString> judgmentDate,
    std::optional<QString> loseTheLawsuitReason)
{
    // A win is sent as "1" and a loss as "2". The three optional fields go out either way: a loss
    // given only a reason is sent with "2", the reason, and null for both amount and date. Which
    // of them belong to which result is left to the caller.
    Json body = stepBody(caseId, taskId,
        { { "judgmentResult", Json(won ? "1" : "2") }, { "judgmentAmount", text(judgmentAmount) },
            { "judgmentDate", text(judgmentDate) }, { "loseTheLawsuitReason", text(loseTheLawsuitReason) } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/judgment"), std::move(body));
}

// The address does not always echo the method name: this one posts to validCertificate,
// disagreeToRegisterCase to dismissSuit and withdrawCase to nolleProsequi. Search by the path when
// matching a request to its method.
QCoro::Task<void> LitigationService::judgmentTakesEffect(
    Annexes annexes, QString caseId, QString taskId, QString judgmentEffectiveDate)
{
    Json body = stepBody(caseId, taskId, { { "judgmentEffectiveDate", text(judgmentEffectiveDate) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/validCertificate"), std::move(body));
}

QCoro::Task<void> LitigationService::disagreeToRegisterCase(
    Annexes annexes, QString caseId, QString taskId, QString dismissSuitReason)
{
    Json body = stepBody(caseId, taskId, { { "dismissSuitReason", text(dismissSuitReason) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/dismissSuit"), std::move(body));
}

QCoro::Task<void> LitigationService::lawsuitRejected(
    Annexes annexes, QString caseId, QString taskId, QString lawsuitRejectedReason)
{
    Json body = stepBody(caseId, taskId, { { "lawsuitRejectedReason", text(lawsuitRejectedReason) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/lawsuitRejected"), std::move(body));
}

QCoro::Task<void> LitigationService::withdrawCase(Annexes annexes, QString caseId, QString taskId, bool isRepayment,
    QString nolleProsequiDate, std::optional<QString> nolleProsequiReason, RepaymentInfo repaymentInfo)
{
    // repaymentInfo is sent even when isRepayment is false, so the flag, not the presence of the
    // object, tells whether there was a repayment.
    Json body = stepBody(caseId, taskId,
        { { "isRepayment", Json(isRepayment) }, { "nolleProsequiReason", text(nolleProsequiReason) },
            { "nolleProsequiDate", text(nolleProsequiDate) }, { "repaymentInfo", repaymentInfo.toJson() } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/nolleProsequi"), std::move(body));
}

QCoro::Task<void> LitigationService::executionOfJudgment(
    Annexes annexes, QString caseId, QString taskId, QString judgmentAmount, RepaymentInfo repaymentInfo)
{
    // The amount is passed on as the text it came in, with no parsing or rounding on the way.
    Json body = stepBody(caseId, taskId,
        { { "judgmentAmount", text(judgmentAmount) }, { "repaymentInfo", repaymentInfo.toJson() } }, annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/judgeExecution"), std::move(body));
}

QCoro::Task<void> LitigationService::reconciliation(Annexes annexes, QString caseId, QString taskId,
    QString mediationAmount, QString mediationDate, RepaymentInfo repaymentInfo)
{
    Json body = stepBody(caseId, taskId,
        { { "mediationAmount", text(mediationAmount) }, { "mediationDate", text(mediationDate) },
            { "repaymentInfo", repaymentInfo.toJson() } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/reconciliation"), std::move(body));
}

QCoro::Task<void> LitigationService::registrationAnnouncementFee(
    Annexes annexes, QString caseId, QString noticeTime, bool fileACase, QString announcementFee, QString remark)
{
    // stepBody does not fit here: this request carries no taskId and names its annexes annexList
    // instead of litigationAnnexList. fileACase becomes the string "1" or "0", not a boolean.
    Json body = Json::object();
    body["caseId"] = text(caseId);
    body["noticeTime"] = text(noticeTime);
    body["announcementFee"] = text(announcementFee);
    body["remark"] = text(remark);
    body["fileACase"] = fileACase ? "1" : "0";
    body["annexList"] = annexList(annexes);
    co_await postStep(QStringLiteral("/order-service/litigation/registrationAnnouncementFee"), std::move(body));
}

// This and the next three methods post to the assetExecution group of addresses instead of
// litigation, but their bodies keep the stepBody shape.
QCoro::Task<void> LitigationService::executeCase(Annexes annexes, QString caseExecutionNo, QString caseId,
    QString taskId, QString executionFilingFee, QString settlementDate)
{
    Json body = stepBody(caseId, taskId,
        { { "caseExecutionNo", text(caseExecutionNo) }, { "settlementDate", text(settlementDate) },
            { "executionFilingFee", text(executionFilingFee) } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/assetExecution/executionCase"), std::move(body));
}

QCoro::Task<void> LitigationService::notExecuteCase(
    Annexes annexes, QString caseId, QString taskId, QString refuseExecuteReason)
{
    Json body = stepBody(caseId, taskId, { { "refuseExecuteReason", text(refuseExecuteReason) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/assetExecution/refuseExecute"), std::move(body));
}

QCoro::Task<void> LitigationService::executionEnd(
    Annexes annexes, QString caseId, QString taskId, QString executionEndDate)
{
    Json body = stepBody(caseId, taskId, { { "executionEndDate", text(executionEndDate) } }, annexes);
    co_await postStep(QStringLiteral("/order-service/assetExecution/executionEnd"), std::move(body));
}

QCoro::Task<void> LitigationService::executionRepayment(
    Annexes annexes, QString caseId, QString taskId, QString executionRepaymentDate, RepaymentInfo repaymentInfo)
{
    Json body = stepBody(caseId, taskId,
        { { "repaymentInfo", repaymentInfo.toJson() }, { "executionRepaymentDate", text(executionRepaymentDate) } },
        annexes);
    co_await postStep(QStringLiteral("/order-service/assetExecution/executionRepayment"), std::move(body));
}

QCoro::Task<QList<CaseDealProcess>> LitigationService::getCaseNextProcess(QString caseId)
{
    HttpQuery query;
    // The id goes as a query parameter here, whereas the judgment amount and review detail lookups
    // place it in the path.
    query.append({ QStringLiteral("caseId"), caseId });
    const auto reply = co_await apiClient().get(QStringLiteral("/order-service/caseInfoI/getUserTaskList"), query);
    co_return strictList<CaseDealProcess>(reply.data());
}

QCoro::Task<std::optional<QString>> LitigationService::getJudgmentAmount(QString caseId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/litigation/getJudgmentAmount/") + pathSegment(caseId));
    // An amount of 0 comes back as none, so the caller cannot tell it from a reply without a
    // usable amount.
    co_return judgmentAmountText(JsonTransformUtil::parseDouble(reply.data()));
}

QCoro::Task<QList<CaseReviewInfo>> LitigationService::getCaseReviewList(
    bool isExecution, QString lawyerCoId, int pageNumber, std::optional<QString> reviewStatus)
{
    Json example = Json::object();
    example["lawyerCoId"] = text(lawyerCoId);
    example["reviewStatus"] = text(reviewStatus);
    // The mode is the string "1" for enforcement cases and "0" for the rest. A missing
    // reviewStatus is sent as null, not left out.
    example["disposalMode"] = isExecution ? "1" : "0";
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/caseReviewRecord/search/findPage"), pageBody(pageNumber, std::move(example)));
    // Only the page's entries are returned; whatever else the page object holds is dropped, so a
    // caller that loads further pages has to find the end from the entries themselves.
    co_return object<CaseReviewInfoResponse>(reply.data()).content;
}

QCoro::Task<CaseReviewInfo> LitigationService::getCaseReviewDetail(QString id)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/caseReviewRecord/findById/") + pathSegment(id));
    co_return object<CaseReviewInfo>(reply.data());
}

// Identifies the review by case and stage, with no taskId or annexes, and shares postStep with the
// stage methods, so the reply is dropped here too.
QCoro::Task<void> LitigationService::cancelReview(QString caseId, QString caseStage)
{
    Json body = Json::object();
    body["caseId"] = text(caseId);
    body["caseStage"] = text(caseStage);
    co_await postStep(QStringLiteral("/order-service/litigation/cancelReview"), std::move(body));
}

LitigationService &litigationService()
{
    static LitigationService instance;
    return instance;
}

std::optional<QString> judgmentAmountText(double amount)
{
    // Zero, negative zero, NaN and both infinities give none, so they never reach the formatter; a
    // negative finite amount does. For example, 0.0 yields none, while 1500.0 goes on to
    // plainNumber.
    if (amount == 0 || !std::isfinite(amount))
        return std::nullopt;
    return StringUtils::plainNumber(amount);
}
