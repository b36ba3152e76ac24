/*
 * Lists one month's case-index entries as painted cards, under a year box and a strip of twelve
 * months that pick the month. m_selectedYear and m_selectedMonth are the shared state: the model
 * reads them through callbacks, chooseYear() and chooseMonth() change them and then start
 * initData(), and addEntry() builds its blank entry from them. addEntry() and editEntry() open a
 * CaseIndexEditPage panel and wait for it to close before they refresh the list. The clock passed
 * in supplies today's date for the first selection, the year choices and the test whether a month
 * still takes entries.
 */
#include "ui/pages/mine/case_index/case_index_register_page.h"

#include "ui/access/arrow_grid.h"
#include "ui/access/press_action.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/view_model/case_index_register_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kIndexGround = QColor::fromRgba(0xFFF5F5F5);
const QString kEditorTitle = QStringLiteral("立案指标登记");
constexpr int kStripScrollMs = 300;

// One month of the strip: the selected one in an accent circle.
class MonthItem final : public QAbstractButton
{
public:
    MonthItem(int month, QWidget *parent)
        : QAbstractButton(parent)
        , m_month(month)
    {
        setFixedSize(CaseIndexRegisterPage::kMonthItemWidth, 40);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        PressAction::markChosen(this);
        setText(QStringLiteral("%1月").arg(month));
    }

    void setSelected(bool selected)
    {
        // setChecked() does not emit clicked, so selecting a month from code does not run
        // chooseMonth() again.
        setChecked(selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A circle 34 across around the item's centre, hence the 17 taken off both ways.
        const QRectF circle(width() / 2.0 - 17, height() / 2.0 - 17, 34, 34);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppStyle::primary);
            p.drawEllipse(circle);
        }
        p.setFont(AppStyle::font(13));
        p.setPen(isChecked() ? QColor(Qt::white) : AppStyle::secondaryText);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

    // A click must not flip the check itself: chooseMonth() returns early for the month already
    // selected, which would then be left unchecked. The state changes through setSelected()
    // instead.
    void nextCheckState() override { }

private:
    int m_month;
};

// The label starts without a parent; the layout it is added to gives it one, which then owns it.
QLabel *textLabel(const QString &text, const QColor &color, qreal size, bool bold = false)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, size, bold);
    return label;
}

} // namespace

namespace case_index_register_page {

// A card's lines: the title's, a figure's label and its value (1.3 times
// their type sizes), and the room between things on a line.
constexpr int kTitleHeight = 20;
// 12 × 1.3 = 15.6 becomes 16 here, and 15 × 1.3 = 19.5 becomes 20 for titles and values. These
// follow the sizes paintCard() draws with, so change them together.
constexpr int kLabelHeight = 16;
constexpr int kValueHeight = 20;
constexpr int kGap = 6;

} // namespace case_index_register_page

