#include "ui/pages/home/calendar_grid.h"

#include "ui/access/item_ring.h"
#include "ui/access/item_view_keys.h"
#include "ui/access/reader_states.h"
#include "ui/pages/home/home_view_data.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/widgets/app_style.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <utility>

// The 42 days on show, six rows of seven, the weekdays as the columns'
// headers. Within a month only a day that changes tells its change.
class CalendarDays final : public QAbstractTableModel
{
public:
    // showsChosen: the chosen day is marked, and a reader hears it chosen.
    CalendarDays(bool showsChosen, QObject *parent)
        : QAbstractTableModel(parent)
        , m_showsChosen(showsChosen)
    {
    }

    const QList<CalendarGrid::Day> &days() const { return m_days; }
    const CalendarGrid::Day &day(const QModelIndex &index) const { return m_days.at(index.row() * 7 + index.column()); }

    // Whether the days were made anew: the first shown, another month, or
    // more days changed than are told one by one (a month's reminders come
    // in). Each changed day is a name and a check told to a reader, and
    // Orca drops what comes with a hundred events at once (the month a
    // month button brought among it); a reset is one change, after which a
    // reader reads the days anew.
    bool setDays(QList<CalendarGrid::Day> days)
    {
        QList<int> changed;
        for (int i = 0; i < days.size() && i < m_days.size(); ++i) {
            if (m_days.at(i) != days.at(i))
                changed.append(i);
        }
        if (m_days.isEmpty() || m_days.first().date != days.first().date || changed.size() > kToldOneByOne) {
            beginResetModel();
            m_days = std::move(days);
            endResetModel();
            return true;
        }
        for (const int i : changed) {
            m_days[i] = std::move(days[i]);
            const QModelIndex at = index(i / 7, i % 7);
            Q_EMIT dataChanged(at, at);
        }
        return false;
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || m_days.isEmpty() ? 0 : CalendarGrid::kWeeks;
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 7; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return ReaderStates::chosenName(
                CalendarGrid::accessibleText(day(index)), m_showsChosen && day(index).selected);
        case Qt::CheckStateRole:
            // Enter or a click chooses a day: checked too, for readers that read it.
            return m_showsChosen ? QVariant(day(index).selected ? Qt::Checked : Qt::Unchecked) : QVariant();
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || !day(index).enabled)
            return Qt::ItemNeverHasChildren;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        // Sunday first: Qt counts Monday 1 … Sunday 7.
        static const QLocale chinese(QLocale::Chinese, QLocale::China);
        return chinese.dayName(section == 0 ? 7 : section, QLocale::ShortFormat);
    }

private:
    // A day chosen in place of another, today's mark moved: a few.
    static constexpr int kToldOneByOne = 7;
    bool m_showsChosen;
    // None until the first month is shown.
    QList<CalendarGrid::Day> m_days;
};

namespace calendar_grid {

const QColor kDot = AppStyle::starRed;

QColor todayGround()
{
    QColor ground = AppStyle::primary;
    ground.setAlpha(50);
    return ground;
}

QColor numberColour(const CalendarGrid::Day &day)
{
    return day.inMonth && day.enabled ? QColor(Qt::black) : AppStyle::secondaryText;
}

// The circle of the compact kind's number: the cell less 6 on each side.
QRectF compactCircle(const QRect &cell)
{
    const int side = std::max(0, std::min(cell.width(), cell.height()) - 12);
    return QRectF(
        QPointF(cell.x() + (cell.width() - side) / 2.0, cell.y() + (cell.height() - side) / 2.0), QSizeF(side, side));
}

void paintCompact(QPainter &painter, const QRect &cell, const CalendarGrid::Day &day)
{
    const QRectF circle = compactCircle(cell);
    QColor number = numberColour(day);
    if (day.selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppStyle::primary);
        painter.drawEllipse(circle);
        number = Qt::white;
    } else if (day.today) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(todayGround());
        painter.drawEllipse(circle);
        number = AppStyle::primary;
    }
    painter.setFont(AppStyle::font(13));
    painter.setPen(number);
    painter.drawText(circle, Qt::AlignCenter, QString::number(day.date.day()));
    if (!day.reminders.isEmpty()) {
        // One dot however many reminders; its top 6 above the circle's lower edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kDot);
        painter.drawEllipse(QRectF(cell.x() + cell.width() / 2.0 - 2, circle.bottom() - 6, 4, 4));
    }
}

