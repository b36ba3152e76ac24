/*
 * Builds the tab's three cards inside a pull-down list and keeps them in step with the user,
 * company and figure models. The constructor lays everything out, connects the models' change
 * signals and fills the cards a first time; start() then loads the figures and listens for tab
 * switches, once the page is attached and a user is signed in. A change of user or companies
 * throws the user card's body away and makes it again, while new figures are written into labels
 * that stay. The menu's entries and its stack of pages share m_menuIndex, and an event filter and
 * a focus watch keep the cards' minimum height and the scroll position right.
 */
#include "ui/pages/mine/mine_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/case_index/case_index_register_page.h"
#include "ui/pages/mine/cash_out_log_page.h"
#include "ui/pages/mine/cash_out_page.h"
#include "ui/pages/mine/cash_pending_page.h"
#include "ui/pages/mine/help_feedback_page.h"
#include "ui/pages/mine/organ_bill_page.h"
#include "ui/pages/mine/person_info_page.h"
#include "ui/pages/mine/system_setting_page.h"
#include "ui/pages/mine/view_data/certification_status.h"
#include "ui/pages/mine/view_model/mine_model.h"
#include "ui/pages/mine/widget/mine_menu_entry.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/root/tab_page.h"
#include "ui/util/big_image_preview.h"
#include "ui/widgets/animated_num_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/list_cell_title.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/shrinking_text.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/v_divider.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"
#include "view_model/tab_model.h"
#include "view_model/user_model.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kMineGround = QColor::fromRgba(0xFFF5F5F5);
const QColor kTileGround = QColor::fromRgba(0xFFF7F8FA);

// Plain literals; buildOptionMenus makes the QStrings from them.
struct MenuEntry
{
    const char16_t *title;
    // Path without the ":/" of the resource system, which buildOptionMenus puts in front.
    const char *icon;
};

// The position here is the menu's index everywhere: in buildMenuBody, in m_menuRows and in the
// page stack. Moving a line means changing the constants below with it.
const MenuEntry kMenus[MinePage::kMenuCount] = {
    { u"机构账单", "assets/images/icon_mine_item_organ.svg" },
    { u"银行卡管理", "assets/images/icon_mine_item_bank.svg" },
    { u"立案指标登记", "assets/images/icon_mine_item_case.svg" },
    { u"帮助与反馈", "assets/images/icon_mine_item_help.svg" },
    { u"系统设置", "assets/images/icon_mine_item_settings.svg" },
};

// Positions in kMenus. The last one, 4, has no constant because buildMenuBody ends with it.
constexpr int kOrganBillMenu = 0;
constexpr int kBankCardMenu = 1;
constexpr int kCaseIndexMenu = 2;
constexpr int kHelpMenu = 3;

// The menu pages, in the menu's order.
QWidget *buildMenuBody(int index)
{
    if (index == kOrganBillMenu)
        return new OrganBillPage;
    if (index == kBankCardMenu)
        return new BankCardPage;
    if (index == kCaseIndexMenu)
        return new CaseIndexRegisterPage;
    if (index == kHelpMenu)
        return new HelpFeedbackPage;
    // Reached with 4, the one index left of the 0 to 4 that buildBottomWidget passes.
    return new SystemSettingPage;
}

// The income panel's ground: the accent colour as a gradient.
class IncomePanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Paints a rounded rectangle and leaves the corners outside it alone, so the white card shows
    // there. The gradient runs from the top left to the bottom right corner, where darker(125)
    // brings the colour's brightness down to 1 / 1.25, or 80 %.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, AppStyle::primary);
        gradient.setColorAt(1, AppStyle::primary.darker(125));
        // With a pen set, drawRoundedRect would also stroke an outline around the gradient.
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// The title line of the two upper cards. The ground is transparent so that the cell does not cover
// the rounded corners of the card below it. The user card hands in its "编辑" widget as trailing,
// the bill card nothing.
ListCellTitle *cardTitle(const QString &text, QWidget *trailing = nullptr)
{
    ListCellTitle::Options options;
    auto *title = ListCellTitle::label(text);
    title->setFont(AppStyle::font(15, true));
    options.title = title;
    options.trailing = trailing;
    options.height = 48;
    options.background = Qt::transparent;
    return new ListCellTitle(options);
}

} // namespace

