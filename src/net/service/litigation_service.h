#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/case_deal_process.h"
#include "model/entity/case_review_info.h"
#include "model/entity/repayment_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The litigation and enforcement workflow of a case: one report per step
// (a submission for review; the service answers it with nothing to read),
// the open workflow tasks, the known judgment amount, and the review of step
// reports. Stateless; every failure reaches the caller unchanged.
class LitigationService
{
public:
    using Annexes = QList<CaseAnnex>;

    // Litigation steps.
    [[nodiscard]] QCoro::Task<void> caseRegister(Annexes annexes, QString caseId, QString caseLitigationNo,
        QString courtFilingFee, QString taskId, QString caseReceivingDate);
    [[nodiscard]] QCoro::Task<void> preMediate(
        QString caseId, QString casePreNo, QString taskId, QString preMediateDate);
    [[nodiscard]] QCoro::Task<void> noticeOfCourtOpening(
        Annexes annexes, QString caseId, QString taskId, QString trialSessionsDate);
    [[nodiscard]] QCoro::Task<void> inCourt(
        bool defendantPresent, Annexes annexes, QString caseId, QString taskId, QString trialSessionsResult);
    [[nodiscard]] QCoro::Task<void> judgment(Annexes annexes, QString caseId, QString taskId, bool won,
        std::optional<QString> judgmentAmount = std::nullopt, std::optional<QString> judgmentDate = std::nullopt,
        std::optional<QString> loseTheLawsuitReason = std::nullopt);
    [[nodiscard]] QCoro::Task<void> judgmentTakesEffect(
        Annexes annexes, QString caseId, QString taskId, QString judgmentEffectiveDate);
    [[nodiscard]] QCoro::Task<void> disagreeToRegisterCase(
        Annexes annexes, QString caseId, QString taskId, QString dismissSuitReason);
    [[nodiscard]] QCoro::Task<void> lawsuitRejected(
        Annexes annexes, QString caseId, QString taskId, QString lawsuitRejectedReason);
    [[nodiscard]] QCoro::Task<void> withdrawCase(Annexes annexes, QString caseId, QString taskId, bool isRepayment,
        QString nolleProsequiDate, std::optional<QString> nolleProsequiReason, RepaymentInfo repaymentInfo);
    [[nodiscard]] QCoro::Task<void> executionOfJudgment(
        Annexes annexes, QString caseId, QString taskId, QString judgmentAmount, RepaymentInfo repaymentInfo);
    [[nodiscard]] QCoro::Task<void> reconciliation(Annexes annexes, QString caseId, QString taskId,
        QString mediationAmount, QString mediationDate, RepaymentInfo repaymentInfo);
    // `fileACase` true: the announcement after judgment ("1").
    [[nodiscard]] QCoro::Task<void> registrationAnnouncementFee(
        Annexes annexes, QString caseId, QString noticeTime, bool fileACase, QString announcementFee, QString remark);

    // Enforcement steps.
    [[nodiscard]] QCoro::Task<void> executeCase(Annexes annexes, QString caseExecutionNo, QString caseId,
        QString taskId, QString executionFilingFee, QString settlementDate);
    [[nodiscard]] QCoro::Task<void> notExecuteCase(
        Annexes annexes, QString caseId, QString taskId, QString refuseExecuteReason);
    [[nodiscard]] QCoro::Task<void> executionEnd(
        Annexes annexes, QString caseId, QString taskId, QString executionEndDate);
    [[nodiscard]] QCoro::Task<void> executionRepayment(
        Annexes annexes, QString caseId, QString taskId, QString executionRepaymentDate, RepaymentInfo repaymentInfo);

    // Workflow tasks and judgment amount.
    // Data must be a list of objects.
    [[nodiscard]] QCoro::Task<QList<CaseDealProcess>> getCaseNextProcess(QString caseId);
    // None when the service knows no amount (0); else the shortest decimal
    // text with a fractional part (5000 → "5000.0").
    [[nodiscard]] QCoro::Task<std::optional<QString>> getJudgmentAmount(QString caseId);

    // Reviews of step reports.
    [[nodiscard]] QCoro::Task<QList<CaseReviewInfo>> getCaseReviewList(
        bool isExecution, QString lawyerCoId, int pageNumber, std::optional<QString> reviewStatus);
    [[nodiscard]] QCoro::Task<CaseReviewInfo> getCaseReviewDetail(QString id);
    [[nodiscard]] QCoro::Task<void> cancelReview(QString caseId, QString caseStage);
};

LitigationService &litigationService();

// The judgment amount's text: none for 0, else the shortest decimal form
// that reads back to the same number, always with a fractional part.
std::optional<QString> judgmentAmountText(double amount);
