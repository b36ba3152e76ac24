#include "net/api/http_reply.h"
#include "net/service/todo_service.h"
#include "readback.h"

#include <QDate>


namespace readback {

namespace {

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

void todoRows()
{
    row("month's reminders", [] {
        return record(todoService().getTodoNoticeList(QDate::currentDate().toString(QStringLiteral("yyyy-MM"))));
    }, QStringLiteral("record"));
    row("court fees to confirm", [] { return optional(todoService().getTodoCourtPaymentEventCount()); },
        QStringLiteral("record"));
    row("day's repayments", [] { return count(todoService().getTodoRepaymentList(1, today())); }, QStringLiteral("1"));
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
