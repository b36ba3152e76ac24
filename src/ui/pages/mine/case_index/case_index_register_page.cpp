#include "ui/pages/mine/case_index/case_index_register_page.h"

#include "ui/dialog/action_sheets.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/view_model/case_index_register_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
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
        setText(QStringLiteral("%1月").arg(month));
    }

    void setSelected(bool selected)
    {
        setChecked(selected);
        setAccessibleName(text() + (selected ? QStringLiteral("，已选中") : QString()));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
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

    void nextCheckState() override { }

private:
    int m_month;
};

QLabel *textLabel(const QString &text, const QColor &color, qreal size, bool bold = false)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, size, bold);
    return label;
}

} // namespace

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
    QPointer<CaseIndexRegisterPage> self(this);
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
    buildMonthStrip();
    chooserRow->addWidget(m_strip, 1);
    column->addWidget(chooser);
    updateYearBox();

    m_list = new RefreshListView(this);
    m_list->listView()->setAccessibleName(QStringLiteral("立案指标"));
    m_list->setObjectName(QStringLiteral("caseIndexList"));
    RefreshListView::RowWidgets rows;
    rows.create = [this](int row) { return buildGridRow(row); };
    rows.height = [this](int, int width) { return cardHeight(width) + kCardSpacing; };
    rows.text = [this](int row) { return rowText(row); };
    m_list->setRows(rows);
    RefreshListStates states;
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::first));
    };
    // A row of the list is a row of the grid.
    states.rows = [self](int entries) { return self ? (entries + self->m_columns - 1) / self->m_columns : entries; };
    bindRefreshList(m_list, m_model, states);
    auto *listHost = new QVBoxLayout;
    listHost->setContentsMargins(kCardSpacing, kCardSpacing, kCardSpacing, 0);
    listHost->addWidget(m_list);
    column->addLayout(listHost, 1);
    startDetached(m_model->initData());
}

CaseIndexRegisterPage::~CaseIndexRegisterPage()
{
    m_model->dispose();
}

QStringList CaseIndexRegisterPage::yearChoices(const QDate &today)
{
    QStringList years;
    for (int year = today.year() + 1; year >= today.year() - 9; --year)
        years.append(QString::number(year));
    return years;
}

bool CaseIndexRegisterPage::canAdd(int year, int month, const QDate &today)
{
    return year > today.year() || (year == today.year() && month >= today.month());
}

int CaseIndexRegisterPage::columnsFor(int width)
{
    return adaptiveColumnCount(width, kCardWidth);
}

QString CaseIndexRegisterPage::cardTitle(const CaseIndexInfo &entry)
{
    QString title = entry.province.value_or(QString()) + QLatin1Char('-') + entry.city.value_or(QString());
    if (entry.county)
        title += QLatin1Char('-') + *entry.county;
    return title;
}

std::optional<int> CaseIndexRegisterPage::stripTarget(int month, int windowWidth)
{
    const int target = month * kMonthItemWidth - kMonthItemWidth / 2 - windowWidth / 2;
    if (target > 0)
        return target;
    return std::nullopt;
}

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
    m_strip->setWidget(content);
    m_strip->setWidgetResizable(false);
    content->adjustSize();
}

void CaseIndexRegisterPage::updateYearBox()
{
    m_yearText->setText(QString::number(m_selectedYear) + QStringLiteral("年"));
    m_yearBox->setText(QStringLiteral("年份 ") + m_yearText->text());
}

QCoro::Task<void> CaseIndexRegisterPage::chooseYear()
{
    QPointer<CaseIndexRegisterPage> self(this);
    const QStringList years = yearChoices(m_clock());
    const std::optional<int> chosen = co_await showCupertinoActionSheets(MinePanels::host(this), years);
    if (!self || !chosen)
        co_return;
    const int year = years.value(*chosen).toInt();
    if (year == m_selectedYear)
        co_return;
    m_selectedYear = year;
    updateYearBox();
    startDetached(m_model->initData());
}

void CaseIndexRegisterPage::chooseMonth(int month)
{
    if (month == m_selectedMonth)
        return;
    m_selectedMonth = month;
    for (int i = 0; i < m_months.size(); ++i)
        static_cast<MonthItem *>(m_months.at(i))->setSelected(i + 1 == month);
    scrollToMonth(true);
    startDetached(m_model->initData());
}

