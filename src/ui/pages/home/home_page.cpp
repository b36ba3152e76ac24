/*
 * Builds the home page and keeps it in step with two sources: the model's cards and the selected
 * organisation. The constructor makes the cards once; from then on cardChanged leads to
 * updateCard, which refills the widgets of one card, and an organisation change goes through
 * onCompanyChanged. Loading waits for the first show, and is repeated on return to the tab, on a
 * pull-down and on retry. Callbacks that can outlast the page hold a LivePage and test it before
 * use.
 */
#include "ui/pages/home/home_page.h"

#include "res/dimens.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/dialog/update_dialog.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/home_remind_widget.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/shrinking_text.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/v_divider.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"
#include "view_model/tab_model.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace home_page {

// Room the keys' ring takes round a tap area whose texts reach its edges.
constexpr int kRingRoom = 6;

constexpr int kHomeTab = 0;
// The list's rows: the income and notice cards side by side, the news, the cases.
constexpr int kIncomeAndNoticesRow = 0;
constexpr int kNewsRow = 1;
// Must match the number of names below and the cases of buildRow, whose default takes the last
// row.
constexpr int kRowCount = 3;
const QStringList rowNames
    = { QStringLiteral("收益统计 服务通知"), QStringLiteral("热门资讯"), QStringLiteral("案件分布") };

QCoro::Task<void> nothing()
{
    // A task already done, for the pull-down callback, which has to return one even when the page
    // is gone.
    co_return;
}

constexpr int kAddressBookTab = 2;
const QColor kGrey = AppStyle::argb(0xFF999999);

ReplaceableDelay &delay()
{
    // One for all pages, made on first use. The constructor already starts a delay, so a
    // replacement has to be in place before the page is built.
    static ReplaceableDelay shared;
    return shared;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, Qt::black, 20, true);
    return label;
}

// "详情" and a right-pointing arrow.
QWidget *moreLink()
{
    auto *link = new QWidget;
    auto *row = new QHBoxLayout(link);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *text = new QLabel(QStringLiteral("详情"));
    AppStyle::setTextLook(text, kGrey, 13);
    row->addWidget(text);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), kGrey, 2));
    row->addWidget(arrow);
    return link;
}

RoundedCard *card()
{
    auto *box = new RoundedCard(Qt::white, 5);
    return box;
}

// One income column: the caption over the amount.
QWidget *amountColumn(const QString &caption, ShrinkingText *amount)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 0, 12, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto *label = new QLabel(caption);
    AppStyle::setTextLook(label, Qt::white, 11);
    layout->addWidget(label);
    // The layout makes this column the amount's parent; the page keeps a plain pointer to set the
    // text later.
    layout->addWidget(amount);
    layout->addStretch(1);
    return column;
}

// A notice's row, its badge and title set by showNotice.
QWidget *noticeRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *kind = new QLabel;
    // The two object names are how showNotice finds the labels again, so they must stay the same
    // in both.
    kind->setObjectName(QStringLiteral("noticeKind"));
    kind->setStyleSheet(QStringLiteral("color: #62B9F6; background: rgba(98, 185, 246, 31); font-size: 10px;"
                                       " padding: 1px 4px; border-radius: 2px;"));
    // The badge gets no more width than its text needs; the title takes the rest.
    kind->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->addWidget(kind);
    auto *title = new ElidedLabel;
    title->setObjectName(QStringLiteral("noticeTitle"));
    AppStyle::setTextLook(title, AppStyle::secondaryText, 12);
    layout->addWidget(title, 1);
    return row;
}

void showNotice(QWidget *row, const MessageInfo &message)
{
    // Only a row from noticeRow has both labels; another widget would give null here.
    auto *kind = row->findChild<QLabel *>(QStringLiteral("noticeKind"));
    auto *title = row->findChild<ElidedLabel *>(QStringLiteral("noticeTitle"));
    kind->setText(getMessageCommandDesc(message.command));
    // A notice without a title shows an empty one beside its badge.
    title->setFullText(message.title.value_or(QString()));
    // Qt tells a reader of every name set, the same one too.
    if (const QString name = kind->text() + QLatin1Char(' ') + title->fullText(); name != row->accessibleName())
        row->setAccessibleName(name);
}