void paintMonth(QPainter &painter, const QRect &cell, const CalendarGrid::Day &day, bool held)
{
    if (held)
        painter.fillRect(cell, AppStyle::splash);
    const QRectF circle(cell.x() + cell.width() / 2.0 - 13, cell.y(), 26, 26);
    QColor number = numberColour(day);
    if (day.today) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(todayGround());
        painter.drawEllipse(circle);
        number = AppStyle::primary;
    }
    painter.setFont(AppStyle::font(13));
    painter.setPen(number);
    painter.drawText(circle, Qt::AlignCenter, QString::number(day.date.day()));
    if (day.reminders.isEmpty())
        return;
    const QFont font = AppStyle::font(10);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const int lineHeight = std::max(metrics.height(), 6) + 2;
    const int left = cell.x() + 4;
    const int textLeft = left + 6 + 4;
    int top = cell.y() + 32;
    // Lines that do not fit whole are left out: half a tag reads as a slip.
    for (const TodoInfo &reminder : day.reminders) {
        if (top + lineHeight > cell.bottom() + 1)
            break;
        painter.setPen(Qt::NoPen);
        painter.setBrush(getTodoTypeColor(reminder.type));
        painter.drawEllipse(QRectF(left, top + (lineHeight - 6) / 2.0, 6, 6));
        painter.setPen(AppStyle::secondaryText);
        const int width = cell.right() + 1 - textLeft;
        const QString label = metrics.elidedText(getTodoTypeDesc(reminder.type), Qt::ElideRight, width - 2);
        painter.drawText(QRect(textLeft, top, width, lineHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
        top += lineHeight;
    }
}

class DayDelegate final : public QStyledItemDelegate
{
public:
    explicit DayDelegate(CalendarGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const CalendarGrid::Day &day = m_grid->dayAt(index.row() * 7 + index.column());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_grid->kind() == CalendarGrid::Kind::compact)
            paintCompact(*painter, option.rect, day);
        else
            paintMonth(*painter, option.rect, day, m_grid->pressed() == index);
        // The keys' day, once a key moved or chose it.
        if (m_grid->rings(index)) {
            painter->setPen(QPen(AppStyle::primary, 2));
            painter->setBrush(Qt::NoBrush);
            if (m_grid->kind() == CalendarGrid::Kind::compact)
                painter->drawEllipse(compactCircle(option.rect).adjusted(-2, -2, 2, 2));
            else
                painter->drawRoundedRect(
                    QRectF(ItemRing::clearOfViewRing(m_grid, option.rect)).adjusted(1, 1, -1, -1), 4, 4);
        }
        painter->restore();
    }

private:
    CalendarGrid *m_grid;
};

// The weekday row, in the secondary text's look.
class WeekdayHeader final : public QHeaderView
{
public:
    WeekdayHeader()
        : QHeaderView(Qt::Horizontal)
    {
        setSectionResizeMode(QHeaderView::Stretch);
        setSectionsClickable(false);
        setHighlightSections(false);
        setFixedHeight(CalendarGrid::kWeekdayRowHeight);
        // On the card, as the days are (a header fills with the button colour).
        viewport()->setAutoFillBackground(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        painter->save();
        painter->setFont(AppStyle::font(13));
        painter->setPen(AppStyle::secondaryText);
        painter->drawText(rect, Qt::AlignCenter, model()->headerData(section, Qt::Horizontal).toString());
        painter->restore();
    }
};

} // namespace calendar_grid

bool CalendarGrid::Day::operator==(const Day &other) const
{
    if (date != other.date || inMonth != other.inMonth || enabled != other.enabled || selected != other.selected
        || today != other.today || reminders.size() != other.reminders.size())
        return false;
    for (qsizetype i = 0; i < reminders.size(); ++i) {
        if (reminders.at(i).type != other.reminders.at(i).type || reminders.at(i).count != other.reminders.at(i).count)
            return false;
    }
    return true;
}

QString CalendarGrid::accessibleText(const Day &day)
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

CalendarGrid::CalendarGrid(Kind kind, QWidget *parent)
    : QTableView(parent)
    , m_kind(kind)
    , m_days(new CalendarDays(kind == Kind::compact, this))
    , m_keys(ItemViewKeys::of(this))
{
    setHorizontalHeader(new calendar_grid::WeekdayHeader);
    verticalHeader()->hide();
    setModel(m_days);
    setItemDelegate(new calendar_grid::DayDelegate(this));
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click chooses a day and leaves the keys where they were.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The card behind shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    const int weeks = kWeeks * kCompactRowHeight;
    if (kind == Kind::compact) {
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(kCompactRowHeight);
        setFixedHeight(kWeekdayRowHeight + weeks);
    } else {
        verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        setMinimumHeight(kWeekdayRowHeight + weeks);
    }
    ItemViewAccessible::install(this, this, this);
}

QDate CalendarGrid::firstShown(QDate day)
{
    const QDate first(day.year(), day.month(), 1);
    return first.addDays(-(first.dayOfWeek() % 7));
}

