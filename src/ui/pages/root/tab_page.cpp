#include "ui/pages/root/tab_page.h"

#include "config/build_config.h"
#include "manager/sp_helper.h"
#include "net/api/sign_in_session.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/router/route.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/watermark_util.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/app_models.h"
#include "view_model/base/base_model.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/tab_model.h"
#include "view_model/user_model.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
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

// An app-wide model's change notification (the one thing pages follow of it).
QMetaMethod changedSignal(const QObject *model)
{
    const QMetaObject *type = model->metaObject();
    return type->method(type->indexOfSignal("changed()"));
}

} // namespace

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new TabModel(this))
    , m_session(SignInSession::begin())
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
        m_stack->addWidget(m_navigators[size_t(i)]);
    }
    layout->addWidget(m_stack, 1);
    connect(m_model, &TabModel::changed, this, &TabPage::showSelected);
    showSelected();
    if (JPushModel *push = JPushModel::instance())
        connect(push, &JPushModel::changed, this, &TabPage::updateDot);
    updateDot();

    // Once the page has been painted: the watermark over the whole window.
    QTimer::singleShot(0, this, &TabPage::addWatermark);
    m_alertShowing = false;
    addListener();
    if (JPushModel *push = JPushModel::instance())
        push->initJPush();
    connectSocket();
}

TabPage::~TabPage()
{
    // A newer root page owns the channel by now: leave it running.
    if (!currentTabPage || currentTabPage == this)
        kSocket().deactivate();
    SignInSession::end(m_session);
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

void TabPage::addListener()
{
    EventBus::instance().addListener(
        QStringLiteral("Logout"), this, [this](const std::optional<QString> &message) { onLogout(message); });
}

void TabPage::connectSocket()
{
    QPointer<TabPage> self(this);
    kSocket().init([self](SocketCmd command) {
        if (self)
            self->onSocketCommand(command);
    });
}

void TabPage::onLogout(const std::optional<QString> &message)
{
    if (!signedIn())
        return;
    if (message)
        showTokenFailAlert(*message);
    else
        logout();
}

void TabPage::showTokenFailAlert(const QString &message)
{
    // One alert at a time; what arrives while it shows, or once the
    // sign-out has begun, is dropped.
    if (m_alertShowing || !signedIn())
        return;
    m_alertShowing = true;
    CenterAlert::Options options;
    options.content = message;
    options.dismissible = false;
    QPointer<TabPage> self(this);
    options.confirmCallback = [self] {
        if (!self)
            return;
        self->m_alertShowing = false;
        self->logout();
    };
    CenterAlert::open(this, QStringLiteral("知道了"), QStringLiteral("账户安全提示"), std::move(options));
}

void TabPage::logout()
{
    // The alert's closing logs out; a page logs out once, however many
    // events arrive before it is gone.
    if (m_alertShowing || !SignInSession::end(m_session))
        return;
    stopSession();
    // What the person left open on the window (a question, the profile
    // reminder, the organisation menu, a panel, a message) goes before the
    // user does: nothing of it stays over the sign-in page, and none of its
    // buttons can act for an empty or the next user.
    ModalOverlay::closeAll(window());
    LoadingOverlay::clear();
    MyToast::clear();
    WatermarkUtil::removeWatermark();
    NetImageCache::instance().clear();
    if (JPushModel *push = JPushModel::instance())
        push->clearMsgNum();
    if (UserModel *user = UserModel::instance())
        startDetached(user->clearUser());
    // The next person starts without this one's organisations.
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        companies->clear();
    if (Navigator *root = Navigator::root())
        startDetached(root->pushNamedAndRemoveUntil(QStringLiteral("login")));
}

bool TabPage::signedIn() const
{
    return SignInSession::current() == m_session;
}

void TabPage::stopSession()
{
    kSocket().deactivate();
    // Every page of the session: this one's tabs and whatever stands over
    // it on the root stack, which the sign-in page replaces.
    QList<QObject *> members = findChildren<QObject *>();
    if (Navigator *root = Navigator::root()) {
        bool above = false;
        for (Route *route : root->routes()) {
            QWidget *page = route->page();
            if (above && page) {
                members.append(page);
                members.append(page->findChildren<QObject *>());
            }
            above = above || page == this;
        }
    }
    // From here on none of them hears of a change or an event, and their
    // models neither notify nor take a late answer: clearing the count, the
    // user and the organisations below is for the next person, and a page
    // that reloaded on it would ask with this one's token and be signed out
    // a second time.
    QList<QObject *> sources;
    if (const AppModels *shared = AppModels::instance())
        sources = { shared->jPushModel(), shared->userModel(), shared->tabModel(), shared->companySelectModel() };
    for (QObject *member : std::as_const(members)) {
        for (QObject *source : sources)
            QObject::disconnect(source, changedSignal(source), member, QMetaMethod());
        EventBus::instance().removeListenersOf(member);
        if (auto *model = qobject_cast<BaseModel *>(member))
            model->dispose();
    }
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
        showTokenFailAlert(QStringLiteral("该账号已在其他设备上登录，请重新登录！"));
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
