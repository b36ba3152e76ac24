#include "ui/dialog/date_picker_dialog.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/reader_states.h"
#include "ui/dialog/center_dialog.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/wheel_picker.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
QStringList twoDigits(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

// Qt's calendar paints weekends red and takes green arrows from the style;
// here it looks like the rest of the interface.
void matchTheInterface(QCalendarWidget *calendar)
{
    const QPalette palette = QApplication::palette();
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(palette.color(QPalette::Text));
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    const std::pair<const char *, const char *> arrows[] = {
        { "qt_calendar_prevmonth", ":/assets/images/icon_arrow_left.svg" },
        { "qt_calendar_nextmonth", ":/assets/images/icon_arrow_right.svg" },
    };
    for (const auto &[name, icon] : arrows) {
        if (auto *button = calendar->findChild<QToolButton *>(QLatin1String(name))) {
            button->setIcon(QIcon(svgIcon(QLatin1String(icon), QSize(16, 16), AppStyle::primary, 2.0)));
            button->setIconSize(QSize(16, 16));
        }
    }
}

// Qt tells a reader only of the grid when it takes the focus: the day the
// keys are on (the selected one) is told as the focus within it, as an
// arrow's move to another day is.
void tellCurrentDay(QAbstractItemView *days)
{
    const QModelIndex current = days->currentIndex();
    if (!QAccessible::isActive() || !days->hasFocus() || !current.isValid())
        return;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
    QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(days, QAccessible::Focus);
    event.setChild(grid->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

// Qt's calendar draws the days beyond its range like the others and only
// refuses them; here they read as days that cannot be chosen, greyed as the
// days of the months beside. The month on show and those around its grid.
void greyDaysOutOfRange(QCalendarWidget *calendar)
{
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    QTextCharFormat grey;
    grey.setForeground(QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
    for (QDate day = first.addDays(-7); day <= first.addDays(42); day = day.addDays(1)) {
        if (day < calendar->minimumDate() || day > calendar->maximumDate())
            calendar->setDateTextFormat(day, grey);
    }
}

// The day a cell of Qt's grid shows: its number, in the month on show or
// one beside it (the first week's high numbers, the last weeks' low ones).
// Invalid for the weekday row.
QDate dateAt(const QCalendarWidget *calendar, const QModelIndex &index)
{
    bool number = false;
    const int day = index.data(Qt::DisplayRole).toInt(&number);
    const int firstWeek = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    if (!number || day < 1 || index.row() < firstWeek)
        return {};
    const int week = index.row() - firstWeek;
    QDate month(calendar->yearShown(), calendar->monthShown(), 1);
    if (week == 0 && day > 7)
        month = month.addMonths(-1);
    else if (week >= 4 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

QModelIndex indexOf(const QCalendarWidget *calendar, const QAbstractItemView *days, QDate date)
{
    const QAbstractItemModel *model = days->model();
    for (int row = 0; date.isValid() && row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (dateAt(calendar, index) == date)
                return index;
        }
    }
    return {};
}

QCoro::Task<std::optional<QDateTime>> dateResult(ModalOverlay *dialog)
{
    const QVariant value = co_await ModalOverlay::wait(dialog);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toDateTime();
}
} // namespace

// The days as a reader meets them: each a button named by its date and
// weekday, the picked one saying so. Qt's cell says only the day of the
// month, under a column header of its index, and a reader reads a table's
// whole week as the keys go to another. A reader's press picks the day as a
// click does.
class DatePickerPanel::DayButtons final : public ItemButtons
{
public:
    DayButtons(QCalendarWidget *calendar, QAbstractItemView *days)
        : m_calendar(calendar)
        , m_days(days)
    {
    }

    std::optional<State> itemButton(const QModelIndex &index, int button) const override
    {
        const QDate date = button == kItem ? dateAt(m_calendar, index) : QDate();
        if (!date.isValid())
            return std::nullopt;
        static const QLocale chinese(QLocale::Chinese, QLocale::China);
        const QString name = chinese.toString(date, QStringLiteral("yyyy年M月d日 dddd"));
        const bool open = date >= m_calendar->minimumDate() && date <= m_calendar->maximumDate();
        return State { ReaderStates::chosenName(name, date == m_calendar->selectedDate()), m_days->visualRect(index),
            open };
    }
    bool isKeyOn(const QModelIndex &, int button) const override { return button == kItem; }
    void pressItemButton(const QModelIndex &index, int button) override
    {
        const std::optional<State> day = itemButton(index, button);
        if (day && day->enabled)
            m_calendar->setSelectedDate(dateAt(m_calendar, index));
    }

private:
    QCalendarWidget *m_calendar;
    QAbstractItemView *m_days;
};

std::pair<QDate, QDate> DatePickerPanel::range(const QDateTime &now, int yearInterval, bool lessThanCurrentTime)
{
    const QDate first(now.date().year() - yearInterval, 1, 1);
    const QDate last
        = lessThanCurrentTime ? now.addSecs(10 * 60).date() : QDate(now.date().year() + yearInterval, 1, 1);
    return { first, last };
}

DatePickerPanel::DatePickerPanel(const DatePickerOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_calendar(new QCalendarWidget)
    , m_selected(options.now.isValid() ? options.now : QDateTime::currentDateTime())
{
    const auto [first, last] = range(m_selected, options.yearInterval, options.lessThanCurrentTime);
    m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    m_calendar->setDateRange(first, last);
    if (options.selected.isValid() && options.selected >= first && options.selected <= last)
        m_selected = QDateTime(options.selected, QTime(0, 0));
    m_calendar->setSelectedDate(m_selected.date());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    matchTheInterface(m_calendar);
    greyDaysOutOfRange(m_calendar);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, m_calendar,
        [calendar = m_calendar] { greyDaysOutOfRange(calendar); });
    // Picking a day, by mouse or keys, makes it the answer at midnight; a
    // reader hears the day picked, and the one before no longer (Qt repaints
    // them without telling its model's change).
    if (auto *days = m_calendar->findChild<QAbstractItemView *>()) {
        m_dayButtons = std::make_unique<DayButtons>(m_calendar, days);
        ItemViewAccessible::install(days, this, m_dayButtons.get());
    }
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate before = m_selected.date();
        m_selected = QDateTime(m_calendar->selectedDate(), QTime(0, 0));
        auto *days = m_calendar->findChild<QAbstractItemView *>();
        if (!days || before == m_selected.date())
            return;
        for (const QDate day : { before, m_selected.date() }) {
            if (const QModelIndex index = indexOf(m_calendar, days, day); index.isValid())
                Q_EMIT days->model()->dataChanged(index, index);
        }
    });
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) {
        m_selected = QDateTime(day, QTime(0, 0));
        emit chosen();
    });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(m_calendar, 1);
    if (options.showDateAndTime) {
        m_hour = new WheelPicker(twoDigits(24), 40);
        m_hour->setObjectName(QStringLiteral("hourWheel"));
        m_hour->setFixedWidth(50);
        m_minute = new WheelPicker(twoDigits(60), 40);
        m_minute->setObjectName(QStringLiteral("minuteWheel"));
        m_minute->setFixedWidth(50);
        auto *colon = new QLabel(QStringLiteral(":"));
        AppStyle::setTextLook(colon, Qt::black, 13);
        row->addWidget(m_hour);
        row->addWidget(colon);
        row->addWidget(m_minute);
    }
}

DatePickerPanel::~DatePickerPanel() = default;

QDateTime DatePickerPanel::value() const
{
    if (!m_hour)
        return m_selected;
    return QDateTime(m_selected.date(), QTime(m_hour->currentIndex(), m_minute->currentIndex(), 0));
}

QCoro::Task<std::optional<QDateTime>> showCupertinoDatePicker(
    QWidget *host, const QString &name, const DatePickerOptions &options)
{
    auto *panel = new DatePickerPanel(options);
    auto *dialog = new CenterDialog(panel, host, name, [panel](CenterDialog *d) { d->finish(panel->value()); });
    QObject::connect(panel, &DatePickerPanel::chosen, dialog, [dialog, panel] { dialog->finish(panel->value()); });
    // The grid of days is read as the field it fills, as the dialog is.
    auto *days = panel->calendar()->findChild<QAbstractItemView *>();
    if (days)
        days->setAccessibleName(name.isEmpty() ? QStringLiteral("日期") : name);
    dialog->open();
    // The days, not the month's arrows, take the keys first.
    panel->calendar()->setFocus(Qt::PopupFocusReason);
    if (days)
        tellCurrentDay(days);
    return dateResult(dialog);
}

#include "moc_date_picker_dialog.cpp"
