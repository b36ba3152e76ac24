#include "ui/pages/home/calendar_grid.h"

#include "ui/access/arrow_grid.h"
#include "ui/pages/home/home_view_data.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/widgets/app_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>

namespace calendar_grid {

const QColor kDot = AppStyle::starRed;

QColor todayGround()
{
    QColor ground = AppStyle::primary;
    ground.setAlpha(50);
    return ground;
}

QString accessibleText(const CalendarDayCell::Day &day)
{
    QString text = day.date.toString(QStringLiteral("yyyy年M月d日"));
    if (day.today)
        text += QStringLiteral("，今天");
    if (day.reminders.isEmpty())
        return text + QStringLiteral("，无提醒");
    for (const TodoInfo &reminder : day.reminders)
        text += u'，' + getTodoTypeDesc(reminder.type) + u' ' + QString::number(reminder.count);
    return text;
}

} // namespace calendar_grid

CalendarDayCell::CalendarDayCell(Kind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void CalendarDayCell::setDay(Day day)
{
    m_day = std::move(day);
    setEnabled(m_day.enabled);
    // Told to a reader only when it changes: a month shown again with the
    // same reminders tells nothing.
    const QString name = calendar_grid::accessibleText(m_day);
    if (name != accessibleName())
        setAccessibleName(name);
    update();
}

void CalendarDayCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_kind == Kind::compact)
        paintCompact(painter);
    else
        paintMonth(painter);
}

void CalendarDayCell::paintCompact(QPainter &painter)
{
    const int side = std::max(0, std::min(width(), height()) - 12);
    const QRectF circle(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    QColor number = m_day.inMonth && m_day.enabled ? QColor(Qt::black) : AppStyle::secondaryText;
    if (m_day.selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppStyle::primary);
        painter.drawEllipse(circle);
        number = Qt::white;
    } else if (m_day.today) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(calendar_grid::todayGround());
        painter.drawEllipse(circle);
        number = AppStyle::primary;
    }
    painter.setFont(AppStyle::font(13));
    painter.setPen(number);
    painter.drawText(circle, Qt::AlignCenter, QString::number(m_day.date.day()));
    if (!m_day.reminders.isEmpty()) {
        // One dot however many reminders; its top 6 above the circle's lower edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(calendar_grid::kDot);
        painter.drawEllipse(QRectF(width() / 2.0 - 2, circle.bottom() - 6, 4, 4));
    }
}

void CalendarDayCell::paintMonth(QPainter &painter)
{
    const QRectF circle(width() / 2.0 - 13, 0, 26, 26);
    QColor number = m_day.inMonth && m_day.enabled ? QColor(Qt::black) : AppStyle::secondaryText;
    if (m_day.today) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(calendar_grid::todayGround());
        painter.drawEllipse(circle);
        number = AppStyle::primary;
    }
    if (isDown()) {
        painter.fillRect(rect(), AppStyle::splash);
    }
    painter.setFont(AppStyle::font(13));
    painter.setPen(number);
    painter.drawText(circle, Qt::AlignCenter, QString::number(m_day.date.day()));
    if (m_day.reminders.isEmpty())
        return;
    const QFont font = AppStyle::font(10);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const int lineHeight = std::max(metrics.height(), 6) + 2;
    const int left = 4;
    const int textLeft = left + 6 + 4;
    int top = 32;
    // Lines that do not fit whole are left out: half a tag reads as a slip.
    for (const TodoInfo &reminder : m_day.reminders) {
        if (top + lineHeight > height())
            break;
        painter.setPen(Qt::NoPen);
        painter.setBrush(getTodoTypeColor(reminder.type));
        painter.drawEllipse(QRectF(left, top + (lineHeight - 6) / 2.0, 6, 6));
        painter.setPen(AppStyle::secondaryText);
        const QString label
            = metrics.elidedText(getTodoTypeDesc(reminder.type), Qt::ElideRight, width() - textLeft - 2);
        painter.drawText(QRect(textLeft, top, width() - textLeft, lineHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
        top += lineHeight;
    }
}

CalendarGrid::CalendarGrid(CalendarDayCell::Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (int column = 0; column < 7; ++column) {
        // Sunday first: Qt counts Monday 1 … Sunday 7.
        const int weekday = column == 0 ? 7 : column;
        auto *label = new QLabel(chinese.dayName(weekday, QLocale::ShortFormat));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedHeight(kWeekdayRowHeight);
        AppStyle::setTextLook(label, AppStyle::secondaryText, 13);
        grid->addWidget(label, 0, column);
        grid->setColumnStretch(column, 1);
    }
    QPointer<CalendarGrid> self(this);
    for (int i = 0; i < kWeeks * 7; ++i) {
        auto *cell = new CalendarDayCell(kind);
        if (kind == CalendarDayCell::Kind::compact)
            cell->setFixedHeight(kCompactRowHeight);
        else
            cell->setMinimumHeight(kCompactRowHeight);
        cell->setSizePolicy(
            QSizePolicy::Ignored, kind == CalendarDayCell::Kind::compact ? QSizePolicy::Fixed : QSizePolicy::Ignored);
        connect(cell, &QAbstractButton::clicked, this, [self, cell] {
            if (self && self->m_onDayTapped && cell->day().enabled)
                self->m_onDayTapped(cell->day().date);
        });
        grid->addWidget(cell, 1 + i / 7, i % 7);
        m_cells.append(cell);
    }
    m_keys = new ArrowGrid(QList<QAbstractButton *>(m_cells.cbegin(), m_cells.cend()), 7);
    if (kind == CalendarDayCell::Kind::month) {
        for (int week = 1; week <= kWeeks; ++week)
            grid->setRowStretch(week, 1);
    }
}

QDate CalendarGrid::firstShown(QDate day)
{
    const QDate first(day.year(), day.month(), 1);
    return first.addDays(-(first.dayOfWeek() % 7));
}

void CalendarGrid::showMonth(QDate month, QDate selected, const RemindersOf &reminders)
{
    const QDate today = QDate::currentDate();
    QDate date = firstShown(month);
    for (CalendarDayCell *cell : std::as_const(m_cells)) {
        CalendarDayCell::Day day;
        day.date = date;
        day.inMonth = date.month() == month.month();
        day.enabled = date >= TodoCalendarModel::firstDay() && date <= TodoCalendarModel::lastDay();
        day.selected = date == selected;
        day.today = date == today;
        day.reminders = reminders(date);
        cell->setDay(std::move(day));
        date = date.addDays(1);
    }
    CalendarDayCell *current = cell(selected);
    if (!current || !current->isEnabled())
        current = cell(today);
    for (qsizetype i = 0; (!current || !current->isEnabled()) && i < m_cells.size(); ++i) {
        if (m_cells.at(i)->day().inMonth && m_cells.at(i)->isEnabled())
            current = m_cells.at(i);
    }
    if (current && current->isEnabled())
        m_keys->setCurrent(current);
}

CalendarDayCell *CalendarGrid::cell(QDate date) const
{
    for (CalendarDayCell *cell : m_cells) {
        if (cell->day().date == date)
            return cell;
    }
    return nullptr;
}

#include "moc_calendar_grid.cpp"
