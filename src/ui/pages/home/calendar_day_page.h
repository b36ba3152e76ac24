#pragma once

#include "model/entity/todo_info.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CalendarGrid;
class QVBoxLayout;
class RippleWidget;
class TodoCalendarModel;

// The calendar's left column: the compact month of the selected day, then
// "提醒列表" and the selected day's reminder cards. Follows the model.
class CalendarDayPage final : public QWidget
{
    Q_OBJECT
public:
    CalendarDayPage(TodoCalendarModel *model, std::function<void(QDate)> onDaySelected,
        std::function<void(TodoType, QDate)> onTodoTap, QWidget *parent = nullptr);

    CalendarGrid *calendar() const { return m_calendar; }
    // One card per reminder of the selected day.
    QList<RippleWidget *> reminderCards() const;
    // The reminder whose cases show beside the column (none: the month):
    // its card reads as checked.
    void setShownReminder(std::optional<TodoType> type);

private:
    void rebuild();

    QPointer<TodoCalendarModel> m_model;
    std::function<void(TodoType, QDate)> m_onTodoTap;
    CalendarGrid *m_calendar;
    QWidget *m_cards;
    QVBoxLayout *m_cardColumn;
    // What the reminder cards show: the day and each card's kind and count.
    QDate m_shownDay;
    QList<std::pair<TodoType, qint64>> m_shownCards;
    QList<RippleWidget *> m_cardWidgets;
    std::optional<TodoType> m_shownReminder;
};
