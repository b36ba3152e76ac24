#pragma once

#include <QPointer>
#include <QWidget>

class CalendarGrid;
class TodoCalendarModel;

// The calendar's right pane at rest: the selected day's month, each day's
// reminders written into its cell; rows share the pane's height. Paints no
// selected day, though its keys stand on it; a tap only ripples. Follows the
// model.
class CalendarMonthPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarMonthPage(TodoCalendarModel *model, QWidget *parent = nullptr);

    CalendarGrid *calendar() const { return m_calendar; }

private:
    void rebuild();

    QPointer<TodoCalendarModel> m_model;
    CalendarGrid *m_calendar;
};
