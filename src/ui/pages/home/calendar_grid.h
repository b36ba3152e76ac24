#pragma once

#include "model/entity/todo_info.h"
#include "ui/access/item_button_accessible.h"

#include <QDate>
#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

#include <functional>

class CalendarDays;
class ItemViewKeys;

// A month Sunday first, in six weeks under a weekday row ("周日"…) 32 high:
// a table of days painted by the grid, one Tab stop whose arrows go by day
// and week and whose Enter, Space or click chooses the day. Days outside the
// calendar's range are disabled. Tab reaches the selected day, else today,
// else the month's first. To assistive technology each day is a cell of
// the table named by its date and reminders, under its weekday.
//
// The compact kind (the left column) has rows 42 high and draws the number
// in a circle filling the cell less 6 and one red dot for a day with
// reminders; the month kind's rows share the height, and it draws the number
// in a circle 26 high at the top and one line per reminder below it.
class CalendarGrid final : public QTableView, private ItemButtons
{
    Q_OBJECT
public:
    enum class Kind { compact, month };

    struct Day
    {
        QDate date;
        bool inMonth = true; // false: a day of a neighbouring month
        bool enabled = true; // false: outside the calendar's range
        bool selected = false;
        bool today = false;
        QList<TodoInfo> reminders;

        bool operator==(const Day &other) const;
    };

    static constexpr int kWeeks = 6;
    static constexpr int kDays = kWeeks * 7;
    static constexpr int kWeekdayRowHeight = 32;
    static constexpr int kCompactRowHeight = 42;

    using RemindersOf = std::function<QList<TodoInfo>(QDate day)>;

    explicit CalendarGrid(Kind kind, QWidget *parent = nullptr);

    // The first day shown for the month of `day`: the Sunday on or before its 1st.
    static QDate firstShown(QDate day);
    // Shows the month of `month`; `selected` may be invalid (none selected).
    // Within the month on show only the days that change are painted and
    // told again; another month is made anew, one change to a reader.
    void showMonth(QDate month, QDate selected, const RemindersOf &reminders);
    void setOnDayTapped(std::function<void(QDate)> onDayTapped) { m_onDayTapped = std::move(onDayTapped); }

    Kind kind() const { return m_kind; }
    // Day `i` of the 42 shown, in reading order.
    const Day &dayAt(int i) const;
    // The day shown at `date`, or nullptr.
    const Day *day(QDate date) const;
    QModelIndex indexOf(QDate date) const;
    // The day the keys are on.
    QDate currentDay() const;
    // What a reader hears of a day.
    static QString accessibleText(const Day &day);

    // The keys' ring stands on this day.
    bool rings(const QModelIndex &index) const;
    QPersistentModelIndex pressed() const { return m_pressed; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void tap(const QModelIndex &index);

    std::optional<ItemButtons::State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &, int button) const override { return button == kItem; }
    void pressItemButton(const QModelIndex &index, int button) override;

    Kind m_kind;
    CalendarDays *m_days;
    std::function<void(QDate)> m_onDayTapped;
    QPersistentModelIndex m_pressed;
    ItemViewKeys *m_keys;
};
