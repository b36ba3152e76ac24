#include "ui/pages/root/tab_page.h"

#include "config/build_config.h"
#include "manager/sp_helper.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "ui/access/reader_message.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/router/organisation_scope.h"
#include "ui/router/route.h"
#include "ui/util/page_life.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/watermark_util.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/base/base_model.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/tab_model.h"
#include "view_model/user_model.h"
#include "view_model/user_session.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<TabPage> currentTabPage;

struct RailEntry
{
    const char16_t *label;
    const char *icon;
};

constexpr RailEntry kEntries[] = {
    { u"首页", "icon_tab_home" },
    { u"案件", "icon_tab_case" },
    { u"通讯录", "icon_tab_address" },
    { u"消息", "icon_tab_news" },
    { u"我的", "icon_tab_mine" },
};

} // namespace

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new TabModel(this))
    , m_session(UserSession::instance() ? UserSession::instance()->begin() : 0)
{
    setObjectName(QStringLiteral("TabPage"));
    currentTabPage = this;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildRail());
    m_stack = new QStackedWidget(this);
    for (int i = 0; i < 5; ++i) {
        m_navigators[size_t(i)] = new TabNavigator(i, m_stack);
        OrganisationScope::lookInto(m_navigators[size_t(i)]);
        m_stack->addWidget(m_navigators[size_t(i)]);
    }
    layout->addWidget(m_stack, 1);
    connect(m_model, &TabModel::changed, this, &TabPage::showSelected);
    showSelected();
    // Heard after the tabs' own pages: the bar the choice was made on shows
    // it by the time the closing menu gives the keys back there.
    if (CompanySelectModel *companies = CompanySelectModel::instance()) {
        if (const std::optional<Company> &company = companies->selectedCompany())
            m_companyId = company->id;
        connect(companies, &BaseModel::changed, this, [this, companies] { onCompanyChanged(*companies); });
    }
    if (JPushModel *push = JPushModel::instance())
        connect(push, &JPushModel::changed, this, &TabPage::updateDot);
    updateDot();

    // Once the page has been painted: the watermark over the whole window.
    QTimer::singleShot(0, this, &TabPage::addWatermark);
    m_alertShowing = false;
    if (UserSession *session = UserSession::instance()) {
        connect(session, &UserSession::ended, this, [this](quint64 number, const std::optional<QString> &message) {
            if (number == m_session)
                onSessionEnded(message);
        });
    }
    if (JPushModel *push = JPushModel::instance())
        push->initJPush();
    connectSocket();
}

TabPage::~TabPage()
{
    // A newer root page owns the channel and the session by now: both stay.
    if (UserSession *session = UserSession::instance(); session && m_session != 0)
        session->leave(m_session);
    else if (!currentTabPage || currentTabPage == this)
        kSocket().deactivate();
    m_model->dispose();
}

TabPage *TabPage::tabPageKey()
{
    return currentTabPage;
}

TabModel *TabPage::tabModelOf(const QWidget *context)
{
    for (auto *w = context; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<const TabPage *>(w))
            return page->model();
    }
    return nullptr;
}

TabNavigator *TabPage::navigator(int tabIndex) const
{
    return tabIndex >= 0 && tabIndex < 5 ? m_navigators[size_t(tabIndex)] : nullptr;
}

RailTab *TabPage::railTab(int tabIndex) const
{
    return tabIndex >= 0 && tabIndex < 5 ? m_tabs[size_t(tabIndex)] : nullptr;
}

QWidget *TabPage::buildRail()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("rail"));
    scroll->setAccessibleName(QStringLiteral("导航"));
    // Its tabs are the stops; a focused tab is scrolled into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *rail = new QWidget;
    rail->setAutoFillBackground(true);
    rail->setPalette(QPalette(Qt::white));
    scroll->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(rail);
    column->setContentsMargins(8, 20, 8, 20);
    column->setSpacing(8);

    QWidget *logo = ImageHelper::buildImage(QStringLiteral("assets/images/login_logo.png"), 40, 40, 0, rail);
    logo->setAccessibleName(buildConfig().appName);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto *name = new QLabel(buildConfig().appName, rail);
    QFont nameFont = name->font();
    nameFont.setPixelSize(16);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    column->addSpacing(16);

    for (int i = 0; i < 5; ++i) {
        const RailEntry &entry = kEntries[i];
        auto *tab = new RailTab(QString::fromUtf16(entry.label),
            QStringLiteral(":/assets/images/%1.svg").arg(QLatin1String(entry.icon)), rail);
        m_tabs[size_t(i)] = tab;
        connect(tab, &RailTab::clicked, this, [this, i] { changeSelectPage(i); });
        column->addWidget(tab);
    }
    column->addStretch(1);
    scroll->setWidget(rail);
    scroll->setFixedWidth(rail->sizeHint().width());
    return scroll;
}