// An empty clock falls back to the current date. The first year and month are read from m_clock,
// so it has to be initialised before them, which follows the order the members are declared in.
CaseIndexRegisterPage::CaseIndexRegisterPage(Clock clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDate::currentDate(); }))
    , m_model(nullptr)
    , m_selectedYear(m_clock().year())
    , m_selectedMonth(m_clock().month())
{
    setObjectName(QStringLiteral("CaseIndexRegisterPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kIndexGround));
    LivePage<CaseIndexRegisterPage> self(this);
    // The model gets getters, not values, so the selected year and month have to be changed before
    // a load is started. Once the page is gone they give 0.
    m_model = new CaseIndexRegisterModel(
        [self] { return self ? self->m_selectedYear : 0; }, [self] { return self ? self->m_selectedMonth : 0; }, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *addContent = new QWidget;
    auto *addRow = new QHBoxLayout(addContent);
    addRow->setContentsMargins(16, 12, 16, 12);
    addRow->setSpacing(8);
    auto *icon = new QLabel(addContent);
    icon->setPixmap(
        svgIcon(QStringLiteral(":/assets/images/icon_add_btn.svg"), QSize(20, 20), std::nullopt, devicePixelRatioF()));
    addRow->addWidget(icon);
    addRow->addWidget(textLabel(kEditorTitle, Qt::black, 14));
    addRow->addStretch(1);
    m_add = new RippleWidget(addContent, this);
    m_add->setObjectName(QStringLiteral("addEntry"));
    m_add->setText(kEditorTitle);
    m_add->setBackgroundColor(Qt::white);
    // Checked at each tap, so it looks the same whether or not it acts.
    m_add->setOnTapTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->addEntry();
    });
    column->addWidget(m_add);

    auto *chooser = new QWidget(this);
    chooser->setAutoFillBackground(true);
    chooser->setPalette(QPalette(Qt::white));
    auto *chooserRow = new QHBoxLayout(chooser);
    chooserRow->setContentsMargins(16, 4, 0, 4);
    chooserRow->setSpacing(8);
    auto *yearContent = new QWidget;
    auto *yearRow = new QHBoxLayout(yearContent);
    yearRow->setContentsMargins(10, 4, 10, 4);
    yearRow->setSpacing(4);
    m_yearText = textLabel(QString(), Qt::black, 14);
    yearRow->addWidget(m_yearText);
    auto *chevron = new QLabel(yearContent);
    chevron->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_down.svg"), QSize(12, 12),
        AppStyle::secondaryText, devicePixelRatioF()));
    yearRow->addWidget(chevron);
    m_yearBox = new RippleWidget(yearContent, chooser);
    m_yearBox->setObjectName(QStringLiteral("yearBox"));
    m_yearBox->setBackgroundColor(AppStyle::selectedGround);
    m_yearBox->setCornerRadius(4);
    m_yearBox->setOnTapTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->chooseYear();
    });
    chooserRow->addWidget(m_yearBox);
    m_strip = new QScrollArea(chooser);
    m_strip->setObjectName(QStringLiteral("monthStrip"));
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setFixedHeight(44);
    // The filter sits on the viewport, not the scroll area, because the viewport's width is what
    // decides which months are visible.
    m_strip->viewport()->installEventFilter(this);
    // Needs m_strip, which takes the row of months, and m_selectedMonth, which marks the first
    // choice.
    buildMonthStrip();
    chooserRow->addWidget(m_strip, 1);
    column->addWidget(chooser);
    updateYearBox();

    m_list = new RefreshListView(this);
    m_list->listView()->setAccessibleName(QStringLiteral("立案指标"));
    m_list->setObjectName(QStringLiteral("caseIndexList"));
    // A card reads as its texts, and whether it opens.
    m_model->setItemText([](const CaseIndexInfo &entry) { return cardText(entry); });
    CardDelegate::Options grid;
    grid.tileWidth = kCardWidth;
    grid.spacing = kCardSpacing;
    // One kCardSpacing comes off for each side before the height is worked out, so cardHeight()
    // gets the width without those margins.
    grid.cardHeightAt = [](int width, int columns) { return cardHeight(width - 2 * kCardSpacing, columns); };
    grid.paint = [this](QPainter &painter, const QRect &card, int item) { paintCard(painter, card, item); };
    // Only an editable card reacts, with its splash.
    grid.tappable = [self](int item) {
        return self && item >= 0 && item < self->m_model->list().size() && self->m_model->list().at(item).editable;
    };
    grid.onTap = [self](int item) -> QCoro::Task<void> {
        if (self)
            co_await self->editEntry(item);
    };
    m_grid = new CardDelegate(m_list, m_model, grid);
    RefreshListStates states;
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::first));
    };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
    startDetached(m_model->initData());
}

CaseIndexRegisterPage::~CaseIndexRegisterPage()
{
    // Runs while the model, a child of this page, still exists; the base destructor deletes it
    // later.
    m_model->dispose();
}

// Runs from next year down to nine years back, newest first: 11 entries, so for 2024 the list is
// 2025 to 2015.
QStringList CaseIndexRegisterPage::yearChoices(const QDate &today)
{
    QStringList years;
    for (int year = today.year() + 1; year >= today.year() - 9; --year)
        years.append(QString::number(year));
    return years;
}

// Compares year and month and ignores the day. With today in May 2024, April 2024 is refused,
// while May 2024 and January 2025 are accepted.
bool CaseIndexRegisterPage::canAdd(int year, int month, const QDate &today)
{
    return year > today.year() || (year == today.year() && month >= today.month());
}

int CaseIndexRegisterPage::columnsFor(int width)
{
    return adaptiveColumnCount(width, kCardWidth);
}

