/*
 * Exercises the reminder service, pairing a label and a call with its expected text. Dates are
 * worked out from the current day, because the rows expect reminders on and around it. today() and
 * busyDay() supply those dates, and two coroutines reduce a list or a whole month to a short text.
 */
#include "net/api/http_reply.h"
#include "net/service/todo_service.h"
#include "readback.h"

#include <QDate>

#include <set>


namespace readback {

namespace {

// Gives year-month-day text, which serves both as an argument to the service and as the key looked
// up in the month's reminders.
QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// The day after today, or the day before at a month's end: 120 repayments are due.
QString busyDay()
{
    const QDate today = QDate::currentDate();
    // Keeps the busy day inside the current month, so that the month's reminders include it. On 30
    // January this gives the 31st; on 31 January tomorrow falls in February, so it gives the 30th.
    // Comparing the month alone is enough for days one apart.
    return (today.addDays(1).month() == today.month() ? today.addDays(1) : today.addDays(-1)).toString(Qt::ISODate);
}

// How many sources the repayments come from; a row without one fails.
QCoro::Task<QString> sources(QCoro::Task<QList<CaseRepaymentInfo>> task)
{
    const QList<CaseRepaymentInfo> rows = co_await std::move(task);
    // A set, so that repeated sources count once: 20 rows from four sources read as "4".
    std::set<RepaymentSourceType> seen;
    for (const CaseRepaymentInfo &one : rows) {
        // Must be tested before the value is read below. The text returned instead of a number can
        // never equal the expected "4".
        if (!one.sourceType)
            co_return QStringLiteral("a row without its source");
        seen.insert(*one.sourceType);
    }
    co_return QString::number(seen.size());
}

// How many kinds of reminder today has, and the largest count of the month.
QCoro::Task<QString> todayAndBusiest(QCoro::Task<TodoInfoResponse> task)
{
    const TodoInfoResponse month = co_await std::move(task);
    // A null pointer means the month has no entry for today, which is written as 0 below. The
    // pointer leads into month, so it is valid while that local lives.
    const QList<TodoInfo> *todays = month.find(today());
    // Declared as qint64 to match the reminder's count, since std::max needs both arguments to
    // have the same type. An empty month leaves it at 0.
    qint64 busiest = 0;
    for (const auto &[day, reminders] : month.todoMap) {
        for (const TodoInfo &reminder : reminders)
            busiest = std::max(busiest, reminder.count);
    }
    co_return QString::number(todays ? todays->size() : 0) + u' ' + QString::number(busiest);
}

} // namespace

void todoRows()
{
    // Four kinds of reminder today, and 120 as the largest single count, which is that of the busy
    // day's repayments.
    row("today's kinds, busiest count", [] {
        return todayAndBusiest(todoService().getTodoNoticeList(QDate::currentDate().toString(QStringLiteral("yyyy-MM"))));
    }, QStringLiteral("4 120"));
    row("month's reminders", [] {
        return record(todoService().getTodoNoticeList(QDate::currentDate().toString(QStringLiteral("yyyy-MM"))));
    }, QStringLiteral("record"));
    row("court fees to confirm", [] { return optional(todoService().getTodoCourtPaymentEventCount()); },
        QStringLiteral("record"));
    row("day's repayments", [] { return count(todoService().getTodoRepaymentList(1, today())); }, QStringLiteral("2"));
    row("busy day's repayments", [] { return count(todoService().getTodoRepaymentList(1, busyDay())); },
        QStringLiteral("20"));
    // 120 repayments in pages of 20 make exactly six full pages, so page 6 holds 20 and page 7
    // below holds none.
    row("busy day's repayments, last page", [] { return count(todoService().getTodoRepaymentList(6, busyDay())); },
        QStringLiteral("20"));
    row("busy day's repayments, past the end", [] { return count(todoService().getTodoRepaymentList(7, busyDay())); },
        QStringLiteral("0"));
    // Reads just the first page, so the four sources must all occur among its 20 rows.
    row("repayment sources", [] { return sources(todoService().getTodoRepaymentList(1, busyDay())); },
        QStringLiteral("4"));
    row("day's court sessions", [] { return count(todoService().getTodoCaseOpenCourtList(1, today())); },
        QStringLiteral("2"));
    row("day's judgments in force", [] {
        return count(todoService().getTodoCaseJudgmentEffectiveList(1, today()));
    }, QStringLiteral("1"));
    row("day's overdue cases", [] { return count(todoService().getTodoCaseTimeoutList(1, today())); },
        QStringLiteral("3"));
    row("court fee paid", [] { return record(todoService().payTheCourt(QStringLiteral("td-1"))); },
        QStringLiteral("record"));
}

} // namespace readback