// The order of the steps matters. rebuildUserInfo and updateFigures use the hosts, labels and the
// bill card without null checks, so the cards must be built before either is connected or called.
MinePage::MinePage(QWidget *parent)
    : QWidget(parent)
    , m_model(new MineModel(this))
{
    setObjectName(QStringLiteral("MinePage"));
    setAutoFillBackground(true);
    // QPalette made from one colour derives the others from it and uses it as the window colour,
    // which is what the auto fill paints.
    setPalette(QPalette(kMineGround));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_content = new QWidget(this);
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto *header = new QWidget(m_content);
    header->setAutoFillBackground(true);
    header->setPalette(QPalette(Qt::white));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 0, 20, 0);
    headerRow->addWidget(new AppBarTitle(QStringLiteral("我的"), header));
    headerRow->addStretch(1);
    contentColumn->addWidget(header);

    auto *area = new QWidget;
    area->setAccessibleName(QStringLiteral("我的"));
    auto *areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(12, 12, 12, 12);
    areaColumn->setSpacing(12);
    areaColumn->addWidget(buildTopWidget());
    // The stretch gives spare height to the menu card; the upper row keeps the height it asks for.
    areaColumn->addWidget(buildBottomWidget(), 1);
    // Pulling the cards down refreshes the user and the figures.
    auto *frame = new PullDownFrame(area, area->minimumSizeHint().height(), m_content);
    frame->setObjectName(QStringLiteral("minePull"));
    m_pullFrame = frame;
    m_area = area;
    // A change in what the cards need arrives at the area as a LayoutRequest, which eventFilter
    // turns into a new minimum height of the frame.
    area->installEventFilter(this);
    // The keyboard may reach a control below the fold (the settings' "退出登录"
    // in a short window): the tab scrolls it into view.
    m_focusWatch = connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { scrollToFocus(now); });
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    m_pull = frame->listView();
    contentColumn->addWidget(frame, 1);
    column->addWidget(m_content);

    connect(m_model, &BaseModel::changed, this, &MinePage::updateFigures);
    // Without a user model rebuildUserInfo finds nobody signed in, and the content stays hidden.
    if (UserModel *users = UserModel::instance()) {
        connect(users, &BaseModel::changed, this, &MinePage::rebuildUserInfo);
        // Not awaited: the constructor goes on and shows the user the model holds by now.
        startDetached(users->refreshUser());
    }
    // The user card lists the companies' names, so a change of companies makes it again too.
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        connect(companies, &BaseModel::changed, this, &MinePage::rebuildUserInfo);
    // The event is just a cue: its text is ignored and the figures are loaded again.
    EventBus::instance().addListener(QStringLiteral("amountChanged"), this,
        [this](const std::optional<QString> &) { startDetached(m_model->initData()); });
    // m_attached is still false here, so this call can fill the user card but cannot run start()
    // yet.
    rebuildUserInfo();
    updateFigures();
    // The root tab page parents the tab's page once built: its tab model is
    // found on the next turn of the loop.
    QTimer::singleShot(0, this, [this] {
        // The tab model must be known before the rebuild below, because that may run start(),
        // which runs a single time and adds its listener only if m_tabModel is set. With the order
        // turned round, switching to the tab would not reload the figures.
        m_tabModel = TabPage::tabModelOf(this);
        m_attached = true;
        // For a user who is signed in already this call runs start(). If nobody is, a later change
        // of the user model does.
        rebuildUserInfo();
    });
}