QWidget *emptyNotices()
{
    auto *empty = new QWidget;
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    auto *picture = new QLabel;
    picture->setPixmap(svgIcon(QStringLiteral(":/assets/images/暂无通知.svg"), QSize(48, 48), std::nullopt, 2));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *text = new QLabel(QStringLiteral("暂无通知"));
    AppStyle::setTextLook(text, AppStyle::hint, 12);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

struct CaseNode
{
    // Borrowed from the model's info, so a list of these is good only until the info is replaced.
    const PageCaseStatus *node;
    QColor color;
};

// A mediation organisation sees the three totals; everyone else the 20
// stages, coloured by their branch.
QList<CaseNode> caseNodes(const PageCaseStatusInfo &info, bool mediation)
{
    QList<CaseNode> nodes;
    if (mediation) {
        // The group nodes themselves are taken here, with their own counts, and not their
        // children; all three share one colour.
        for (const PageCaseStatus *node : { &info.pending, &info.process, &info.completed })
            nodes.append({ node, CaseStatusTile::kProcessColor });
        return nodes;
    }
    for (const PageCaseStatus &child : info.pending.children)
        nodes.append({ &child, CaseStatusTile::kPendingColor });
    for (const PageCaseStatus &child : info.process.children)
        nodes.append({ &child, CaseStatusTile::kProcessColor });
    for (const PageCaseStatus &child : info.completed.children)
        nodes.append({ &child, CaseStatusTile::kCompletedColor });
    return nodes;
}

QCoro::Task<void> offerNewVersion(LivePage<HomePage> page)
{
    // The page is not touched again until it is tested: it may close while the service is asked.
    const std::optional<AppRemoteVersionInfo> version = co_await page->model()->checkNewVersion();
    if (!page || !version)
        co_return;
    // Plain locals: GCC 12 mishandles conversions into a coroutine's parameters.
    QWidget *context = page.data();
    AppRemoteVersionInfo offer = *version;
    co_await UpdateDialog::show(context, std::move(offer));
}

} // namespace home_page

void HomePage::setDelayStarter(DelayStarter starter)
{
    home_page::delay().replace(std::move(starter));
}

HomePage::HomePage(QWidget *parent)
    : QWidget(parent)
    , m_model(new HomeModel(this))
{
    setObjectName(QStringLiteral("HomePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    m_content = new QWidget;
    auto *page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildTopBar());
    // The cards, one under the other, in a pull-to-refresh frame.
    auto *cards = new QWidget;
    cards->setAccessibleName(QStringLiteral("首页"));
    auto *rows = new QVBoxLayout(cards);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int row = 0; row < home_page::kRowCount; ++row)
        rows->addWidget(buildRow(row));
    // Takes the height left over, so the cards stay at the top at their own height.
    rows->addStretch(1);
    auto *frame = new PullDownFrame(cards);
    m_list = frame->listView();
    m_list->setObjectName(QStringLiteral("homeCards"));
    LivePage<HomePage> self(this);
    // The callback is a plain function returning a task, so a page already gone is caught before a
    // member is called.
    m_list->setOnRefresh([self]() -> QCoro::Task<void> {
        if (!self)
            return home_page::nothing();
        return self->pullDownRefresh();
    });
    page->addWidget(frame, 1);
    ViewStateOptions states;
    // Retry loads through the model alone; the organisations are not asked for again.
    states.retry = [self] {
        if (self)
            startDetached(self->model()->initData());
    };
    // No card is ever empty; figures once loaded stay over a failure.
    states.hasContent = [] { return true; };
    // Only a failure before the first notices came covers the page; later ones are toasted by the
    // model.
    states.showsError = [self] { return self && !self->model()->loaded(); };
    states.errorStaysWhileBusy = true;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new ViewStateView(m_model, m_content, std::move(states));
    column->addWidget(m_stack);

    // Connected once the cards are built, as updateCard writes straight into their widgets.
    connect(m_model, &HomeModel::cardChanged, this, &HomePage::updateCard);
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        connect(companies, &BaseModel::changed, this, &HomePage::onCompanyChanged);
    // The bar's labels exist since buildTopBar; without this they would stay empty until the first
    // organisation change.
    updateCompanyBar();

    // Counted from construction, while the version check in onModelReady waits the same time from
    // the first show.
    home_page::delay().start(kOfferDelayMs, this, [self] {
        if (self)
            self->offerReminder();
    });
}

