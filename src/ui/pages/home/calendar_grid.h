#pragma once

#include "model/entity/todo_info.h"

#include <QAbstractButton>
#include <QDate>
#include <QList>

#include <functional>

class ArrowGrid;

// One day of a calendar grid. The compact kind (the left column) draws the
// number in a circle filling the cell less 6 and one red dot for a day with
// reminders; the month kind draws the number in a circle 26 high at the top
// and one line per reminder below it. To assistive technology a cell is a
// button named by its date and reminders.
class CalendarDayCell final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind { compact, month };

    CalendarDayCell(Kind kind, QWidget *parent = nullptr);

    struct Day
    {
        QDate date;
        bool inMonth = true;   // false: a day of a neighbouring month
        bool enabled = true;   // false: outside the calendar's range
        bool selected = false;
        bool today = false;
        QList<TodoInfo> reminders;
    };
    void setDay(Day day);
    const Day &day() const { return m_day; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCompact(QPainter &painter);
    void paintMonth(QPainter &painter);

    Kind m_kind;
    Day m_day;
};

// A month Sunday first, in six weeks under a weekday row ("周日"…) 32 high.
// Days outside the calendar's range are disabled; a click on an enabled day
// reports it. The days are one Tab stop whose arrows go by day and week;
// Tab reaches the selected day, else today, else the month's first. The compact kind has rows 42 high; the month kind's rows share
// the height.
class CalendarGrid final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWeeks = 6;
    static constexpr int kWeekdayRowHeight = 32;
    static constexpr int kCompactRowHeight = 42;

    using RemindersOf = std::function<QList<TodoInfo>(QDate day)>;

    CalendarGrid(CalendarDayCell::Kind kind, QWidget *parent = nullptr);

    // The first day shown for the month of `day`: the Sunday on or before its 1st.
    static QDate firstShown(QDate day);
    // Shows the month of `month`; `selected` may be invalid (none selected).
    void showMonth(QDate month, QDate selected, const RemindersOf &reminders);
    void setOnDayTapped(std::function<void(QDate)> onDayTapped) { m_onDayTapped = std::move(onDayTapped); }

    const QList<CalendarDayCell *> &cells() const { return m_cells; }
    CalendarDayCell *cell(QDate date) const;

private:
    CalendarDayCell::Kind m_kind;
    ArrowGrid *m_keys = nullptr;
    QList<CalendarDayCell *> m_cells;
    std::function<void(QDate)> m_onDayTapped;
};