MinePage::~MinePage()
{
    // Children going away move the focus: not for this page any more.
    disconnect(m_focusWatch);
    // The tab model may live longer than the page and holds a callback that uses it, so the
    // callback is taken off here. A null m_tabModel means the model went first, and a listener of
    // 0 that start() added none.
    if (m_tabModel && m_tabListener)
        m_tabModel->removePageChangedListener(m_tabListener);
    // The model has this page as its parent, so QObject deletes it after this body; dispose() has
    // to come before that.
    m_model->dispose();
}

// Called by rebuildUserInfo alone. m_started is not reset on sign-out, so a second sign-in adds no
// second listener.
void MinePage::start()
{
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
    if (m_tabModel) {
        m_tabListener = m_tabModel->addPageChangedListener(
            [this](int index) {
                // The listener hears of each page change in the root tabs. A switch to tab 2
                // passes by; a switch to tab 4 loads the figures.
                if (index == kMineTabIndex)
                    startDetached(m_model->initData());
            },
            this);
    }
}

// The task ends with the figures. A slow user refresh does not hold the pull open; its outcome
// reaches the page through the user model's change signal.
QCoro::Task<void> MinePage::pullDownRefresh()
{
    if (UserModel *users = UserModel::instance())
        startDetached(users->refreshUser());
    co_await m_model->initData();
}

// An index outside 0 to 4, or the one on show, changes nothing.
void MinePage::setMenuIndex(int index)
{
    if (index < 0 || index >= kMenuCount || index == m_menuIndex)
        return;
    // Set first, because showMenuPageHeight and markSelectedMenu below both read it.
    m_menuIndex = index;
    m_menuPanel->setCurrentIndex(index);
    showMenuPageHeight();
    markSelectedMenu();
}