ShrinkingText *HomePage::paymentAmountLabel() const
{
    return m_payment;
}

ShrinkingText *HomePage::allPaymentAmountLabel() const
{
    return m_allPayment;
}

RippleWidget *HomePage::noticeHeading() const
{
    return m_noticeHeading;
}

QWidget *HomePage::noticeBody() const
{
    return m_noticeBody;
}

HomeRemindWidget *HomePage::newsCard() const
{
    return m_newsCard;
}

AdaptiveGridLayout *HomePage::caseGrid() const
{
    return m_caseGrid;
}

QList<CaseStatusTile *> HomePage::caseTiles() const
{
    QList<CaseStatusTile *> tiles;
    for (int i = 0; i < m_caseGrid->count(); ++i) {
        auto *tile = qobject_cast<CaseStatusTile *>(m_caseGrid->itemAt(i)->widget());
        // isHidden tells of tiles hidden by showCaseNodes, whereas isVisible would also be false
        // while the page itself is not on screen.
        if (!tile->isHidden())
            tiles.append(tile);
    }
    return tiles;
}

QWidget *HomePage::buildRow(int row)
{
    // Each card sits 20 below the one above; the last keeps 20 below it.
    auto *holder = new RoundedCard(AppStyle::rule);
    AppStyle::setAccessible(holder, home_page::rowNames.value(row), QAccessible::Grouping);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(20, 20, 20, row == home_page::kRowCount - 1 ? 20 : 0);
    switch (row) {
    case home_page::kIncomeAndNoticesRow: {
        auto *pair = new QWidget;
        pair->setFixedHeight(198);
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->setSpacing(20);
        // Equal stretch gives both cards half the width left by the 20 between them.
        pairLayout->addWidget(buildIncomeCard(), 1);
        pairLayout->addWidget(buildNoticeCard(), 1);
        layout->addWidget(pair);
        break;
    }
    case home_page::kNewsRow:
        layout->addWidget(buildNewsCard());
        break;
    default:
        layout->addWidget(buildCaseCard());
        break;
    }
    return holder;
}

HomePage::~HomePage()
{
    // Disposed ahead of the base class's destructor, which deletes the model with the other
    // children.
    m_model->dispose();
}

QWidget *HomePage::currentView() const
{
    return m_stack->currentWidget();
}

QString HomePage::companyBarText() const
{
    return m_companyName->text();
}

QWidget *HomePage::buildTopBar()
{
    auto *bar = new RoundedCard(Qt::white);
    bar->setFixedHeight(70);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 0, 20, 0);
    row->addWidget(new AppBarTitle(QStringLiteral("首页")));
    row->addStretch(1);

    auto *box = new RoundedCard(Qt::white, 16);
    box->setBorder(AppStyle::argb(0xFFDDDDDD), 1);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 8, 0);
    boxRow->setSpacing(4);
    m_companyName = new QLabel;
    AppStyle::setTextLook(m_companyName, Qt::black, 13);
    boxRow->addWidget(m_companyName);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), Qt::black, 2));
    boxRow->addWidget(arrow);
    m_companyBar = new RippleWidget(box);
    m_companyBar->setObjectName(QStringLiteral("companyBar"));
    m_companyBar->setFixedHeight(32);
    // Half the height, so the ripple fits the box's round ends.
    m_companyBar->setCornerRadius(16);
    LivePage<HomePage> self(this);
    m_companyBar->setOnTap([self] {
        // Looked up at the tap, not when the bar is built, so the choice follows the list as it is
        // then.
        CompanySelectModel *companies = CompanySelectModel::instance();
        if (!self || !companies)
            return;
        // With no organisation to choose from there is nothing for the dialog to list, and the tap
        // changes to another tab instead.
        if (!companies->companies().isEmpty()) {
            startDetached(CompanySelectDialog::show(self, companies));
        } else if (TabPage *tabs = TabPage::tabPageKey()) {
            tabs->changeSelectPage(home_page::kAddressBookTab);
        }
    });
    // Nothing else leads to the todo calendar: its entry sits beside the organisation.
    auto *calendar = new QWidget;
    auto *calendarRow = new QHBoxLayout(calendar);
    calendarRow->setContentsMargins(8, 0, 8, 0);
    calendarRow->setSpacing(4);
    auto *calendarIcon = new QLabel;
    calendarIcon->setPixmap(
        svgIcon(QStringLiteral(":/assets/images/icon_calendar.svg"), QSize(18, 18), AppStyle::primary, 2));
    calendarRow->addWidget(calendarIcon);
    auto *calendarText = new QLabel(QStringLiteral("待办日历"));
    AppStyle::setTextLook(calendarText, AppStyle::primary, 13);
    calendarRow->addWidget(calendarText);
    m_calendarButton = new RippleWidget(calendar);
    m_calendarButton->setText(QStringLiteral("待办日历"));
    m_calendarButton->setFixedHeight(32);
    m_calendarButton->setCornerRadius(16);
    // Pending until the calendar returns: a double click pushes it once.
    m_calendarButton->setOnTapTask([self]() -> QCoro::Task<void> {
        // A lambda's captures belong to the closure, not to the coroutine's frame, so self is read
        // only before the await; the route is a local and lives until the push is over.
        const QString route = QStringLiteral("upcomingCalendar");
        if (self && Navigator::of(self))
            co_await Navigator::of(self)->pushNamed(route);
    });
    row->addWidget(m_calendarButton, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_companyBar, 0, Qt::AlignVCenter);
    return bar;
}