void CalendarGrid::showMonth(QDate month, QDate selected, const RemindersOf &reminders)
{
    const QDate today = QDate::currentDate();
    QList<Day> days;
    days.reserve(kDays);
    QDate date = firstShown(month);
    for (int i = 0; i < kDays; ++i, date = date.addDays(1)) {
        Day day;
        day.date = date;
        day.inMonth = date.month() == month.month();
        day.enabled = date >= TodoCalendarModel::firstDay() && date <= TodoCalendarModel::lastDay();
        day.selected = date == selected;
        day.today = date == today;
        day.reminders = reminders(date);
        days.append(std::move(day));
    }
    const bool madeAnew = m_days->setDays(std::move(days));
    const QString name = month.toString(QStringLiteral("yyyy年M月"));
    if (accessibleName() != name)
        setAccessibleName(name);

    const auto usable = [this](QDate at) {
        const Day *shown = day(at);
        return shown && shown->enabled;
    };
    QDate current = usable(selected) ? selected : usable(today) ? today : QDate();
    for (int i = 0; !current.isValid() && i < kDays; ++i) {
        if (dayAt(i).inMonth && dayAt(i).enabled)
            current = dayAt(i).date;
    }
    if (!current.isValid() || current == currentDay())
        return;
    const auto setCurrent
        = [this, &current] { selectionModel()->setCurrentIndex(indexOf(current), QItemSelectionModel::NoUpdate); };
    // Days made anew with the keys on them are told once the view is done
    // with the reset (ItemViewKeys), not twice.
    if (madeAnew)
        m_keys->quietly(setCurrent);
    else
        setCurrent();
}

const CalendarGrid::Day &CalendarGrid::dayAt(int i) const
{
    return m_days->days().at(i);
}

const CalendarGrid::Day *CalendarGrid::day(QDate date) const
{
    const QModelIndex index = indexOf(date);
    return index.isValid() ? &m_days->day(index) : nullptr;
}

QModelIndex CalendarGrid::indexOf(QDate date) const
{
    const QList<Day> &days = m_days->days();
    if (days.isEmpty() || !date.isValid() || !days.first().date.isValid())
        return {};
    const qint64 i = days.first().date.daysTo(date);
    return i >= 0 && i < kDays ? m_days->index(int(i) / 7, int(i) % 7) : QModelIndex();
}

QDate CalendarGrid::currentDay() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_days->day(current).date : QDate();
}

QModelIndex CalendarGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return current;
    const int from = current.row() * 7 + current.column();
    // ← → step one day, ↑ ↓ a week, over days that are disabled; Home and
    // End go to the first and the last day that is not.
    int step = 0;
    int start = from;
    switch (action) {
    case MoveLeft:
        step = -1;
        break;
    case MoveRight:
        step = 1;
        break;
    case MoveUp:
        step = -7;
        break;
    case MoveDown:
        step = 7;
        break;
    case MoveHome:
        step = 1;
        start = -1;
        break;
    case MoveEnd:
        step = -1;
        start = kDays;
        break;
    default:
        return current;
    }
    for (int i = start + step; i >= 0 && i < kDays; i += step) {
        if (dayAt(i).enabled)
            return m_days->index(i / 7, i % 7);
    }
    return current;
}

bool CalendarGrid::rings(const QModelIndex &index) const
{
    return m_keys->rings(index);
}

void CalendarGrid::keyPressEvent(QKeyEvent *event)
{
    m_keys->keyPressed(event);
    const int key = event->key();
    const bool choose = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (choose && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!event->isAutoRepeat())
            tap(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

void CalendarGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    m_pressed = event->button() == Qt::LeftButton && (at.flags() & Qt::ItemIsEnabled) ? at : QModelIndex();
    update(m_pressed);
    QTableView::mousePressEvent(event);
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
    update(pressed);
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed.isValid() && indexAt(event->position().toPoint()) == pressed)
        tap(pressed);
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click chooses nothing more.
    QTableView::mouseDoubleClickEvent(event);
    m_pressed = QPersistentModelIndex();
}

void CalendarGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt tells the new current day also while the keys are elsewhere (a
    // month shown): the keys tell it where they are told.
    QAbstractItemView::currentChanged(current, previous);
    m_keys->tellMove();
}

void CalendarGrid::tap(const QModelIndex &index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    // A day chosen where the keys already are: Orca speaks no change of its
    // name, and no move tells it.
    const bool keysOn = hasFocus() && index == currentIndex() && !m_days->day(index).selected;
    const QDate date = m_days->day(index).date;
    if (index != currentIndex())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (m_onDayTapped)
        m_onDayTapped(date);
    if (const Day *chosen = keysOn ? day(date) : nullptr; chosen && chosen->selected)
        ReaderStates::tellChosen(this, accessibleText(*chosen));
}

std::optional<ItemButtons::State> CalendarGrid::itemButton(const QModelIndex &index, int button) const
{
    if (button != kItem || !index.isValid() || index.model() != m_days)
        return std::nullopt;
    return ItemButtons::State { QString(), visualRect(index), bool(index.flags() & Qt::ItemIsEnabled) };
}

void CalendarGrid::pressItemButton(const QModelIndex &index, int button)
{
    if (button == kItem)
        tap(index);
}

#include "moc_calendar_grid.cpp"