// A stacked layout is as tall as the neediest of its pages, shown or not, but counts a page with
// the Ignored policy as zero high. With m_menuIndex at 1 the second page asks for its height and
// the other four ask for none, so a long hidden page cannot stretch the card.
void MinePage::showMenuPageHeight()
{
    // Only the page on show asks for height: a hidden page's is ignored.
    for (int i = 0; i < kMenuCount; ++i) {
        QWidget *page = m_menuPanel->widget(i);
        // sizePolicy() returns a copy, so the changed policy has to be set back on the page.
        QSizePolicy policy = page->sizePolicy();
        policy.setVerticalPolicy(i == m_menuIndex ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        page->setSizePolicy(policy);
    }
}

bool MinePage::eventFilter(QObject *watched, QEvent *event)
{
    // The cards are at least as tall as what they hold needs (the menu page
    // on show included, built when first shown); below that the tab scrolls.
    if (watched == m_area && event->type() == QEvent::LayoutRequest && m_pullFrame)
        m_pullFrame->setMinHeight(m_area->minimumSizeHint().height());
    // The event is passed on, not swallowed: the area's own layout still has to act on it.
    return QWidget::eventFilter(watched, event);
}

// Scrolls just far enough to bring the focused control into view. In a viewport 600 high, a
// control at 650 and 40 high has its bottom at 689, so the bar moves by 689 - 600 + 1 = 90 and the
// control then ends on the last visible line. One at -30 moves the bar back by 30.
void MinePage::scrollToFocus(QWidget *focus)
{
    // focusChanged speaks for the whole application: focus is null when no widget has it, and a
    // widget outside the cards is none of this page's business.
    if (!focus || !m_area || !m_area->isAncestorOf(focus))
        return;
    QAbstractScrollArea *list = m_pull->scrollArea();
    QWidget *viewport = list->viewport();
    // In the viewport's coordinates, so a negative top lies above the visible part. mapTo needs
    // the viewport to be an ancestor of the control.
    const QRect shown(focus->mapTo(viewport, QPoint()), focus->size());
    QScrollBar *bar = list->verticalScrollBar();
    // qMin serves a control taller than the viewport. At 100 and 700 high its bottom would ask for
    // 200, which pushes its top out of view; the smaller 100 stops with the top at the upper edge.
    if (shown.bottom() >= viewport->height())
        bar->setValue(bar->value() + qMin(shown.bottom() - viewport->height() + 1, shown.top()));
    else if (shown.top() < 0)
        bar->setValue(bar->value() + shown.top());
}

// QStackedWidget answers null for an index it does not have.
QWidget *MinePage::menuPage(int index) const
{
    return m_menuPanel->widget(index);
}

// std::array does not check its index, so one out of range is turned into null here.
MineMenuEntry *MinePage::menuRow(int index) const
{
    return index >= 0 && index < kMenuCount ? m_menuRows[size_t(index)] : nullptr;
}

// Finds the item by its object name, which buildStatusItem sets to the label, and reads the one
// ShrinkingText inside. The result is empty while signed out and for an unknown label.
QString MinePage::statusValue(const QString &label) const
{
    if (!m_userCard)
        return {};
    auto *item = m_userCard->findChild<QWidget *>(label);
    auto *value = item ? item->findChild<ShrinkingText *>() : nullptr;
    return value ? value->text() : QString();
}

// Makes the body of the user card anew instead of updating it, on each change of user or
// companies. Signed out, it takes the old body away, hides the content and stops.
void MinePage::rebuildUserInfo()
{
    UserModel *users = UserModel::instance();
    const bool signedIn = users && users->isLogin();
    m_content->setVisible(signedIn);
    if (m_userCard) {
        // deleteLater keeps the widget until control is back in the event loop, so it is hidden at
        // once, or it would stand beside its successor for a moment. The delay also lets a handler
        // of one of the card's own children end before the child goes.
        m_userCard->hide();
        m_userCard->deleteLater();
        m_userCard = nullptr;
    }
    if (!signedIn)
        return;
    // Both conditions are needed: a signed-in user, or the code would not get here, and the tab
    // model looked up by the constructor's timer.
    if (!m_started && m_attached)
        start();
    // Dereferenced without a check, relying on isLogin() above.
    const UserInfo &user = *users->user();

    m_userCard = new QWidget;
    auto *body = new QHBoxLayout(m_userCard);
    body->setContentsMargins(16, 0, 16, 12);
    body->setSpacing(16);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    MyImageWidget::Options avatarOptions;
    // Half of the side of 60, which makes the picture a circle.
    avatarOptions.radius = 30;
    avatarOptions.fit = ImageFit::cover;
    // A copy, since the click handler outlives this call and must not depend on the reference to
    // the user.
    const std::optional<QString> avatar = user.headImgUrl;
    avatarOptions.onImageClick = [this, avatar] { startBigImagePreview(this, avatar); };
    auto *image = new MyImageWidget(60, avatar.value_or(QString()), 60, avatarOptions, m_userCard);
    image->setObjectName(QStringLiteral("avatar"));
    image->setAccessibleName(QStringLiteral("头像"));
    left->addWidget(image, 0, Qt::AlignHCenter);
    auto *name = new QLabel(user.employeeName.value_or(QString()), m_userCard);
    name->setObjectName(QStringLiteral("name"));
    AppStyle::setTextLook(name, AppStyle::primary, 15, true);
    left->addWidget(name, 0, Qt::AlignHCenter);
    auto *account = new QLabel(QStringLiteral("账号：") + user.mobile.value_or(QString()), m_userCard);
    account->setObjectName(QStringLiteral("account"));
    AppStyle::setTextLook(account, AppStyle::secondaryText, 12);
    left->addWidget(account, 0, Qt::AlignHCenter);
    left->addStretch(1);
    body->addLayout(left);
    body->addWidget(new VDivider(AppStyle::rule, 110, 1, QMargins(), m_userCard));

    QStringList names;
    if (CompanySelectModel *companies = CompanySelectModel::instance()) {
        for (const Company &company : companies->companies())
            names.append(company.companyName.value_or(QString()));
    }
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    // Names are joined by commas, so two companies read as "A,B". With no company, or no company
    // model, a sentence takes their place.
    right->addWidget(buildStatusItem(QStringLiteral("加入机构"),
        names.isEmpty() ? QStringLiteral("您还没有加入任何机构") : names.join(QLatin1Char(',')), 2, false));
    right->addWidget(
        buildStatusItem(QStringLiteral("接单状态"), receiveOrderStatusLabel(user.orderReceivingStatus), 2, false));
    right->addWidget(buildStatusItem(QStringLiteral("个人描述"), user.description.value_or(QString()), 2, true));
    right->addStretch(1);
    body->addLayout(right, 1);
    // Goes in after the title row, which buildTopWidget added to this layout and which stays
    // through each rebuild.
    m_userCardHost->addWidget(m_userCard, 1);
    // Made again after the rest of the page: its stops go where it stands,
    // before the bill card beside it.
    KeyboardFocus::placeStopsBefore(m_userCard, m_billCard);
}

// A label above its value. The label is also the object name, and statusValue looks the item up by
// it.
QWidget *MinePage::buildStatusItem(const QString &label, const QString &value, int maxLines, bool shrink)
{
    auto *item = new QWidget;
    item->setObjectName(label);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *title = new QLabel(label, item);
    AppStyle::setTextLook(title, AppStyle::primary, 13);
    column->addWidget(title);
    // The normal size and, without shrink, the smallest one as well, which leaves the text no room
    // to shrink. The description passes shrink and may go down to kMinFontSize.
    const qreal size = 13;
    column->addWidget(new ShrinkingText(value, size, maxLines, AppStyle::secondaryText,
        shrink ? ShrinkingText::kMinFontSize : size, false, item));
    return item;
}

QWidget *MinePage::buildTopWidget()
{
    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto *userCard = new RoundedCard(Qt::white, 5, top);
    userCard->setObjectName(QStringLiteral("userInfoCard"));
    // Kept because the title row is added once, here, while rebuildUserInfo adds the body below it
    // again and again.
    m_userCardHost = new QVBoxLayout(userCard);
    m_userCardHost->setContentsMargins(0, 0, 0, 0);
    m_userCardHost->setSpacing(0);
    auto *edit = new QWidget;
    auto *editRow = new QHBoxLayout(edit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->setSpacing(4);
    auto *editText = ListCellTitle::label(QStringLiteral("编辑"), true);
    editRow->addWidget(editText);
    auto *arrow = new QLabel(edit);
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(12, 12), AppStyle::hint,
        devicePixelRatioF()));
    editRow->addWidget(arrow);
    // The whole title row is the "编辑" button: a Tab stop, pressed by
    // Enter, Space and a reader as by a click.
    auto *titleRow = cardTitle(QStringLiteral("个人信息"), edit);
    // A widget without a cursor of its own shows its parent's, so the ripple around the row
    // decides the cursor.
    titleRow->row()->unsetCursor();
    auto *title = new RippleWidget(titleRow);
    title->setObjectName(QStringLiteral("editPersonInfo"));
    title->setText(QStringLiteral("个人信息 编辑"));
    // Only the upper corners are round, with the card's radius of 5, because the row fills the
    // card's top edge.
    title->setCornerRadii(5, 5, 0, 0);
    // The page is made at the tap, so each opening begins with a new one, unlike the menu's pages,
    // which are built once.
    title->setOnTapTask([this]() -> QCoro::Task<void> {
        const QString panelTitle = QStringLiteral("个人信息");
        static_cast<void>(co_await MinePanels::open(this, new PersonInfoPage, panelTitle, MinePanels::kWideFlex));
    });
    m_userCardHost->addWidget(title);
    row->addWidget(userCard, 1);
    // Remembered for rebuildUserInfo, which places the new user card's Tab stops before this card.
    m_billCard = buildBillList();
    row->addWidget(m_billCard, 1);
    return top;
}

