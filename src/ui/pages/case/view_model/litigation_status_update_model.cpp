/*
 * Prepares and sends status reports for one case. initData fetches the case and its next steps
 * together, and splitSteps turns the service's tasks into one entry per outcome; the judgment
 * amount is fetched on the side. Each report method packs its arguments and the case id into a
 * Send callable and passes it to report, which runs it and answers true or false. Reporting does
 * not touch the held case or steps, so a caller that wants the following steps has to run initData
 * again.
 */
#include "ui/pages/case/view_model/litigation_status_update_model.h"

#include "net/service/case_service.h"
#include "net/service/litigation_service.h"
#include "util/start_detached.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

LitigationStatusUpdateModel::LitigationStatusUpdateModel(QString caseId, QObject *parent)
    : BaseModel(parent)
    , m_caseId(std::move(caseId))
{
}

QCoro::Task<void> LitigationStatusUpdateModel::loadJudgmentAmount()
{
    QPointer<LitigationStatusUpdateModel> self(this);
    try {
        std::optional<QString> amount = co_await litigationService().getJudgmentAmount(m_caseId);
        // The request runs detached and can outlive the model, so members and the signal are
        // reached only after this test.
        if (self) {
            self->m_judgmentAmount = std::move(amount);
            // An absent amount replaces the held one too, but it is not signalled, as it gives the
            // form nothing to fill in.
            if (self->m_judgmentAmount)
                Q_EMIT self->judgmentAmountArrived();
        }
    } catch (...) {
        // The fulfilment form then starts with an empty amount.
    }
}

