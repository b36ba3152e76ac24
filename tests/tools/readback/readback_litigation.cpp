/*
 * Exercises the litigation service by pairing a label, a lambda that starts one call, and the text
 * that call should read as. Plain readings come first: the steps offered for several demo cases,
 * open tasks, and review lists. Two review cancellations follow, then a run of step reports on a
 * single sub-case. The reports go through passed(), which waits for the report and then has its
 * review passed, because a waiting review would hold up the next report on the same case.
 */
#include "net/service/litigation_service.h"
#include "readback.h"


namespace readback {

namespace {

// A sub-case, listed nowhere, so its reports change no list.
const QString caseId = QStringLiteral("c-1001-2");
// Shared by the step reports below, apart from the announcement fee, which takes no task id.
const QString taskId = QStringLiteral("t-1");
// A fixed date in year-month-day form, so the reports send the same text on whatever day they run.
const QString day = QStringLiteral("2026-12-14");

// A report, then the demo reviewer passes it, so the next report is taken.
QCoro::Task<QString> passed(QCoro::Task<void> report)
{
    // Awaited before passReviews(), since the review to be passed comes from this report. The text
    // is kept in a local, so the caller gets the report's own reading and not anything that
    // passing the review produces.
    const QString reading = co_await done(std::move(report));
    co_await passReviews();
    co_return reading;
}

// The steps a case offers next.
QCoro::Task<QString> offered(QString id)
{
    // The id is a by-value parameter, so it lives in the coroutine frame until this call has been
    // answered.
    const QList<CaseDealProcess> tasks = co_await litigationService().getCaseNextProcess(id);
    QStringList codes;
    // Flattens the stages of several tasks into one list, in the order received and with repeats
    // kept. Order therefore counts in the expected texts: "420 413 492 493" is not sorted, and
    // sorting the codes here would break that row.
    for (const CaseDealProcess &task : tasks) {
        for (LitigationStatus stage : task.processStatus)
            codes << getLitigationStatusCode(stage);
    }
    // With no tasks, or with tasks that list no stages, the join gives an empty string, which is
    // what the "no steps" rows expect.
    co_return codes.join(u' ');
}

} // namespace

// The order of the rows matters: the reports at the end act on a case whose offered steps are read
// near the top, and the review counts stand before the cancellations.
void litigationRows()
{
    // Every step form is offered by some demo case.
    row("steps after taking the case", [] { return offered(QStringLiteral("c-1003")); }, QStringLiteral("411 412 491"));
    row("steps after mediation first", [] { return offered(QStringLiteral("c-1101")); }, QStringLiteral("412 491"));
    // This is the sub-case held in caseId, read here before the reports below move it on.
    row("steps after registration", [] { return offered(QStringLiteral("c-1001-2")); },
        QStringLiteral("420 413 492 493"));
    row("no steps once completed", [] { return offered(QStringLiteral("c-1202")); }, QString());
    row("steps after a won judgment", [] { return offered(QStringLiteral("c-1102")); }, QStringLiteral("432 440 496"));
    row("steps of enforcement", [] { return offered(QStringLiteral("c-2002")); }, QStringLiteral("591 592 593"));
    row("no steps while a report waits", [] { return offered(QStringLiteral("c-1004")); }, QString());
    // Counts tasks, not stages: a single task offering three stages reads as "1" here but as three
    // codes in offered().
    row("open tasks", [] { return count(litigationService().getCaseNextProcess(QStringLiteral("c-1002"))); }, QStringLiteral("1"));
    row("open tasks of a case without any", [] {
        return count(litigationService().getCaseNextProcess(QStringLiteral("c-9999")));
    }, QStringLiteral("0"));
    row("judgment amount", [] { return optional(litigationService().getJudgmentAmount(caseId)); }, QStringLiteral("record"));
    row("step reviews", [] { return count(litigationService().getCaseReviewList(false, QStringLiteral("501"), 1, std::nullopt)); }, QStringLiteral("5"));
    // The same call as the row above with a status given in place of std::nullopt, which narrows
    // the five reviews to two.
    row("step reviews, waiting", [] { return count(litigationService().getCaseReviewList(false, QStringLiteral("501"), 1, QStringLiteral("0"))); }, QStringLiteral("2"));
    row("step review", [] { return record(litigationService().getCaseReviewDetail(QStringLiteral("rv-1"))); }, QStringLiteral("record"));
    // The first argument picks the kind of review: true lists those of enforcement, false those of
    // the litigation steps.
    row("enforcement reviews", [] { return count(litigationService().getCaseReviewList(true, QStringLiteral("501"), 1, std::nullopt)); }, QStringLiteral("2"));
    // A step review is addressed by case id and step code together, not by a review id such as
    // "rv-1" above.
    row("cancel a step review", [] { return done(litigationService().cancelReview(QStringLiteral("c-1001"), QStringLiteral("412"))); }, QStringLiteral("done"));
    row("cancel a decided step review", [] { return done(litigationService().cancelReview(QStringLiteral("c-1002"), QStringLiteral("420"))); }, QStringLiteral("fails"));
    // From here on the rows report steps on the one sub-case. The argument orders differ between
    // calls: the case number follows the case id here but comes before it in executeCase() below.
    // Both are passed as strings, so compare them with the service's declaration before changing a
    // call.
    row("registered", [] { return passed(litigationService().caseRegister({}, caseId, QStringLiteral("(2026)浙0106民初1号"), QStringLiteral("50"), taskId, day)); }, QStringLiteral("done"));
    row("mediation first", [] { return passed(litigationService().preMediate(caseId, QStringLiteral("诉前调1号"), taskId, day)); }, QStringLiteral("done"));
    row("court date", [] { return passed(litigationService().noticeOfCourtOpening({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("in court", [] { return passed(litigationService().inCourt(true, {}, caseId, taskId, QStringLiteral("已到庭"))); }, QStringLiteral("done"));
    // Amounts are sent as decimal text, "12800.5", as in the other reports that carry money.
    row("judgment", [] { return passed(litigationService().judgment({}, caseId, taskId, true, QStringLiteral("12800.5"), day)); }, QStringLiteral("done"));
    row("judgment in force", [] { return passed(litigationService().judgmentTakesEffect({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("not registered", [] { return passed(litigationService().disagreeToRegisterCase({}, caseId, taskId, QStringLiteral("材料不全"))); }, QStringLiteral("done"));
    row("rejected", [] { return passed(litigationService().lawsuitRejected({}, caseId, taskId, QStringLiteral("管辖异议"))); }, QStringLiteral("done"));
    // A default RepaymentInfo stands for a report without repayment data; the rows for
    // performance, settlement and enforcement repayment pass one too.
    row("withdrawn", [] { return passed(litigationService().withdrawCase({}, caseId, taskId, false, day, QStringLiteral("和解"), RepaymentInfo())); }, QStringLiteral("done"));
    row("judgment performed", [] { return passed(litigationService().executionOfJudgment({}, caseId, taskId, QStringLiteral("12800.5"), RepaymentInfo())); }, QStringLiteral("done"));
    row("settled", [] { return passed(litigationService().reconciliation({}, caseId, taskId, QStringLiteral("9000"), day, RepaymentInfo())); }, QStringLiteral("done"));
    row("announcement fee", [] { return passed(litigationService().registrationAnnouncementFee({}, caseId, day, true, QStringLiteral("300"), QString())); }, QStringLiteral("done"));
    // The enforcement reports reuse the sub-case and task id of the lawsuit reports, so they too
    // depend on the earlier reviews having been passed.
    row("enforcement registered", [] { return passed(litigationService().executeCase({}, QStringLiteral("(2026)浙0106执1号"), caseId, taskId, QStringLiteral("50"), day)); }, QStringLiteral("done"));
    row("enforcement refused", [] { return passed(litigationService().notExecuteCase({}, caseId, taskId, QStringLiteral("无财产"))); }, QStringLiteral("done"));
    row("enforcement ended", [] { return passed(litigationService().executionEnd({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("enforcement repaid", [] { return passed(litigationService().executionRepayment({}, caseId, taskId, day, RepaymentInfo())); }, QStringLiteral("done"));
}

} // namespace readback
