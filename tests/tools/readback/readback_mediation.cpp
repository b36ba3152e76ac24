/*
 * Exercises the mediation service, pairing a label and a call with the text it should read as.
 * Case lists and details are read first, then come calls that take cases, record a result or start
 * litigation, and last the reviews and the cancelling of one. Two small coroutines turn a detail
 * into text where a row needs particular fields instead of a plain "record".
 */
#include "net/service/mediate_service.h"
#include "readback.h"


namespace readback {

// Whether a detail goes to court, and whether to enforcement.
QCoro::Task<QString> courtFlags(QCoro::Task<MediateInfoDetail> task)
{
    // Awaiting the moved task hands over the detail by value, so it stays in this coroutine's
    // frame while its fields are read.
    const MediateInfoDetail detail = co_await std::move(task);
    // The two words are chosen independently, one from a field and one from a method, so four
    // texts are possible; md-3010 should read "litigation execution".
    co_return QStringList { detail.isLitigation ? QStringLiteral("litigation") : QStringLiteral("mediation"),
        detail.isExecution() ? QStringLiteral("execution") : QStringLiteral("lawsuit") }
        .join(u' ');
}

// How many debtors the case part of a detail names, and the creditor's address.
QCoro::Task<QString> caseFacts(QCoro::Task<MediateInfoDetail> task)
{
    const MediateInfoDetail detail = co_await std::move(task);
    // Refers into the local detail above, which outlives it.
    const CaseInfoDetail &facts = detail.caseInfoDetail;
    // A missing address becomes an empty string, so one debtor without a creditor address would
    // read as "1 " with the space kept.
    co_return QString::number(facts.debtorDtoList.size()) + u' ' + facts.creditorAddress.value_or(QString());
}

// The cancellation stands last, after the review list, the counters and the detail of the same
// review have been read.
void mediationRows()
{
    row("mediation cases", [] { return content(mediateService().filterMediateInfo(1, Json::object())); },
        QStringLiteral("12"));
    // The same call as above with one criterion added: the empty object gives 12 cases, this
    // status leaves 5.
    row("mediation cases in mediation", [] {
        Json criteria = Json::object();
        criteria["mediateStatus"] = "1"; // the tab "处置中"
        return content(mediateService().filterMediateInfo(1, criteria));
    }, QStringLiteral("5"));
    row("mediation filter options", [] {
        return record(mediateService().getFilterCondition(QStringLiteral("502"), QString()));
    }, QStringLiteral("record"));
    row("mediation search", [] {
        return count(mediateService().mediateSearch(QStringLiteral("502"), 1, QStringLiteral("张")));
    }, QStringLiteral("2"));
    row("take mediation cases", [] {
        return done(mediateService().mediateReceiving(
            { QStringLiteral("md-3001") }, QStringLiteral("502"), QStringLiteral("溪南演示调解中心")));
    }, QStringLiteral("done"));
    row("mediation detail", [] { return record(mediateService().getMediateDetail(QStringLiteral("md-3002"))); },
        QStringLiteral("record"));
    row("mediation detail's case facts", [] {
        return caseFacts(mediateService().getMediateDetail(QStringLiteral("md-3002")));
    }, QStringLiteral("1 浙江省杭州市西湖区文三路 398 号"));
    // The history is asked for with an "m-" id, while the details use "md-" ids; starting
    // litigation below takes an "m-" id as well. The two forms are not interchangeable in these
    // rows.
    row("mediation history", [] { return count(mediateService().getTimeLine(QStringLiteral("m-3002"))); },
        QStringLiteral("4"));
    row("mediation detail going to court", [] {
        return courtFlags(mediateService().getMediateDetail(QStringLiteral("md-3010")));
    }, QStringLiteral("litigation execution"));
    row("mediation result", [] {
        return done(mediateService().mediateRegister(
            {}, QStringLiteral("2026-12-14"), QStringLiteral("md-3002"), QStringLiteral("380")));
    }, QStringLiteral("done"));
    // Compares the message itself, so a change of its wording breaks this row.
    row("start litigation", [] { return text(mediateService().startLitigationProcess(QStringLiteral("m-3003"))); },
        QStringLiteral("诉讼流程已启动"));
    // Read through content(), as the case list is, whereas the litigation service's method of the
    // same name is read through count().
    row("mediation reviews", [] {
        return content(mediateService().getCaseReviewList(QStringLiteral("502"), 1, std::nullopt));
    }, QStringLiteral("5"));
    row("mediation review counters", [] {
        return count(mediateService().getMediateReviewCondition(QStringLiteral("502")));
    }, QStringLiteral("4"));
    row("mediation review detail", [] {
        return record(mediateService().getCaseReviewDetail(QStringLiteral("md-3005")));
    }, QStringLiteral("record"));
    row("cancel a mediation review", [] { return done(mediateService().cancelReview(QStringLiteral("md-3005"))); },
        QStringLiteral("done"));
}

} // namespace readback
