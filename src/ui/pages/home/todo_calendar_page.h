#pragma once

#include "model/entity/todo_info.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class CalendarDayPage;
class MyAppBar;
class QAbstractButton;
class QLabel;
class ViewStateView;
class QVBoxLayout;
class RefreshListView;
class TodoCalendarModel;

// The todo calendar ("upcomingCalendar"): a top bar with the month and its
// chevrons; the selected day's compact month and reminders at the left; at
// the right the month view, or the case list behind a tapped reminder.
// Busy for the first load, the error view after a failed load; a pull-down
// reloads the month shown.
class TodoCalendarPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDayColumnWidth = 300;

    explicit TodoCalendarPage(QWidget *parent = nullptr);
    ~TodoCalendarPage() override;

    TodoCalendarModel *model() const { return m_model; }
    MyAppBar *appBar() const { return m_appBar; }
    QLabel *titleLabel() const;
    QAbstractButton *previousMonthButton() const { return m_previous; }
    QAbstractButton *nextMonthButton() const { return m_next; }
    // The busy view, the error view or the content.
    QWidget *currentView() const;
    RefreshListView *listView() const { return m_list; }
    CalendarDayPage *dayPage() const { return m_dayPage; }
    // The right pane's view: the month view or a reminder's list.
    QWidget *contentWidget() const { return m_contentWidget; }

    // The left column's actions.
    void onDaySelected(QDate day);
    void onTodoTap(TodoType type, QDate day);

    // What a pull-down does: reloads, then toasts a failure.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

private:
    QWidget *buildBody();
    struct ContentKey
    {
        TodoType type;
        QDate day;
        bool operator==(const ContentKey &) const = default;
    };
    void setContentWidget(QWidget *widget, std::optional<ContentKey> key);
    void followSelectedDay();
    void updateState();
    void updateTopBar();
    void tellMonth();

    TodoCalendarModel *m_model;
    MyAppBar *m_appBar;
    QAbstractButton *m_previous;
    QAbstractButton *m_next;
    ViewStateView *m_stack;
    QWidget *m_content;
    RefreshListView *m_list;
    // The row of the two cards, in the pull-down frame.
    QPointer<QWidget> m_body;
    CalendarDayPage *m_dayPage = nullptr;
    QVBoxLayout *m_pane = nullptr;
    QPointer<QWidget> m_contentWidget;
    // The reminder type and day whose list is shown; none for the month view.
    std::optional<ContentKey> m_contentKey;
};