QWidget *MinePage::buildBillList()
{
    auto *card = new RoundedCard(Qt::white, 5);
    card->setObjectName(QStringLiteral("billCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(10);
    column->addWidget(cardTitle(QStringLiteral("我的账单")));

    auto *panel = new IncomePanel(card);
    panel->setMinimumHeight(76);
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(16, 10, 16, 10);
    auto *figure = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("待提现(元)"), panel);
    AppStyle::setTextLook(label, Qt::white, 13);
    figure->addWidget(label);
    // The builder makes a fresh label for the value it is given, with the amount formatted and the
    // look set each time.
    m_cashOut = new AnimatedNumWidget(0, [](double current) {
        auto *amount = new QLabel(StringUtils::formatAmount(current));
        amount->setObjectName(QStringLiteral("cashOutAmount"));
        AppStyle::setTextLook(amount, Qt::white, 22, true);
        return amount;
    });
    m_cashOut->setObjectName(QStringLiteral("cashOut"));
    figure->addWidget(m_cashOut);
    panelRow->addLayout(figure, 1);
    auto *buttonText = new QLabel(QStringLiteral("立即提现"));
    buttonText->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(buttonText, AppStyle::primary, 13);
    auto *cashOutButton = new RippleWidget(buttonText, panel);
    cashOutButton->setObjectName(QStringLiteral("cashOutButton"));
    cashOutButton->setText(QStringLiteral("立即提现"));
    cashOutButton->setBackgroundColor(Qt::white);
    // Half of the height of 28, which gives the button fully round ends.
    cashOutButton->setCornerRadius(14);
    cashOutButton->setFixedSize(84, 28);
    cashOutButton->setOnTapTask([this]() -> QCoro::Task<void> {
        const QString title = QStringLiteral("提现申请");
        static_cast<void>(co_await MinePanels::open(this, new CashOutPage, title, MinePanels::kWideFlex));
    });
    panelRow->addWidget(cashOutButton, 0, Qt::AlignVCenter);
    auto *panelHost = new QHBoxLayout;
    panelHost->setContentsMargins(16, 0, 16, 0);
    panelHost->addWidget(panel);
    column->addLayout(panelHost);

    auto *tiles = new QHBoxLayout;
    tiles->setContentsMargins(16, 0, 16, 0);
    tiles->setSpacing(12);
    // The tile stores its figure label through the pointer, so m_pending is set once this call
    // returns; the next tile does the same for m_total.
    tiles->addWidget(buildFigureTile(QStringLiteral("pendingTile"), &m_pending, QStringLiteral("待审核"),
                         QStringLiteral("待审核"), [] { return new CashPendingPage; }),
        1);
    tiles->addWidget(buildFigureTile(QStringLiteral("totalTile"), &m_total, QStringLiteral("累计提现"),
                         QStringLiteral("提现记录"), [] { return new CashOutLogPage; }),
        1);
    column->addLayout(tiles);
    column->addStretch(1);
    return card;
}

// Builds a tappable figure with a caption. The figure's label is handed back through the second
// parameter so that updateFigures can write to it. panel is a factory, not a page: it is called at
// each tap.
QWidget *MinePage::buildFigureTile(const QString &name, QLabel **figure, const QString &label, const QString &panelTitle,
    std::function<QWidget *()> panel)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    *figure = new QLabel(content);
    (*figure)->setObjectName(QStringLiteral("figure"));
    (*figure)->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(*figure, Qt::black, 16, true);
    column->addWidget(*figure);
    auto *text = new QLabel(label, content);
    text->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(text, AppStyle::secondaryText, 12);
    column->addWidget(text);
    auto *tile = new RippleWidget(content);
    tile->setObjectName(name);
    tile->setBackgroundColor(kTileGround);
    tile->setCornerRadius(6);
    // The title and the factory are captured by value, because the parameters are gone by the time
    // of a tap.
    tile->setOnTapTask([this, panelTitle, panel]() -> QCoro::Task<void> {
        static_cast<void>(co_await MinePanels::open(this, panel(), panelTitle, MinePanels::kWideFlex));
    });
    return tile;
}

