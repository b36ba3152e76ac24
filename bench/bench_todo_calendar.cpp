// The todo calendar's month view and day column with five reminders on each
// of the 42 days shown: the time from a change of the reminders (or of the
// selected day) to the end of a full repaint of both, against the 16 ms of
// one frame. Reports median and worst with the machine's core count; it
// asserts nothing.
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/calendar_month_page.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "util/text_util.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench_todo_calendar {

// Five reminders a day over the six weeks shown; counts vary with the round.
QHash<QString, QList<TodoInfo>> reminders(QDate month, int round)
{
    QHash<QString, QList<TodoInfo>> map;
    const QDate first = CalendarGrid::firstShown(month);
    const TodoType types[] = { TodoType::openCourt, TodoType::update, TodoType::judgment, TodoType::repayment,
        TodoType::pay };
    for (int day = 0; day < CalendarGrid::kWeeks * 7; ++day) {
        QList<TodoInfo> list;
        for (int i = 0; i < 5; ++i)
            list.append(TodoInfo { types[i], qint64(1 + (day + i + round) % 120) });
        map.insert(StringUtils::getYMDDayFromDate(first.addDays(day).startOfDay()), list);
    }
    return map;
}

void report(const char *name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-28s %4zu runs  median %6.2f ms  worst %6.2f ms\n", name, values.size(),
        values[values.size() / 2], values.back());
}

} // namespace bench_todo_calendar

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TodoCalendarModel model;
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *day = new CalendarDayPage(&model, [&model](QDate date) { model.setSelectedDay(date); }, {});
    day->setFixedWidth(300);
    row->addWidget(day);
    row->addWidget(new CalendarMonthPage(&model), 1);
    window.resize(1334, 750);
    window.show();
    QCoreApplication::processEvents();

    const QDate month = model.selectedDay();
    std::vector<double> changed;
    std::vector<double> selected;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer span;
        span.start();
        model.setTodoInfoMap(bench_todo_calendar::reminders(month, round));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
        changed.push_back(span.nsecsElapsed() / 1e6);

        // Another day of the month: the selected circle and the day's cards.
        span.restart();
        const QDate date(month.year(), month.month(), 1 + round % month.daysInMonth());
        model.setSelectedDay(date);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
        selected.push_back(span.nsecsElapsed() / 1e6);
    }
    std::printf("todo calendar, 42 days x 5 reminders, %d rounds, %d cores\n", rounds, QThread::idealThreadCount());
    bench_todo_calendar::report("reminders changed", changed);
    bench_todo_calendar::report("another day selected", selected);
    benchui::reportEmptyWindowFloor(window.size());
    return 0;
}