// The first dash is written even if the province or the city is missing, but a missing county adds
// neither dash nor text.
QString CaseIndexRegisterPage::cardTitle(const CaseIndexInfo &entry)
{
    QString title = entry.province.value_or(QString()) + QLatin1Char('-') + entry.city.value_or(QString());
    if (entry.county)
        title += QLatin1Char('-') + *entry.county;
    return title;
}

// Scroll value that puts the month's centre at half the window's width, or nothing when that is
// not past the start. If items were 50 wide in a window of 400, month 6 would give 300 - 25 - 200
// = 75, while month 3 gives 150 - 25 - 200 = -75 and so no target.
std::optional<int> CaseIndexRegisterPage::stripTarget(int month, int windowWidth)
{
    const int target = month * kMonthItemWidth - kMonthItemWidth / 2 - windowWidth / 2;
    if (target > 0)
        return target;
    return std::nullopt;
}

// Months count from 1 and the list from 0. A month outside 1 to 12 gives a null pointer.
QWidget *CaseIndexRegisterPage::monthItem(int month) const
{
    return m_months.value(month - 1);
}

void CaseIndexRegisterPage::buildMonthStrip()
{
    auto *content = new QWidget;
    m_monthRow = new QHBoxLayout(content);
    m_monthRow->setContentsMargins(0, 0, 0, 0);
    m_monthRow->setSpacing(0);
    for (int month = 1; month <= 12; ++month) {
        auto *item = new MonthItem(month, content);
        item->setSelected(month == m_selectedMonth);
        connect(item, &QAbstractButton::clicked, this, [this, month] { chooseMonth(month); });
        m_monthRow->addWidget(item);
        m_months.append(item);
    }
    m_monthRow->addStretch(1);
    // The months are one Tab stop, the chosen one; ← → go between them.
    QList<QAbstractButton *> months;
    // m_months holds plain QWidget pointers, but the loop above fills it with MonthItem objects,
    // so the downcast holds. Anything else added to m_months would break it, here and in
    // chooseMonth().
    for (QWidget *month : std::as_const(m_months))
        months << static_cast<QAbstractButton *>(month);
    m_monthKeys = new ArrowGrid(months, int(months.size()));
    m_monthKeys->setCurrent(months.value(m_selectedMonth - 1));
    m_strip->setWidget(content);
    // Not resizable, so the content keeps its own width and can be wider than the viewport, which
    // is what gives the strip something to scroll. The content therefore has to be sized
    // explicitly.
    m_strip->setWidgetResizable(false);
    content->adjustSize();
}

// The year goes to the visible label and, with a prefix, to the box's own text. Call it after each
// change of m_selectedYear, or the two keep the old year.
void CaseIndexRegisterPage::updateYearBox()
{
    m_yearText->setText(QString::number(m_selectedYear) + QStringLiteral("年"));
    m_yearBox->setText(QStringLiteral("年份 ") + m_yearText->text());
}

QCoro::Task<void> CaseIndexRegisterPage::chooseYear()
{
    LivePage<CaseIndexRegisterPage> self(this);
    // Kept across the wait, so the index that comes back is looked up in the same list the sheet
    // showed, even if the year turns meanwhile.
    const QStringList years = yearChoices(m_clock());
    const std::optional<int> chosen
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("年份"), years);
    if (!self || !chosen)
        co_return;
    const int year = years.value(*chosen).toInt();
    // Choosing the year already selected loads nothing.
    if (year == m_selectedYear)
        co_return;
    // Set before the load starts, since the model asks for the year through its callback.
    m_selectedYear = year;
    updateYearBox();
    startDetached(m_model->initData());
}

// Moves the selection, the keyboard stop and the strip to the month before loading its entries.
// The month already selected changes nothing and does not reload.
void CaseIndexRegisterPage::chooseMonth(int month)
{
    if (month == m_selectedMonth)
        return;
    m_selectedMonth = month;
    for (int i = 0; i < m_months.size(); ++i)
        static_cast<MonthItem *>(m_months.at(i))->setSelected(i + 1 == month);
    m_monthKeys->setCurrent(static_cast<QAbstractButton *>(m_months.value(month - 1)));
    scrollToMonth(true);
    startDetached(m_model->initData());
}

