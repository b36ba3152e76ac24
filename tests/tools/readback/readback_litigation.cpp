#include "net/service/litigation_service.h"
#include "readback.h"


namespace readback {

namespace {

const QString caseId = QStringLiteral("c-1002");
const QString taskId = QStringLiteral("t-1");
const QString day = QStringLiteral("2026-12-14");

} // namespace

void litigationRows()
{
    row("registered", [] { return done(litigationService().caseRegister({}, caseId, QStringLiteral("(2026)浙0106民初1号"), QStringLiteral("50"), taskId, day)); }, QStringLiteral("done"));
    row("mediation first", [] { return done(litigationService().preMediate(caseId, QStringLiteral("诉前调1号"), taskId, day)); }, QStringLiteral("done"));
    row("court date", [] { return done(litigationService().noticeOfCourtOpening({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("in court", [] { return done(litigationService().inCourt(true, {}, caseId, taskId, QStringLiteral("已到庭"))); }, QStringLiteral("done"));
    row("judgment", [] { return done(litigationService().judgment({}, caseId, taskId, true, QStringLiteral("12800.5"), day)); }, QStringLiteral("done"));
    row("judgment in force", [] { return done(litigationService().judgmentTakesEffect({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("not registered", [] { return done(litigationService().disagreeToRegisterCase({}, caseId, taskId, QStringLiteral("材料不全"))); }, QStringLiteral("done"));
    row("rejected", [] { return done(litigationService().lawsuitRejected({}, caseId, taskId, QStringLiteral("管辖异议"))); }, QStringLiteral("done"));
    row("withdrawn", [] { return done(litigationService().withdrawCase({}, caseId, taskId, false, day, QStringLiteral("和解"), RepaymentInfo())); }, QStringLiteral("done"));
    row("judgment performed", [] { return done(litigationService().executionOfJudgment({}, caseId, taskId, QStringLiteral("12800.5"), RepaymentInfo())); }, QStringLiteral("done"));
    row("settled", [] { return done(litigationService().reconciliation({}, caseId, taskId, QStringLiteral("9000"), day, RepaymentInfo())); }, QStringLiteral("done"));
    row("announcement fee", [] { return done(litigationService().registrationAnnouncementFee({}, caseId, day, true, QStringLiteral("300"), QString())); }, QStringLiteral("done"));
    row("enforcement registered", [] { return done(litigationService().executeCase({}, QStringLiteral("(2026)浙0106执1号"), caseId, taskId, QStringLiteral("50"), day)); }, QStringLiteral("done"));
    row("enforcement refused", [] { return done(litigationService().notExecuteCase({}, caseId, taskId, QStringLiteral("无财产"))); }, QStringLiteral("done"));
    row("enforcement ended", [] { return done(litigationService().executionEnd({}, caseId, taskId, day)); }, QStringLiteral("done"));
    row("enforcement repaid", [] { return done(litigationService().executionRepayment({}, caseId, taskId, day, RepaymentInfo())); }, QStringLiteral("done"));
    row("open tasks", [] { return count(litigationService().getCaseNextProcess(caseId)); }, QStringLiteral("1"));
    row("open tasks, filing and announcement", [] {
        return count(litigationService().getCaseNextProcess(QStringLiteral("c-1101")));
    }, QStringLiteral("1"));
    row("open tasks of a case without any", [] {
        return count(litigationService().getCaseNextProcess(QStringLiteral("c-9999")));
    }, QStringLiteral("0"));
    row("judgment amount", [] { return optional(litigationService().getJudgmentAmount(caseId)); }, QStringLiteral("record"));
    row("step reviews", [] { return count(litigationService().getCaseReviewList(false, QStringLiteral("501"), 1, std::nullopt)); }, QStringLiteral("4"));
    row("step reviews, waiting", [] { return count(litigationService().getCaseReviewList(false, QStringLiteral("501"), 1, QStringLiteral("0"))); }, QStringLiteral("1"));
    row("step review", [] { return record(litigationService().getCaseReviewDetail(QStringLiteral("rv-1"))); }, QStringLiteral("record"));
    row("enforcement reviews", [] { return count(litigationService().getCaseReviewList(true, QStringLiteral("501"), 1, std::nullopt)); }, QStringLiteral("2"));
    row("cancel a step review", [] { return done(litigationService().cancelReview(QStringLiteral("c-1001"), QStringLiteral("412"))); }, QStringLiteral("done"));
}

} // namespace readback