QCoro::Task<LitigationStatusUpdateModel::CaseAndSteps> LitigationStatusUpdateModel::fetchCaseAndSteps()
{
    // Both requests run side by side; the case's failure goes first.
    QCoro::Task<CaseInfoDetail> detailTask = caseService().getCaseInfo(m_caseId);
    QCoro::Task<QList<CaseDealProcess>> stepsTask = getDealProcess();
    std::optional<CaseInfoDetail> detail;
    std::exception_ptr failure;
    try {
        detail = co_await std::move(detailTask);
    } catch (...) {
        // Held back until the steps have been awaited as well, so that a failed case does not end
        // this coroutine while the other request is still running.
        failure = std::current_exception();
    }
    QList<CaseDealProcess> steps;
    try {
        steps = co_await std::move(stepsTask);
    } catch (...) {
        // If both requests fail, the steps' exception is dropped and the caller sees one failure.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    // detail is certain to hold a value here: it stays empty only if its await threw, and then the
    // rethrow above has already left.
    co_return CaseAndSteps { std::move(*detail), std::move(steps) };
}

QCoro::Task<void> LitigationStatusUpdateModel::initData()
{
    // Not waited for: the fulfilment form fills its amount when it comes.
    startDetached(loadJudgmentAmount());
    // A failure leaves case and steps as they were.
    const auto apply = [this](CaseAndSteps &&answer) {
        // Case and steps are replaced in the same step, so the held steps come from the same load
        // as the held case.
        m_detail = std::move(answer.detail);
        m_dealProcess = std::move(answer.steps);
    };
    std::exception_ptr failure;
    // The ticket is taken before the requests start, so tickets follow the order in which loads
    // began, not the order in which answers arrive.
    const quint64 ticket = m_caseSlot.begin();
    QCoro::Task<CaseAndSteps> fetch = fetchCaseAndSteps();
    const KeepShown keep;
    const LoadEnd end = co_await loadStep<CaseAndSteps>(
        m_caseSlot, ticket, Reload::first, std::move(fetch), apply, keep, true, &failure);
    if (end == LoadEnd::failed)
        showErrorToast(failure);
}

// Gives each status an entry of its own. A task listing judgment and withdrawalOfRepayment comes
// out as win, failed, withdrawalOfRepayment and withdrawalOfNonRepayment: 4 steps sharing one
// taskId.
QList<CaseDealProcess> LitigationStatusUpdateModel::splitSteps(const QList<CaseDealProcess> &tasks)
{
    QList<CaseDealProcess> steps;
    auto add = [&steps](const CaseDealProcess &task, LitigationStatus status) {
        // Only the id, the name and the single status are carried over; any other field of the
        // step keeps its default.
        CaseDealProcess step;
        step.taskId = task.taskId;
        step.taskName = task.taskName;
        step.processStatus = { status };
        steps.append(step);
    };
    for (const CaseDealProcess &task : tasks) {
        // The taskId is what a report sends back to name its step, so a task without one yields no
        // entries, whatever statuses it lists.
        if (!task.taskId)
            continue;
        for (LitigationStatus status : task.processStatus) {
            // judgment itself is not added but replaced by its two outcomes, matching the two
            // report methods that send a judgment with true or false.
            if (status == LitigationStatus::judgment) {
                add(task, LitigationStatus::win);
                add(task, LitigationStatus::failed);
                continue;
            }
            add(task, status);
            // Unlike judgment, this status stays and gains a companion. withdrawCase covers both
            // and takes the difference as isRepayment.
            if (status == LitigationStatus::withdrawalOfRepayment)
                add(task, LitigationStatus::withdrawalOfNonRepayment);
        }
    }
    // The order follows the tasks and the statuses within them. Nothing is merged, so a status
    // listed twice appears twice.
    return steps;
}

QCoro::Task<QList<CaseDealProcess>> LitigationStatusUpdateModel::getDealProcess()
{
    const QList<CaseDealProcess> tasks = co_await litigationService().getCaseNextProcess(m_caseId);
    co_return splitSteps(tasks);
}

QCoro::Task<bool> LitigationStatusUpdateModel::report(Send send)
{
    // send is a by-value parameter and so stays in this coroutine's frame until the request has
    // ended. Captured values that a service call took by reference therefore remain valid while it
    // is suspended; calling a local lambda in the report methods would lose them on return.
    QCoro::Task<void> request = send();
    co_return co_await requestOrToast(this, std::move(request));
}

QCoro::Task<bool> LitigationStatusUpdateModel::caseRegister(
    Annexes annexes, QString caseLitigationNo, QString courtFilingFee, QString caseReceivingDate, QString taskId)
{
    // Captured by value, here and in the reports below, because the method returns its task
    // without waiting and its own parameters are gone by then. The case id is copied too, so the
    // callable does not depend on the model.
    Send send = [annexes, id = m_caseId, caseLitigationNo, courtFilingFee, caseReceivingDate, taskId] {
        // The service takes taskId before caseReceivingDate, the reverse of this method's
        // parameters. Both are QString, so a mix-up would still compile.
        return litigationService().caseRegister(
            annexes, id, caseLitigationNo, courtFilingFee, taskId, caseReceivingDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::preMediate(QString casePreNo, QString preMediateDate, QString taskId)
{
    Send send = [id = m_caseId, casePreNo, preMediateDate, taskId] {
        // As in caseRegister, the task id goes ahead of the date here, although the method
        // receives them the other way round.
        return litigationService().preMediate(id, casePreNo, taskId, preMediateDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::disagreeToRegisterCase(Annexes annexes, QString taskId, QString reason)
{
    Send send = [annexes, id = m_caseId, taskId, reason] {
        return litigationService().disagreeToRegisterCase(annexes, id, taskId, reason);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::registrationAnnouncementFee(
    Annexes annexes, QString noticeTime, bool judgmentAnnouncement, QString announcementFee, QString remark)
{
    // This report takes no taskId, unlike the others here, so it does not name one of the held
    // steps.
    Send send = [annexes, id = m_caseId, noticeTime, judgmentAnnouncement, announcementFee, remark] {
        return litigationService().registrationAnnouncementFee(
            annexes, id, noticeTime, judgmentAnnouncement, announcementFee, remark);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::noticeOfCourtOpening(
    Annexes annexes, QString trialSessionsDate, QString taskId)
{
    Send send = [annexes, id = m_caseId, trialSessionsDate, taskId] {
        return litigationService().noticeOfCourtOpening(annexes, id, taskId, trialSessionsDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::inCourt(
    bool defendantPresent, Annexes annexes, QString taskId, QString trialSessionsResult)
{
    Send send = [defendantPresent, annexes, id = m_caseId, taskId, trialSessionsResult] {
        return litigationService().inCourt(defendantPresent, annexes, id, taskId, trialSessionsResult);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::judgmentWin(
    Annexes annexes, QString judgmentAmount, QString judgmentDate, QString taskId)
{
    Send send = [annexes, id = m_caseId, judgmentAmount, judgmentDate, taskId] {
        // Won and lost judgments share one service call. The true marks the win, which sends
        // amount and date and leaves the reason out.
        return litigationService().judgment(annexes, id, taskId, true, judgmentAmount, judgmentDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::judgmentFailure(Annexes annexes, QString taskId, QString reason)
{
    Send send = [annexes, id = m_caseId, taskId, reason] {
        // The false marks the loss. The two nullopt values hold the places of amount and date so
        // that the reason lands in the last parameter.
        return litigationService().judgment(annexes, id, taskId, false, std::nullopt, std::nullopt, reason);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::judgmentTakesEffect(
    Annexes annexes, QString effectiveDate, QString taskId)
{
    Send send = [annexes, id = m_caseId, effectiveDate, taskId] {
        return litigationService().judgmentTakesEffect(annexes, id, taskId, effectiveDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::lawsuitRejected(Annexes annexes, QString taskId, QString reason)
{
    Send send = [annexes, id = m_caseId, taskId, reason] {
        return litigationService().lawsuitRejected(annexes, id, taskId, reason);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::withdrawCase(Annexes annexes, bool isRepayment,
    QString nolleProsequiDate, QString taskId, RepaymentInfo repaymentInfo, std::optional<QString> nolleProsequiReason)
{
    Send send = [annexes, id = m_caseId, taskId, isRepayment, nolleProsequiDate, nolleProsequiReason, repaymentInfo] {
        // repaymentInfo is passed on whatever isRepayment says, so the caller decides what it
        // holds for a withdrawal without repayment.
        return litigationService().withdrawCase(
            annexes, id, taskId, isRepayment, nolleProsequiDate, nolleProsequiReason, repaymentInfo);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::mediateSuccess(
    Annexes annexes, QString mediationAmount, QString mediationDate, QString taskId, RepaymentInfo repaymentInfo)
{
    Send send = [annexes, id = m_caseId, taskId, mediationAmount, mediationDate, repaymentInfo] {
        // A successful mediation goes out as the service's reconciliation call; the amount and
        // date keep their order behind the task id.
        return litigationService().reconciliation(annexes, id, taskId, mediationAmount, mediationDate, repaymentInfo);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::executionOfJudgment(
    Annexes annexes, QString judgmentAmount, QString taskId, RepaymentInfo repaymentInfo)
{
    Send send = [annexes, id = m_caseId, taskId, judgmentAmount, repaymentInfo] {
        // The amount is the caller's. m_judgmentAmount is not read here, so the fetched value
        // counts only if the caller hands it back.
        return litigationService().executionOfJudgment(annexes, id, taskId, judgmentAmount, repaymentInfo);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::executeCase(
    Annexes annexes, QString caseExecutionNo, QString settlementDate, QString executionFilingFee, QString taskId)
{
    Send send = [annexes, caseExecutionNo, id = m_caseId, taskId, executionFilingFee, settlementDate] {
        // The execution number precedes the case id in this call, and the fee precedes the
        // settlement date, opposite to this method's parameters. All of them are strings, so the
        // compiler would not catch a swap.
        return litigationService().executeCase(
            annexes, caseExecutionNo, id, taskId, executionFilingFee, settlementDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::notExecuteCase(Annexes annexes, QString taskId, QString reason)
{
    Send send = [annexes, id = m_caseId, taskId, reason] {
        return litigationService().notExecuteCase(annexes, id, taskId, reason);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::executionEnd(Annexes annexes, QString endDate, QString taskId)
{
    Send send = [annexes, id = m_caseId, taskId, endDate] {
        // Task id first, then the date, while the method receives the date first.
        return litigationService().executionEnd(annexes, id, taskId, endDate);
    };
    return report(std::move(send));
}

QCoro::Task<bool> LitigationStatusUpdateModel::executionRepayment(
    Annexes annexes, QString repaymentDate, QString taskId, RepaymentInfo repaymentInfo)
{
    Send send = [annexes, id = m_caseId, taskId, repaymentDate, repaymentInfo] {
        // The date goes out as the text the caller gave; like the other reports, this one neither
        // parses nor checks it.
        return litigationService().executionRepayment(annexes, id, taskId, repaymentDate, repaymentInfo);
    };
    return report(std::move(send));
}

#include "moc_litigation_status_update_model.cpp"