// Limits a scroll value so that the chosen month is wholly visible. If items were 50 wide in a
// viewport of 200, month 6 would start at 250 and allow 100 to 250: 75 becomes 100, 300 becomes
// 250 and 150 stays. In a viewport narrower than one item the month's left edge wins.
int CaseIndexRegisterPage::monthInView(int value) const
{
    const int left = (m_selectedMonth - 1) * kMonthItemWidth;
    const int lowest = left + kMonthItemWidth - m_strip->viewport()->width();
    return qMax(qMin(value, left), qMin(lowest, left));
}

bool CaseIndexRegisterPage::eventFilter(QObject *watched, QEvent *event)
{
    // Laid out (or resized) narrower: the chosen month is kept in view.
    if (m_strip && watched == m_strip->viewport() && event->type() == QEvent::Resize)
        m_strip->horizontalScrollBar()->setValue(monthInView(m_strip->horizontalScrollBar()->value()));
    // The resize is observed, not consumed, so the viewport still gets it.
    return QWidget::eventFilter(watched, event);
}

void CaseIndexRegisterPage::scrollToMonth(bool animated)
{
    QWidget *top = window();
    // Centres on the whole window's width, not the strip's; monthInView() below then corrects the
    // value for the narrower strip.
    const std::optional<int> target = stripTarget(m_selectedMonth, top ? top->width() : width());
    // An early month has no centring target, so the strip moves just as far as it must to show it,
    // and does so without a slide even when animated is true.
    if (!target) {
        m_strip->horizontalScrollBar()->setValue(monthInView(m_strip->horizontalScrollBar()->value()));
        return;
    }
    QScrollBar *bar = m_strip->horizontalScrollBar();
    // The strip is narrower than the window: the chosen month stays in it.
    const int value = monthInView(*target);
    if (!animated) {
        bar->setValue(value);
        return;
    }
    // With no start value set, the slide begins at the bar's current position. It deletes itself
    // when it stops, so the pointer must not be kept.
    auto *slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(kStripScrollMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(value);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<void> CaseIndexRegisterPage::addEntry()
{
    // Evaluated at each tap on the local clock: past months take no new entries.
    if (!canAdd(m_selectedYear, m_selectedMonth, m_clock()))
        co_return;
    LivePage<CaseIndexRegisterPage> self(this);
    // The blank entry carries the selected year and month, which submit() in the editor sends back
    // unchanged.
    auto *editor = new CaseIndexEditPage(CaseIndexInfo::create(m_selectedYear, m_selectedMonth));
    // The panel's result is dropped: the list refreshes after adding however the panel was closed,
    // unlike in editEntry().
    static_cast<void>(co_await MinePanels::open(this, editor, kEditorTitle, DialogHelper::defaultWidthFlex));
    if (self)
        startDetached(m_model->refresh(Reload::pull));
}

QCoro::Task<void> CaseIndexRegisterPage::editEntry(int index)
{
    // Checked again here although the grid tests the same before a tap, because this method can
    // also be called with an index of its own and the list may have changed since.
    if (index < 0 || index >= m_model->list().size() || !m_model->list().at(index).editable)
        co_return;
    LivePage<CaseIndexRegisterPage> self(this);
    // The editor takes the entry by value, so a reload while the panel is open does not change
    // what is being edited.
    auto *editor = new CaseIndexEditPage(m_model->list().at(index));
    const QVariant result = co_await MinePanels::open(this, editor, kEditorTitle, DialogHelper::defaultWidthFlex);
    // A panel closed without saving leaves a result that reads as false, so the list is not loaded
    // again.
    if (self && result.toBool())
        startDetached(m_model->refresh(Reload::pull));
}

// The card's width divided by a ratio that takes off one spacing whatever the column count. With
// two columns both widths match and the height is exactly kCardRatioHeight; one column comes out a
// little taller, three or more a little lower. With a spacing of 20 and a ratio height of 136,
// width 420 in one column gives 420 / (400 / 136) = 142.8, so 143. columns has to be at least 1,
// as both steps divide by it.
int CaseIndexRegisterPage::cardHeight(int width, int columns)
{
    // The cards' width-to-height ratio is ((width - 20) / columns) / 136.
    const qreal cardWidth = qreal(width - (columns - 1) * kCardSpacing) / columns;
    // At least 1 before the division, so a width no larger than the spacing cannot make the ratio
    // zero or negative.
    const qreal ratio = qMax<qreal>(1, qreal(width - kCardSpacing) / columns) / kCardRatioHeight;
    return qMax(1, qRound(cardWidth / ratio));
}

QString CaseIndexRegisterPage::cardText(const CaseIndexInfo &entry)
{
    // The last two values go in through one arg() call, which fills %3 and %4 in a single pass, so
    // a percent sign with a digit inside createTime is not taken for a placeholder.
    return cardTitle(entry)
        + QStringLiteral("，登记件数 %1，已使用 %2，申报时间 %3，%4")
              .arg(entry.reportNum)
              .arg(entry.assignedNum)
              .arg(entry.createTime.value_or(QString()),
                  entry.editable ? QStringLiteral("可编辑") : QStringLiteral("不可编辑"));
}

// Places the strip at the first show, as the scroll target depends on the window's width. Later
// shows keep the position the user left.
void CaseIndexRegisterPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    scrollToMonth(false);
}

void CaseIndexRegisterPage::paintCard(QPainter &painter, const QRect &card, int item) const
{
    using namespace case_index_register_page;
    // No bounds check here: item has to be a valid index into the model's current list.
    const CaseIndexInfo &entry = m_model->list().at(item);
    const QRect inner = card.adjusted(16, 12, -16, -12);
    // The title row: the area in bold, "编辑" and a chevron at the right.
    const QRect chevron(inner.right() - 11, inner.top() + (kTitleHeight - 12) / 2, 12, 12);
    const int editWidth = CardDelegate::lineWidth(QStringLiteral("编辑"), 13);
    const QRect edit(chevron.left() - kGap - editWidth, inner.top(), editWidth, kTitleHeight);
    // The title gets what the right-hand parts leave, so chevron and edit have to be placed first.
    CardDelegate::drawLine(painter, QRect(inner.left(), inner.top(), edit.left() - kGap - inner.left(), kTitleHeight),
        cardTitle(entry), Qt::black, 15, true);
    CardDelegate::drawLine(painter, edit, QStringLiteral("编辑"), AppStyle::secondaryText, 13);
    painter.drawPixmap(chevron,
        svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), chevron.size(), AppStyle::secondaryText,
            painter.device()->devicePixelRatioF()));
    // The rule lies 10 below the title line and the figures start 10 below the rule, 20 + 10 + 1 +
    // 10 = 41 from the inner top.
    int y = inner.top() + kTitleHeight + 10;
    painter.fillRect(QRect(inner.left(), y, inner.width(), 1), AppStyle::rule);
    y += 1 + 10;
    // Three figures, each label over its value: the first two share the
    // width the third, as wide as it needs, leaves.
    const QString time = entry.createTime.value_or(QString());
    // As wide as the longer of label and time, but not wider than the card's inside; at that limit
    // nothing is left for the other two figures.
    const int timeWidth = std::min(inner.width(),
        std::max(CardDelegate::lineWidth(QStringLiteral("申报时间"), 12), CardDelegate::lineWidth(time, 15)));
    // For an inner width of 300 and a time of 120, each gets (300 - 120 - 12) / 2 = 84. They start
    // at 0 and 90, and the time at 180, one gap after the second ends.
    const int shared = std::max(0, (inner.width() - timeWidth - 2 * kGap) / 2);
    const auto figure = [&painter, y](int left, int width, const QString &label, const QString &value) {
        CardDelegate::drawLine(painter, QRect(left, y, width, kLabelHeight), label, AppStyle::secondaryText, 12);
        CardDelegate::drawLine(painter, QRect(left, y + kLabelHeight + 4, width, kValueHeight), value, Qt::black, 15);
    };
    figure(inner.left(), shared, QStringLiteral("登记件数"), QString::number(entry.reportNum));
    figure(inner.left() + shared + kGap, shared, QStringLiteral("已使用"), QString::number(entry.assignedNum));
    // Placed from the right edge, so a pixel lost in halving the shared width widens the gap
    // before it instead of shifting it.
    figure(inner.right() + 1 - timeWidth, timeWidth, QStringLiteral("申报时间"), time);
}

#include "moc_case_index_register_page.cpp"