void CaseIndexRegisterPage::scrollToMonth(bool animated)
{
    QWidget *top = window();
    const std::optional<int> target = stripTarget(m_selectedMonth, top ? top->width() : width());
    if (!target)
        return;
    QScrollBar *bar = m_strip->horizontalScrollBar();
    if (!animated) {
        bar->setValue(*target);
        return;
    }
    auto *slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(kStripScrollMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(*target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<void> CaseIndexRegisterPage::addEntry()
{
    // Evaluated at each tap on the local clock: past months take no new entries.
    if (!canAdd(m_selectedYear, m_selectedMonth, m_clock()))
        co_return;
    QPointer<CaseIndexRegisterPage> self(this);
    auto *editor = new CaseIndexEditPage(CaseIndexInfo::create(m_selectedYear, m_selectedMonth));
    static_cast<void>(co_await MinePanels::open(this, editor, kEditorTitle, DialogHelper::defaultWidthFlex));
    if (self)
        startDetached(m_model->refresh(Reload::pull));
}

QCoro::Task<void> CaseIndexRegisterPage::editEntry(int index)
{
    if (index < 0 || index >= m_model->list().size() || !m_model->list().at(index).editable)
        co_return;
    QPointer<CaseIndexRegisterPage> self(this);
    auto *editor = new CaseIndexEditPage(m_model->list().at(index));
    const QVariant result = co_await MinePanels::open(this, editor, kEditorTitle, DialogHelper::defaultWidthFlex);
    if (self && result.toBool())
        startDetached(m_model->refresh(Reload::pull));
}

void CaseIndexRegisterPage::relayoutGrid()
{
    const int columns = columnsFor(m_list->width());
    if (columns == m_columns)
        return;
    m_columns = columns;
    m_list->resetRows(int((m_model->list().size() + columns - 1) / columns));
}

int CaseIndexRegisterPage::cardHeight(int width) const
{
    // The cards' width-to-height ratio is ((width - 20) / columns) / 136.
    const qreal cardWidth = qreal(width - (m_columns - 1) * kCardSpacing) / m_columns;
    const qreal ratio = qMax<qreal>(1, qreal(width - kCardSpacing) / m_columns) / kCardRatioHeight;
    return qMax(1, qRound(cardWidth / ratio));
}

QString CaseIndexRegisterPage::rowText(int row) const
{
    QStringList cards;
    for (int column = 0; column < m_columns; ++column) {
        const int index = row * m_columns + column;
        if (index < m_model->list().size())
            cards.append(cardTitle(m_model->list().at(index)));
    }
    return cards.join(QStringLiteral("；"));
}

void CaseIndexRegisterPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayoutGrid();
}

void CaseIndexRegisterPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    scrollToMonth(false);
}

QWidget *CaseIndexRegisterPage::buildGridRow(int row)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, kCardSpacing);
    layout->setSpacing(kCardSpacing);
    const int height = cardHeight(m_list->width());
    for (int column = 0; column < m_columns; ++column) {
        const int index = row * m_columns + column;
        QWidget *card = index < m_model->list().size() ? buildCard(index) : new QWidget;
        card->setFixedHeight(height);
        layout->addWidget(card, 1);
    }
    return line;
}

QWidget *CaseIndexRegisterPage::buildCard(int index)
{
    const CaseIndexInfo &entry = m_model->list().at(index);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(textLabel(cardTitle(entry), Qt::black, 15, true), 1);
    titleRow->addWidget(textLabel(QStringLiteral("编辑"), AppStyle::secondaryText, 13));
    auto *chevron = new QLabel(content);
    chevron->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(12, 12),
        AppStyle::secondaryText, devicePixelRatioF()));
    titleRow->addWidget(chevron);
    column->addLayout(titleRow);
    column->addWidget(new HDivider(AppStyle::rule, 1, QMargins(), content));
    auto *figures = new QHBoxLayout;
    const auto figure = [content](const QString &label, const QString &value) {
        auto *box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(textLabel(label, AppStyle::secondaryText, 12));
        box->addWidget(textLabel(value, Qt::black, 15));
        Q_UNUSED(content);
        return box;
    };
    figures->addLayout(figure(QStringLiteral("登记件数"), QString::number(entry.reportNum)), 1);
    figures->addLayout(figure(QStringLiteral("已使用"), QString::number(entry.assignedNum)), 1);
    figures->addLayout(figure(QStringLiteral("申报时间"), entry.createTime.value_or(QString())), 0);
    column->addLayout(figures);
    column->addStretch(1);
    auto *card = new RippleWidget(content);
    card->setObjectName(QStringLiteral("caseIndexCard"));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setText(cardTitle(entry)
        + QStringLiteral("，登记件数 %1，已使用 %2，申报时间 %3，%4")
              .arg(entry.reportNum)
              .arg(entry.assignedNum)
              .arg(entry.createTime.value_or(QString()),
                  entry.editable ? QStringLiteral("可编辑") : QStringLiteral("不可编辑")));
    if (entry.editable) {
        QPointer<CaseIndexRegisterPage> self(this);
        card->setOnTapTask([self, index]() -> QCoro::Task<void> {
            if (self)
                co_await self->editEntry(index);
        });
    }
    return card;
}

#include "moc_case_index_register_page.cpp"
