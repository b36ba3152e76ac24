/*
 * Holds a selected day and the reminders shown around it. Moving to another month goes through
 * setSelectedDay(), which publishes the day and then starts initData() detached; that one fetches
 * through fetchMonth() and hands the result to loadStep(). A finished load swaps the whole map, so
 * the days of the month before do not linger.
 */
#include "ui/pages/home/view_model/todo_calendar_model.h"

#include "net/service/todo_service.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/base/refresh_controller.h"

TodoCalendarModel::TodoCalendarModel(QObject *parent)
    : BaseModel(parent)
    , m_selectedDay(QDate::currentDate())
    , m_refreshController(new RefreshController(this))
{
}

TodoCalendarModel::~TodoCalendarModel() = default;

void TodoCalendarModel::setSelectedDay(QDate day)
{
    // Must be worked out before the new day overwrites the old one. The year counts too: May 2024
    // to May 2025 is another month.
    const bool otherMonth = day.year() != m_selectedDay.year() || day.month() != m_selectedDay.month();
    m_selectedDay = day;
    notifyListeners();
    if (otherMonth)
        startDetached(initData(false));
}

void TodoCalendarModel::goNextMonth()
{
    if (canGoNextMonth())
        setSelectedDay(QDate(m_selectedDay.year(), m_selectedDay.month(), 1).addMonths(1));
}

void TodoCalendarModel::goPreviousMonth()
{
    if (canGoPreviousMonth())
        setSelectedDay(QDate(m_selectedDay.year(), m_selectedDay.month(), 1).addMonths(-1));
}

bool TodoCalendarModel::canGoNextMonth() const
{
    // With the range ending on 14 March 2030, February gives 1 March and may go on, while March
    // gives 1 April and may not.
    return QDate(m_selectedDay.year(), m_selectedDay.month(), 1).addMonths(1) <= lastDay();
}

bool TodoCalendarModel::canGoPreviousMonth() const
{
    // The previous month is judged by its last day: from November 2010 that is 31 October, past
    // the 16th, so the partly covered month stays reachable. From October it is 30 September,
    // which is refused.
    const QDate previous = QDate(m_selectedDay.year(), m_selectedDay.month(), 1).addMonths(-1);
    return previous.addMonths(1).addDays(-1) >= firstDay();
}

void TodoCalendarModel::setTodoInfoMap(QHash<QString, QList<TodoInfo>> map)
{
    m_todoInfoMap = std::move(map);
    notifyListeners();
}

QList<TodoInfo> TodoCalendarModel::getDayTodoInfoList(QDate day) const
{
    return m_todoInfoMap.value(StringUtils::getYMDDayFromDate(day.startOfDay()));
}

QCoro::Task<QHash<QString, QList<TodoInfo>>> TodoCalendarModel::fetchMonth(QString month, QString today)
{
    // Both requests are on their way before either answer is awaited; the
    // first failure fails the load once both have ended.
    auto notices = todoService().getTodoNoticeList(month);
    auto courtFees = todoService().getTodoCourtPaymentEventCount();
    std::exception_ptr failure;
    TodoInfoResponse reply;
    try {
        reply = co_await std::move(notices);
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<TodoInfo> courtFee;
    try {
        courtFee = co_await std::move(courtFees);
    } catch (...) {
        // When both requests fail, the exception of the notice list is the one kept.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    QHash<QString, QList<TodoInfo>> map;
    for (auto &[day, reminders] : reply.todoMap)
        map.insert(day, std::move(reminders));
    // operator[] makes the list when today has none, as when the month asked for is not today's.
    if (courtFee)
        map[today].append(*courtFee);
    co_return map;
}

QCoro::Task<void> TodoCalendarModel::initData(bool isFirst)
{
    // Both strings are fixed before the wait, so a day chosen meanwhile does not change what this
    // load asks for.
    const QString today = StringUtils::getYMDDayFromDate(QDateTime::currentDateTime());
    const QString month = StringUtils::getYMFromDate(m_selectedDay.startOfDay());
    const auto apply = [this](QHash<QString, QList<TodoInfo>> &&map) {
        m_todoInfoMap = std::move(map);
        m_refreshController->refreshCompleted();
    };
    // A first load turns busy; another month keeps the days on show until
    // its answer. Nothing is cleared: a failure shows the error view.
    const quint64 ticket = m_monthSlot.begin();
    const KeepShown keepShown;
    const LoadEnd end = co_await loadStep<QHash<QString, QList<TodoInfo>>>(
        m_monthSlot, ticket, isFirst ? Reload::first : Reload::pull, fetchMonth(month, today), apply, keepShown, true);
    if (end == LoadEnd::failed)
        m_refreshController->refreshFailed();
}

void TodoCalendarModel::dispose()
{
    m_refreshController->dispose();
    BaseModel::dispose();
}

#include "moc_todo_calendar_model.cpp"