QWidget *HomePage::buildIncomeCard()
{
    RoundedCard *box = home_page::card();
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(15);
    column->addWidget(home_page::heading(QStringLiteral("收益统计")));
    auto *panel = new RoundedCard(AppStyle::primary, 8);
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 16, 0, 16);
    panelRow->setSpacing(0);
    m_payment = new ShrinkingText(QString(), 20, 1, Qt::white);
    m_payment->setObjectName(QStringLiteral("paymentAmount"));
    m_allPayment = new ShrinkingText(QString(), 20, 1, Qt::white);
    m_allPayment->setObjectName(QStringLiteral("allPaymentAmount"));
    panelRow->addWidget(home_page::amountColumn(QStringLiteral("本月预估收益(元)"), m_payment), 1);
    panelRow->addWidget(new VDivider(Qt::white, 40, 0.5));
    panelRow->addWidget(home_page::amountColumn(QStringLiteral("累计收益(元)"), m_allPayment), 1);
    // Shows the model's starting figures, 0 until an answer comes; updateCard sets the same two
    // labels afterwards.
    m_payment->setText(StringUtils::formatAmount(m_model->paymentAmount()));
    m_allPayment->setText(StringUtils::formatAmount(m_model->allPaymentAmount()));
    column->addWidget(panel, 1);
    return box;
}

QWidget *HomePage::buildNoticeCard()
{
    RoundedCard *box = home_page::card();
    auto *column = new QVBoxLayout(box);
    // The heading is a tap area wider than its texts by the keys' ring, so
    // the ring goes round the title instead of through it; the notices
    // below keep to the texts' line.
    constexpr int ringRoom = home_page::kRingRoom;
    // 14 here and the 6 inside the heading put its texts 20 from the card's edge, as in the income
    // card; 12 and 8 do the same at the top.
    column->setContentsMargins(20 - ringRoom, 12, 20 - ringRoom, 16);
    column->setSpacing(8);
    auto *headingRow = new QWidget;
    auto *row = new QHBoxLayout(headingRow);
    row->setContentsMargins(ringRoom, 8, ringRoom, 0);
    row->addWidget(home_page::heading(QStringLiteral("服务通知")));
    row->addStretch(1);
    row->addWidget(home_page::moreLink());
    m_noticeHeading = new RippleWidget(headingRow);
    m_noticeHeading->setText(QStringLiteral("服务通知 详情"));
    m_noticeHeading->setBackgroundColor(Qt::white);
    LivePage<HomePage> self(this);
    m_noticeHeading->setOnTapTask([self]() -> QCoro::Task<void> {
        const QString route = QStringLiteral("serviceNotice");
        if (self && Navigator::of(self))
            co_await Navigator::of(self)->pushNamed(route);
    });
    column->addWidget(m_noticeHeading);
    // The rows, or the empty view when there is no notice.
    m_noticeBody = new QWidget;
    // The same 6 brings the notices back to 20 from the edge.
    m_noticeBody->setContentsMargins(home_page::kRingRoom, 0, home_page::kRingRoom, 0);
    m_noticePages = new QStackedLayout(m_noticeBody);
    // showNotices picks the pages by position: the empty view has to be added first as 0, the rows
    // second as 1.
    m_noticePages->addWidget(home_page::emptyNotices());
    auto *rowsPage = new QWidget;
    m_noticeRows = new QVBoxLayout(rowsPage);
    m_noticeRows->setContentsMargins(0, 0, 0, 0);
    m_noticeRows->setSpacing(10);
    m_noticeRows->addStretch(1);
    m_noticePages->addWidget(rowsPage);
    // Needs the stretch and both pages in place; it counts the stretch as the last item.
    showNotices();
    column->addWidget(m_noticeBody, 1);
    return box;
}

