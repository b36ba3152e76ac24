#pragma once

#include "model/entity/todo_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>

class RefreshController;

// The todo calendar: the selected day and the reminders of the month it
// shows, by day ("yyyy-MM-dd"). A load asks for the month's reminders and the
// court-fee count together, keeps only its own answer (the newest load wins)
// and puts the court-fee reminder on today. Choosing a day of another month,
// or another month, loads that month.
class TodoCalendarModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TodoCalendarModel)
public:
    // The calendars' range.
    static QDate firstDay() { return { 2010, 10, 16 }; }
    static QDate lastDay() { return { 2030, 3, 14 }; }

    explicit TodoCalendarModel(QObject *parent = nullptr);
    ~TodoCalendarModel() override;

    QDate selectedDay() const { return m_selectedDay; }
    // Stores the day and notifies; a day of another month loads that month.
    void setSelectedDay(QDate day);
    // The first day of the next / previous month; they stop at the range's ends.
    void goNextMonth();
    void goPreviousMonth();
    bool canGoNextMonth() const;
    bool canGoPreviousMonth() const;

    const QHash<QString, QList<TodoInfo>> &todoInfoMap() const { return m_todoInfoMap; }
    // Puts reminders in place without a load and notifies (views fed
    // without a service, as in the benchmark).
    void setTodoInfoMap(QHash<QString, QList<TodoInfo>> map);
    // None when the day has no reminders.
    QList<TodoInfo> getDayTodoInfoList(QDate day) const;
    QList<TodoInfo> getSelectedDayTodoInfoList() const { return getDayTodoInfoList(m_selectedDay); }

    RefreshController *refreshController() const { return m_refreshController; }

    // Loads the selected day's month; busy first when isFirst. Never fails:
    // a failure sets the error state and nothing of the load is kept.
    [[nodiscard]] QCoro::Task<void> initData(bool isFirst = true);

    void dispose() override;

private:
    // The month's reminders by day, the court-fee reminder on today.
    [[nodiscard]] QCoro::Task<QHash<QString, QList<TodoInfo>>> fetchMonth(QString month, QString today);

    QDate m_selectedDay;
    QHash<QString, QList<TodoInfo>> m_todoInfoMap;
    RefreshController *m_refreshController;
    LoadSlot m_monthSlot;
};
