#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/case_deal_process.h"
#include "model/entity/case_info_detail.h"
#include "model/entity/repayment_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The status update of one litigation case: the case, the steps the user
// may report next (one status each), the judgment amount the service
// proposes, and one submission per kind of step report. A submission
// answers true, or toasts its failure and answers false; it changes no state.
class LitigationStatusUpdateModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LitigationStatusUpdateModel)
public:
    using Annexes = QList<CaseAnnex>;

    explicit LitigationStatusUpdateModel(QString caseId, QObject *parent = nullptr);

    const QString &caseId() const { return m_caseId; }
    const std::optional<CaseInfoDetail> &caseInfoDetail() const { return m_detail; }
    bool hasCase() const { return m_detail.has_value(); }
    const QList<CaseDealProcess> &dealProcess() const { return m_dealProcess; }
    // The service's proposal; it may come in after the model turned idle.
    const std::optional<QString> &judgmentAmount() const { return m_judgmentAmount; }

    // Busy; the judgment amount asked for without waiting; case and steps
    // together, idle once both are in (a failed amount leaves none proposed).
    [[nodiscard]] QCoro::Task<void> initData();
    // The open tasks as menu steps: 430 gives 431 then 495, 494 gives 494
    // then 493, a task without id nothing. Fails as the request does.
    [[nodiscard]] QCoro::Task<QList<CaseDealProcess>> getDealProcess();
    static QList<CaseDealProcess> splitSteps(const QList<CaseDealProcess> &tasks);

    [[nodiscard]] QCoro::Task<bool> caseRegister(
        Annexes annexes, QString caseLitigationNo, QString courtFilingFee, QString caseReceivingDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> preMediate(QString casePreNo, QString preMediateDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> disagreeToRegisterCase(Annexes annexes, QString taskId, QString reason);
    [[nodiscard]] QCoro::Task<bool> registrationAnnouncementFee(
        Annexes annexes, QString noticeTime, bool judgmentAnnouncement, QString announcementFee, QString remark);
    [[nodiscard]] QCoro::Task<bool> noticeOfCourtOpening(Annexes annexes, QString trialSessionsDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> inCourt(
        bool defendantPresent, Annexes annexes, QString taskId, QString trialSessionsResult);
    [[nodiscard]] QCoro::Task<bool> judgmentWin(
        Annexes annexes, QString judgmentAmount, QString judgmentDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> judgmentFailure(Annexes annexes, QString taskId, QString reason);
    [[nodiscard]] QCoro::Task<bool> judgmentTakesEffect(Annexes annexes, QString effectiveDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> lawsuitRejected(Annexes annexes, QString taskId, QString reason);
    [[nodiscard]] QCoro::Task<bool> withdrawCase(Annexes annexes, bool isRepayment, QString nolleProsequiDate,
        QString taskId, RepaymentInfo repaymentInfo, std::optional<QString> nolleProsequiReason = std::nullopt);
    [[nodiscard]] QCoro::Task<bool> mediateSuccess(
        Annexes annexes, QString mediationAmount, QString mediationDate, QString taskId, RepaymentInfo repaymentInfo);
    [[nodiscard]] QCoro::Task<bool> executionOfJudgment(
        Annexes annexes, QString judgmentAmount, QString taskId, RepaymentInfo repaymentInfo);
    [[nodiscard]] QCoro::Task<bool> executeCase(
        Annexes annexes, QString caseExecutionNo, QString settlementDate, QString executionFilingFee, QString taskId);
    [[nodiscard]] QCoro::Task<bool> notExecuteCase(Annexes annexes, QString taskId, QString reason);
    [[nodiscard]] QCoro::Task<bool> executionEnd(Annexes annexes, QString endDate, QString taskId);
    [[nodiscard]] QCoro::Task<bool> executionRepayment(
        Annexes annexes, QString repaymentDate, QString taskId, RepaymentInfo repaymentInfo);

Q_SIGNALS:
    // A proposed amount came in; the listeners of changed() are not told.
    void judgmentAmountArrived();

private:
    using Send = std::function<QCoro::Task<void>()>;
    struct CaseAndSteps
    {
        CaseInfoDetail detail;
        QList<CaseDealProcess> steps;
    };
    [[nodiscard]] QCoro::Task<CaseAndSteps> fetchCaseAndSteps();
    [[nodiscard]] QCoro::Task<bool> report(Send send);
    [[nodiscard]] QCoro::Task<void> loadJudgmentAmount();

    QString m_caseId;
    std::optional<CaseInfoDetail> m_detail;
    QList<CaseDealProcess> m_dealProcess;
    std::optional<QString> m_judgmentAmount;
    LoadSlot m_caseSlot;
};