void TabPage::changeSelectPage(int index)
{
    m_model->changeSelectPage(index);
    // Home, cases and the address book show the selected organisation.
    if (index >= 0 && index <= 2) {
        if (CompanySelectModel *companies = CompanySelectModel::instance())
            startDetached(companies->loadData());
    }
}

void TabPage::addWatermark()
{
    const QString text
        = SpHelper::getUserName() + QLatin1Char('\n') + StringUtils::getYMDDayFromDate(QDateTime::currentDateTime());
    WatermarkUtil::addWatermark(this, text);
}

void TabPage::connectSocket()
{
    QPointer<TabPage> self(this);
    kSocket().init([self](SocketCmd command) {
        if (self)
            self->onSocketCommand(command);
    });
}

void TabPage::onSessionEnded(const std::optional<QString> &message)
{
    tearDown();
    if (message)
        showTokenFailAlert(*message);
    else
        toSignIn();
}

void TabPage::showTokenFailAlert(const QString &message)
{
    m_alertShowing = true;
    CenterAlert::Options options;
    options.content = message;
    options.dismissible = false;
    QPointer<TabPage> self(this);
    options.confirmCallback = [self] {
        if (!self)
            return;
        self->m_alertShowing = false;
        self->toSignIn();
    };
    CenterAlert::open(this, QStringLiteral("知道了"), QStringLiteral("账户安全提示"), std::move(options));
}

void TabPage::toSignIn()
{
    // A dialog the ended session opened under the alert goes too.
    ModalOverlay::closeAll(window());
    if (Navigator *root = Navigator::root())
        startDetached(root->pushNamedAndRemoveUntil(QStringLiteral("login")));
}

bool TabPage::signedIn() const
{
    return m_session != 0 && UserSession::current() == m_session;
}

QList<QWidget *> TabPage::sessionPages()
{
    QList<QWidget *> pages { this };
    if (Navigator *root = Navigator::root()) {
        bool above = false;
        for (Route *route : root->routes()) {
            QWidget *page = route->page();
            if (above && page)
                pages.append(page);
            above = above || page == this;
        }
    }
    return pages;
}

void TabPage::tearDown()
{
    const QList<QWidget *> pages = sessionPages();
    // None of them hears of a change or an event any more, and their models
    // neither notify nor take a late answer: what the session clears next is
    // for the next person, and a page that reloaded on it would ask again.
    for (QWidget *page : pages)
        PageLife::leave(page);
    // Hidden before they go: the focus has no stop of theirs to move to as
    // they and the layers over them close, so none of them is told to a
    // reader, and the next thing told is the alert or the sign-in page.
    for (QWidget *page : pages)
        page->hide();
    // What the person left open on the window (a question, the profile
    // reminder, the organisation menu, a panel, a message) goes too: none of
    // its buttons can act for an empty or the next user.
    ModalOverlay::closeAll(window());
    LoadingOverlay::clear();
    MyToast::clear();
    ReaderMessage::clearTold(window());
    WatermarkUtil::removeWatermark();
    NetImageCache::instance().clear();
    // The tabs' pages go now, not once the sign-in page has come: a timer of
    // theirs (the update offer, a reload) would still ask, for nobody.
    for (TabNavigator *&navigator : m_navigators)
        std::exchange(navigator, nullptr)->deleteLater();
}

void TabPage::onCompanyChanged(const CompanySelectModel &companies)
{
    const std::optional<Company> &company = companies.selectedCompany();
    const std::optional<QString> id = company ? std::optional<QString>(company->id) : std::nullopt;
    // The same organisation reloaded (renamed, say) is no switch, nor the
    // first one chosen: nothing was open for another.
    if (id == m_companyId)
        return;
    const bool switched = m_companyId.has_value();
    m_companyId = id;
    if (switched)
        leaveOrganisation();
}

void TabPage::leaveOrganisation()
{
    OrganisationScope::leave(window());
}

void TabPage::onSocketCommand(SocketCmd command)
{
    if (!signedIn())
        return;
    JPushModel *push = JPushModel::instance();
    switch (command) {
    case SocketCmd::joinOrgan:
        if (CompanySelectModel *companies = CompanySelectModel::instance())
            startDetached(companies->loadData());
        if (push)
            startDetached(push->getUnReadMessageCount());
        break;
    case SocketCmd::offline:
        if (UserSession *session = UserSession::instance())
            session->signOut(m_session, QStringLiteral("该账号已在其他设备上登录，请重新登录！"));
        break;
    case SocketCmd::unknown:
        if (push)
            startDetached(push->getUnReadMessageCount());
        break;
    }
}

void TabPage::updateDot()
{
    JPushModel *push = JPushModel::instance();
    m_tabs[3]->setDot(push && push->hasNewMessage());
}

void TabPage::showSelected()
{
    const int index = m_model->selectedIndex();
    if (index >= 0 && index < 5)
        m_stack->setCurrentIndex(index);
    for (int i = 0; i < 5; ++i)
        m_tabs[size_t(i)]->setSelected(i == index);
}

#include "moc_tab_page.cpp"
