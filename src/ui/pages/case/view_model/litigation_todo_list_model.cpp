/*
 * Serves the reminders of one day and one kind, page by page, and works out the day figure that
 * goes with a row. Kind and day are fixed at construction, so loadData picks its request from them
 * and only the page number varies. The day figures are static and take the moment as an argument;
 * now() supplies it from the injected clock or the system.
 */
#include "ui/pages/case/view_model/litigation_todo_list_model.h"

#include "net/api/http_reply.h"
#include "net/service/todo_service.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

LitigationTodoListModel::LitigationTodoListModel(TodoType type, QDate day, QObject *parent)
    : BaseRefreshListModel<CaseTodoInfo>(parent)
    , m_type(type)
    , m_day(day)
{
}

QDateTime LitigationTodoListModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void LitigationTodoListModel::onSingleFilter(const CaseSearchCondition &)
{
    startDetached(refresh(Reload::pull));
}

QCoro::Task<QList<CaseTodoInfo>> LitigationTodoListModel::loadData(int pageNum)
{
    const QString day = StringUtils::getYMDDayFromDate(m_day.startOfDay());
    switch (m_type) {
    case TodoType::update:
    case TodoType::pay:
        // The court fees are read from the time-out list.
        return todoService().getTodoCaseTimeoutList(pageNum, day);
    case TodoType::openCourt:
        return todoService().getTodoCaseOpenCourtList(pageNum, day);
    case TodoType::judgment:
        return todoService().getTodoCaseJudgmentEffectiveList(pageNum, day);
    case TodoType::repayment:
        break;
    }
    // Repayment reminders have no request here and read as an empty page. The lambda captures
    // nothing, so the coroutine does not depend on the temporary closure, which is gone after this
    // statement.
    return []() -> QCoro::Task<QList<CaseTodoInfo>> { co_return {}; }();
}

QCoro::Task<bool> LitigationTodoListModel::payTheCourt(std::optional<QString> id)
{
    // Without an id nothing is sent and no toast appears; the caller just gets false.
    if (!id)
        co_return false;
    QCoro::Task<HttpReply> request = todoService().payTheCourt(*id);
    co_return co_await requestOrToast(this, std::move(request));
}

qint64 LitigationTodoListModel::dayCount(TodoType type, const CaseTodoInfo &row, const QDateTime &now)
{
    constexpr qint64 kDay = 24 * 60 * 60;
    switch (type) {
    case TodoType::update: {
        const std::optional<QDateTime> timeout = row.timeOutDateTime();
        // Days since the time-out, cut towards zero: 50 hours late is 180000 / 86400 = 2. A
        // time-out still ahead counts negative, and a missing one gives 0.
        return timeout ? timeout->secsTo(now) / kDay : 0;
    }
    case TodoType::pay: {
        const std::optional<QDateTime> created = row.createDateTime();
        // Days left of the seven after creation: a row made 5 days and 1 hour ago has 47 hours
        // left, so 1. Past the seventh day the count turns negative once a full day has gone.
        return created ? now.secsTo(created->addDays(7)) / kDay : 0;
    }
    case TodoType::openCourt:
    case TodoType::judgment:
    case TodoType::repayment:
        break;
    }
    return 0;
}

QString LitigationTodoListModel::dayCountText(qint64 days)
{
    return QString::number(days == 0 ? 1 : days) + u'天';
}

#include "moc_litigation_todo_list_model.cpp"
