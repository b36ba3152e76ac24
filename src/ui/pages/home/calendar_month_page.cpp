#include "ui/pages/home/calendar_month_page.h"

#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"

#include <QVBoxLayout>

CalendarMonthPage::CalendarMonthPage(TodoCalendarModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("CalendarMonthPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    m_calendar = new CalendarGrid(CalendarGrid::Kind::month);
    column->addWidget(m_calendar);
    if (m_model)
        connect(m_model, &BaseModel::changed, this, &CalendarMonthPage::rebuild);
    rebuild();
}

void CalendarMonthPage::rebuild()
{
    if (!m_model)
        return;
    TodoCalendarModel *model = m_model;
    // The day chosen (a click on the left) is where the keys stand here too,
    // not the month's first or today; this kind paints no selection.
    m_calendar->showMonth(
        model->selectedDay(), model->selectedDay(), [model](QDate day) { return model->getDayTodoInfoList(day); });
}

#include "moc_calendar_month_page.cpp"