// Rows are pooled: they grow to the longest list shown and are then hidden, not deleted. After 4
// notices a list of 2 refills the first two rows and hides the others, which keep their old texts.
void HomePage::showNotices()
{
    const QList<MessageInfo> &messages = m_model->messageList();
    // The last item is the stretch under the rows.
    while (m_noticeRows->count() - 1 < messages.size())
        m_noticeRows->insertWidget(m_noticeRows->count() - 1, home_page::noticeRow());
    // The - 1 leaves out the stretch, whose item has no widget.
    for (int i = 0; i < m_noticeRows->count() - 1; ++i) {
        QWidget *row = m_noticeRows->itemAt(i)->widget();
        if (i < messages.size())
            home_page::showNotice(row, messages.at(i));
        row->setVisible(i < messages.size());
    }
    m_noticePages->setCurrentIndex(messages.isEmpty() ? 0 : 1);
}

QStringList HomePage::newsTitles() const
{
    QStringList titles;
    for (const InformationInfo &news : m_model->informationList())
        titles.append(news.title);
    return titles;
}

QWidget *HomePage::buildNewsCard()
{
    LivePage<HomePage> self(this);
    auto openNews = [self]() -> QCoro::Task<void> {
        const QString route = QStringLiteral("newsList");
        if (self && Navigator::of(self))
            co_await Navigator::of(self)->pushNamed(route);
    };
    m_newsCard = new HomeRemindWidget(QStringLiteral("热门"), QStringLiteral("资讯"), openNews);
    m_newsCard->setTitles(newsTitles());
    return m_newsCard;
}

QWidget *HomePage::buildCaseCard()
{
    RoundedCard *box = home_page::card();
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 10);
    column->setSpacing(0);
    column->addWidget(home_page::heading(QStringLiteral("案件分布")));
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("caseGrid"));
    m_caseGrid = new AdaptiveGridLayout(kCaseTileWidth, grid);
    m_caseGrid->setAspectRatio(1.6);
    const int gap15 = int(Dimens::gap_w15());
    const int gap10 = int(Dimens::gap_w10());
    m_caseGrid->setHorizontalSpacing(gap15);
    m_caseGrid->setVerticalSpacing(gap15);
    m_caseGrid->setContentsMargins(gap10, gap15, gap10, gap15);
    // Fills the grid from what the model holds now; later answers come through updateCard.
    showCaseNodes();
    column->addWidget(grid);
    return box;
}

// Called when counts arrive and when the organisation changes, since its kind decides which nodes
// are shown. The nodes point into the model's info and are used up within this call, before the
// model can replace it.
void HomePage::showCaseNodes()
{
    const QList<home_page::CaseNode> nodes = home_page::caseNodes(
        m_model->caseStatusInfo(), CompanyExtension::isMediationType(CompanySelectModel::sCompany()));
    while (m_caseGrid->count() < nodes.size())
        m_caseGrid->addWidget(new CaseStatusTile(m_caseGrid->parentWidget()));
    // The tiles there take the new stages; the ones over hide, kept for another kind.
    for (int i = 0; i < m_caseGrid->count(); ++i) {
        // In this page only this method adds to the grid, and adds nothing but CaseStatusTile, so
        // the cast holds.
        auto *tile = static_cast<CaseStatusTile *>(m_caseGrid->itemAt(i)->widget());
        // From 20 stages to the 3 totals, tiles 3 to 19 are hidden with their old values; going
        // back refills and shows them.
        if (i < nodes.size())
            tile->setNode(nodes.at(i).node->label, nodes.at(i).node->count, nodes.at(i).color);
        tile->setVisible(i < nodes.size());
    }
}

void HomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs once, on the first show. The flag also opens the way for loads in onCompanyChanged, so
    // a change of organisation before that loads nothing.
    if (!m_ready) {
        m_ready = true;
        onModelReady();
    }
}

void HomePage::onModelReady()
{
    // The organisations, unless the sign-in's preload is on its way; an
    // arrival on the tab later has the root page ask for them.
    if (CompanySelectModel *companies = CompanySelectModel::instance(); companies && !companies->loading())
        startDetached(companies->loadData());
    // Does not wait for the organisations; should they change the selection, onCompanyChanged sees
    // an id other than the one stored here.
    reload();
    LivePage<HomePage> self(this);
    home_page::delay().start(kOfferDelayMs, this, [self] {
        if (self)
            self->checkVersion();
    });
    // Coming back to the tab reloads the cards; the root page asks for the
    // organisations as it comes to any of its first three tabs.
    if (TabModel *tabs = TabPage::tabModelOf(this)) {
        tabs->addPageChangedListener(
            [self](int index) {
                if (self && index == home_page::kHomeTab)
                    self->reload();
            },
            this);
    }
}

void HomePage::reload()
{
    // Noted before the load starts, so that a notification of the same organisation arriving
    // meanwhile is not taken for a change.
    m_loadedCompanyId = CompanySelectModel::sCompanyId();
    startDetached(m_model->initData());
}

QCoro::Task<void> HomePage::pullDownRefresh()
{
    // Started and not awaited: the pull-down lasts as long as initData, that is until the notices
    // have answered or failed, while the organisations and the other cards may come later.
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        startDetached(companies->loadData());
    co_await m_model->initData();
}

void HomePage::onCompanyChanged()
{
    // Done even for the same id, as its name may have changed.
    updateCompanyBar();
    // No organisation is an empty optional and compares as a value of its own, so joining the
    // first or leaving the last counts as a change, while none after none does not.
    const std::optional<QString> id = CompanySelectModel::sCompanyId();
    // The same one notified again (its list loaded anew) leaves the cards
    // as they are. The first one chosen brings its own cards; another
    // organisation every card, none keeping a figure of the one before.
    if (m_ready && id != m_loadedCompanyId) {
        if (m_loadedCompanyId)
            startDetached(m_model->initData(Reload::query));
        else
            m_model->loadOrganisationCards();
        // Without this the next notification for the same organisation would count as a change
        // again.
        m_loadedCompanyId = id;
    }
    // The tiles follow the organisation's kind (another one's have just been emptied).
    showCaseNodes();
}

void HomePage::updateCard(HomeModel::Card card)
{
    // The card that answered changes in place: what a person or a reader was
    // on stays, and only what changed is told and repainted.
    switch (card) {
    // The model signals this card after each of the two amounts; both labels are set each time,
    // the one not yet answered with its old figure.
    case HomeModel::Card::income:
        m_payment->setText(StringUtils::formatAmount(m_model->paymentAmount()));
        m_allPayment->setText(StringUtils::formatAmount(m_model->allPaymentAmount()));
        break;
    case HomeModel::Card::notices:
        showNotices();
        break;
    case HomeModel::Card::news:
        m_newsCard->setTitles(newsTitles());
        break;
    case HomeModel::Card::caseStatus:
        showCaseNodes();
        break;
    }
}

void HomePage::updateCompanyBar()
{
    const std::optional<Company> &company = CompanySelectModel::sCompany();
    // An organisation without a name leaves the bar blank; the text about joining one is only for
    // no selection at all.
    const QString text = company ? company->companyName.value_or(QString()) : QStringLiteral("请先加入机构");
    m_companyName->setText(text);
    // The tap area carries the text as well as the label, so the two have to change together.
    m_companyBar->setText(text);
}

void HomePage::offerReminder()
{
    // Runs on its own; the page does not wait for the dialog to close.
    startDetached(UserInfoSettingsNotifyDialog::show(this));
}

void HomePage::checkVersion()
{
    // this becomes a LivePage at the call, so the coroutine can tell when the page has gone during
    // the request.
    startDetached(home_page::offerNewVersion(this));
}

#include "moc_home_page.cpp"