// Writes the model's figures into the labels and into the spoken texts, which must name the same
// amounts.
void MinePage::updateFigures()
{
    m_cashOut->setValue(m_model->cashOutAmount());
    // The digits on show are an animated number, so the accessible name is given the final amount
    // directly.
    m_cashOut->setAccessibleName(QStringLiteral("待提现(元) ") + StringUtils::formatAmount(m_model->cashOutAmount()));
    m_pending->setText(m_model->pendingAmount());
    m_total->setText(m_model->cashOutTotal());
    // Climbs from the label to the tile's content and on to the tile, as buildFigureTile nests
    // them. If that nesting changes, the cast gives null and the tile's text is no longer updated.
    if (auto *tile = qobject_cast<RippleWidget *>(m_pending->parentWidget()->parentWidget()))
        tile->setText(QStringLiteral("待审核 ") + m_model->pendingAmount());
    if (auto *tile = qobject_cast<RippleWidget *>(m_total->parentWidget()->parentWidget()))
        tile->setText(QStringLiteral("累计提现 ") + m_model->cashOutTotal());
}

QWidget *MinePage::buildBottomWidget()
{
    auto *card = new RoundedCard(Qt::white, 5);
    card->setObjectName(QStringLiteral("menuCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(0);
    // The menu scrolls by itself within a fixed width, so a low window can still reach the last
    // entry.
    auto *scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(kMenuWidth);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setPalette(QPalette(Qt::white));
    // The entries are the stops, not the box around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    m_menu = new QWidget;
    m_menu->setAutoFillBackground(true);
    m_menu->setPalette(QPalette(Qt::white));
    m_menuHost = new QVBoxLayout(m_menu);
    m_menuHost->setContentsMargins(0, 0, 0, 0);
    m_menuHost->setSpacing(0);
    // The stretch comes first and the entries are inserted before it, which keeps them together at
    // the top.
    m_menuHost->addStretch(1);
    scroll->setWidget(m_menu);
    row->addWidget(scroll);
    // Made before the pages they show, so Tab meets them first.
    buildOptionMenus();
    // As high as the card's inside.
    auto *rule = new VDivider(AppStyle::rule, 0, 1, QMargins(), card);
    rule->setMaximumHeight(QWIDGETSIZE_MAX);
    rule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(rule);
    m_menuPanel = new QStackedWidget(card);
    m_menuPanel->setObjectName(QStringLiteral("menuPanel"));
    for (int i = 0; i < kMenuCount; ++i)
        m_menuPanel->addWidget(buildMenuBody(i));
    // Has to follow the loop, as it uses all five pages without a null check.
    showMenuPageHeight();
    row->addWidget(m_menuPanel, 1);
    return card;
}

// Needs m_menu and m_menuHost, and fills m_menuRows, which markSelectedMenu reads without a null
// check.
void MinePage::buildOptionMenus()
{
    for (int i = 0; i < kMenuCount; ++i) {
        auto *entry = new MineMenuEntry(
            QStringLiteral(":/") + QLatin1String(kMenus[i].icon), QString::fromUtf16(kMenus[i].title), m_menu);
        entry->setObjectName(QStringLiteral("menu%1").arg(i));
        // i is captured by value, so each entry keeps its own index. Clicking the selected entry
        // ends in setMenuIndex's early return.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { setMenuIndex(i); });
        m_menuRows[size_t(i)] = entry;
        m_menuHost->insertWidget(i, entry);
    }
    markSelectedMenu();
}

// Sets all five entries, so the one selected before is cleared along with the new choice.
void MinePage::markSelectedMenu()
{
    for (int i = 0; i < kMenuCount; ++i)
        m_menuRows[size_t(i)]->setSelected(i == m_menuIndex);
}

#include "moc_mine_page.cpp"
