#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/reader_message.h"
#include "ui/app_router.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/mine/mine_page.h"
#include "ui/pages/mine/system_setting_page.h"
#include "ui/pages/mine/widget/mine_menu_entry.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/util/file_dialogs.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/watermark_util.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_tab_page_session {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString unreadCount = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString myCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString latestNotices = QStringLiteral("/msg-service/msgRecord/findPage");
const QString imageCode = QStringLiteral("/user-service/employeeAppI/getImgCode");

// Counts the account-safety alerts that came on screen.
class AlertCounter final : public QObject
{
public:
    AlertCounter() { qApp->installEventFilter(this); }
    ~AlertCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *alert = qobject_cast<CenterAlert *>(watched);
        if (alert && event->type() == QEvent::Show && alert->accessibleName() == QStringLiteral("账户安全提示"))
            ++shown;
        return false;
    }
};

CannedReply unauthorised()
{
    return FakeService::unauthorised(QStringLiteral("登录已过期"));
}

} // namespace

// The root tab page as the hub of the signed-in state: the "Logout" event,
// the notice channel's commands, the unread dot and the watermark.
class TestTabPageSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
        // The channel stays quiet: its commands are handed in directly.
        KSocket::Timings quiet;
        quiet.pause = std::chrono::hours(1);
        kSocket().setTimings(quiet);
    }

    void init()
    {
        m_store = std::make_unique<testsupport::SignedInStore>();
        QVERIFY(m_store->isOpen());
        m_service.reset();
        m_service.replyData("GET", unreadCount, 3);
        m_service.replyData("GET", myCompanies, Json::array());
        m_models = std::make_unique<AppModels>();
        // The home page's own offers (the profile reminder, a new version)
        // stay away: a test opens what it needs.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
        m_window = std::make_unique<QWidget>();
        m_window->resize(1334, 750);
        m_root = new Navigator(&AppRouter::generateRoute, QStringLiteral("/"), m_window.get());
        m_root->resize(1334, 750);
        Navigator::setRoot(m_root);
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        HomePage::setDelayStarter({});
        Navigator::setRoot(nullptr);
        m_models.reset();
        m_store.reset();
    }

    void entryFetchesTheCountAndShowsTheDot()
    {
        TabPage *page = tabPage();
        QVERIFY(page);
        QTRY_VERIFY(page->railTab(3)->hasDot());
        QVERIFY(!page->railTab(0)->hasDot());
        QCOMPARE(m_service.countOf(unreadCount), 1);
    }

    void watermarkShowsNameAboveToday()
    {
        QVERIFY(tabPage());
        QTRY_VERIFY(WatermarkUtil::current());
        QWidget *layer = WatermarkUtil::current();
        QCOMPARE(layer->window(), m_window.get());
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(layer->accessibleDescription(),
            QStringLiteral("林澄\n") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    void twoUnauthorisedRepliesGiveOneAlertAndOneLogout()
    {
        QTRY_VERIFY(tabPage() && tabPage()->railTab(3)->hasDot());
        m_service.reply("GET", unreadCount, FakeService::unauthorised(QStringLiteral("登录已失效")));
        JPushModel *push = JPushModel::instance();
        startBoth(push);
        QTRY_COMPARE(m_service.countOf(unreadCount), 3);
        QTRY_COMPARE(alerts().size(), 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(alerts().size(), 1);
        CenterAlert *alert = alerts().first();
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertContent"))->text(), QStringLiteral("登录已失效"));

        QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!tabPage());
        QCOMPARE(m_root->depth(), 1);
        QVERIFY(!UserModel::instance()->isLogin());
        QVERIFY(!SpHelper::getUserInfo());
        QVERIFY(!push->hasNewMessage());
        QCOMPARE(push->unReadMessageCount(), 0);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_root->depth(), 1);
    }

    // The token expired after 消息 was seen once: one alert, and once it is
    // confirmed nothing of the session asks the service again (a request
    // with the old token would be refused and sign out a second time).
    void anExpiredSessionAlertsOnceAndAsksNoMore()
    {
        // As in the client, the tabs stay under the sign-in page while it slides in.
        Navigator::setTransitionDuration(280);
        const auto noTransitions = qScopeGuard([] { Navigator::setTransitionDuration(0); });
        const Json notice { { "id", "n1" }, { "title", "立案通知" } };
        m_service.replyData("POST", latestNotices, Json { { "content", Json::array({ notice }) } });
        QPointer<TabPage> page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        // The home page asks for the newest notices too (on its first show,
        // again when the organisations answer): its loads end first.
        QTRY_VERIFY(testsupport::loadsEnded());
        const int noticesBefore = m_service.countOf(latestNotices);
        QVERIFY(testsupport::click(page->railTab(3)));
        QTRY_COMPARE(m_service.countOf(latestNotices), noticesBefore + 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(latestNotices), noticesBefore + 1);
        QVERIFY(testsupport::click(page->railTab(0)));
        QTRY_VERIFY(testsupport::loadsEnded());

        for (const QString &path : { unreadCount, myCompanies })
            m_service.reply("GET", path, unauthorised());
        m_service.reply("POST", latestNotices, unauthorised());
        const AlertCounter counter;
        startDetached(JPushModel::instance()->getUnReadMessageCount());
        QTRY_COMPARE(alerts().size(), 1);
        const qsizetype before = m_service.requests().size();
        QVERIFY(testsupport::click(alerts().first()->confirmButton()));
        QTRY_VERIFY(!page);
        QTRY_VERIFY(testsupport::loadsEnded());

        // Only the sign-in page asks, for its picture code, with no token.
        const auto after = m_service.requests().mid(before);
        for (const auto &request : after) {
            QVERIFY2(request.header("Authorization").isEmpty(), qPrintable(request.path));
            QVERIFY2(request.path.endsWith(QStringLiteral("getImgCode")), qPrintable(request.path));
        }
        QCOMPARE(counter.shown, 1);
        QCOMPARE(m_root->depth(), 1);
    }

    // A second sign-out, and a refusal after the first, neither lead to the
    // sign-in page again nor clear the user once more.
    void signOutRunsOnce()
    {
        QPointer<TabPage> page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        QSignalSpy userChanges(UserModel::instance(), &BaseModel::changed);
        // As 退出登录 signs out, twice.
        EventBus::instance().commit(QStringLiteral("Logout"));
        EventBus::instance().commit(QStringLiteral("Logout"));
        m_service.reply("GET", unreadCount, unauthorised());
        startDetached(JPushModel::instance()->getUnReadMessageCount());
        QTRY_VERIFY(!page);
        QTRY_VERIFY(testsupport::loadsEnded());
        // The store answers in order: once this is written, so is every removal.
        QVERIFY(runTask(StorageManager::putBool(QStringLiteral("probe"), true)));
        QCoreApplication::processEvents();

        QCOMPARE(m_service.countOf(imageCode), 1);
        QCOMPARE(userChanges.size(), 1);
        QVERIFY(!UserModel::instance()->isLogin());
        QVERIFY(alerts().isEmpty());
        QCOMPARE(m_root->depth(), 1);
    }

    void signedInElsewhereAlertsOnceThenLogsOut()
    {
        // The person's avatar, loaded once and kept by the image cache.
        QTemporaryDir pictures;
        NetImageCache::instance().setDirectory(pictures.path());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        CannedReply image;
        QBuffer buffer(&image.body);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        image.contentType = "image/png";
        const QString avatarPath = QStringLiteral("/static/avatar/u1.png");
        m_service.reply("GET", avatarPath, image);
        const QString avatar = m_service.baseUrl() + avatarPath;
        QCOMPARE(runTask(NetImageCache::instance().load(avatar)).size(), QSize(8, 8));
        QCOMPARE(runTask(NetImageCache::instance().load(avatar)).size(), QSize(8, 8));
        QCOMPARE(m_service.countOf(avatarPath), 1);

        m_service.replyData(
            "GET", myCompanies, Json::array({ Json { { "id", "c1" }, { "companyName", "澄溪律所" } } }));
        startDetached(CompanySelectModel::instance()->loadData());
        QTRY_VERIFY(CompanySelectModel::instance()->selectedCompany());
        TabPage *page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        page->onSocketCommand(SocketCmd::offline);
        page->onSocketCommand(SocketCmd::offline);
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->findChild<QLabel *>(QStringLiteral("alertContent"))->text(),
            QStringLiteral("该账号已在其他设备上登录，请重新登录！"));
        // No count refresh for this command.
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(unreadCount), 1);
        // The session ended with the notice: nothing of the person stays
        // under the alert, and a "Logout" now changes nothing.
        QVERIFY(!UserModel::instance()->isLogin());
        QVERIFY(!WatermarkUtil::current());
        EventBus::instance().commit(QStringLiteral("Logout"), QStringLiteral("登录已过期"));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(m_root->depth(), 1);
        QTest::mouseClick(alerts().first()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!tabPage());
        QCOMPARE(m_root->depth(), 1);
        QVERIFY(!UserModel::instance()->isLogin());
        // Nothing of the person stays: no name over the sign-in page, no organisation.
        QVERIFY(!WatermarkUtil::current());
        QVERIFY(!CompanySelectModel::instance()->selectedCompany());
        QVERIFY(CompanySelectModel::instance()->companies().isEmpty());
        // Nor a stored avatar: the picture is asked for again.
        QCOMPARE(runTask(NetImageCache::instance().load(avatar)).size(), QSize(8, 8));
        QCOMPARE(m_service.countOf(avatarPath), 2);
        NetImageCache::instance().setDirectory({});
    }

    // What the last user left open goes with the sign-out: none of it stays
    // over the sign-in page, and none of its buttons acts for nobody.
    void signOutClosesEveryLayerOnTheWindow()
    {
        TabPage *page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        auto *reminder = new UserInfoSettingsNotify(m_window.get());
        reminder->open();
        const QPointer<QAbstractButton> postpone = reminder->postponeButton();
        auto *menu = new CompanyMenu(
            m_window.get(), { QStringLiteral("澄溪律所"), QStringLiteral("溪南调解") }, 0, CompanyMenuPosition());
        menu->open();
        CenterAlert::open(page, QStringLiteral("立即清除"), QStringLiteral("是否清除缓存？"));
        MyToast::show(QStringLiteral("已保存"));
        LoadingOverlay::showInfo(QStringLiteral("请选择服务区域"));
        // A choice told to a reader where the keys were.
        const QString told = QStringLiteral("被告还款，99+，已选中");
        ReaderMessage::tell(page, told);
        QCOMPARE(m_window->findChildren<ModalOverlay *>().size(), 3);

        page->onSocketCommand(SocketCmd::offline);
        CenterAlert *notice = nullptr;
        for (CenterAlert *alert : alerts()) {
            if (alert->accessibleName() == QStringLiteral("账户安全提示"))
                notice = alert;
        }
        QVERIFY(notice);
        // Qt's own layers too: the file dialog the client opens and a popup menu.
        const QPointer<QFileDialog> files = FileDialogs::create(m_window.get());
        files->open();
        const QPointer<QMenu> popup = new QMenu(m_window.get());
        popup->addAction(QStringLiteral("复制"));
        popup->popup(m_window->mapToGlobal(QPoint(200, 200)));
        QTRY_VERIFY(files->isVisible() && QApplication::activePopupWidget() == popup);
        // The modal file dialog keeps the mouse from the window: the alert is
        // confirmed as an assistive tool does it.
        QAccessibleInterface *confirm = QAccessible::queryAccessibleInterface(notice->confirmButton());
        QVERIFY(confirm && confirm->actionInterface());
        confirm->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!tabPage());
        QCOMPARE(m_root->depth(), 1);
        QTRY_VERIFY(m_window->findChildren<ModalOverlay *>().isEmpty());
        QVERIFY(!files->isVisible());
        QVERIFY(!popup->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        delete files;
        QVERIFY(m_window->findChildren<QLabel *>(QStringLiteral("toast")).isEmpty());
        QVERIFY(!LoadingOverlay::current());
        // Nothing told to a reader of the last person stays for the next, shown or not.
        const auto holdsTold = [this, &told] {
            const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
            return std::any_of(widgets.cbegin(), widgets.cend(),
                [&told](const QWidget *widget) { return widget->accessibleName() == told; });
        };
        QTRY_VERIFY(!holdsTold());
        // A reminder left over the sign-in page would keep its choice under no number.
        if (postpone && postpone->isVisible())
            QVERIFY(testsupport::click(postpone));
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(!postpone);
        QVERIFY(StorageManager::getBool(QStringLiteral("kUserInfoFillIn"), true));
    }

    // The service answers slowly, the refusals of a whole session: once it
    // has ended nothing of it waits for a connection, so the sign-in page's
    // picture code leaves at once after 知道了, while the old refusals are
    // still on their way, and none of the old requests goes out later.
    void aSlowRefusalLeavesTheSignInPageFree()
    {
        QPointer<TabPage> page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        CannedReply held;
        held.never = true;
        m_service.reply("GET", myCompanies, held);
        m_service.reply("GET", unreadCount, held);
        startDetached(CompanySelectModel::instance()->loadData());
        constexpr int asked = 8;
        for (int i = 0; i < asked; ++i)
            startDetached(JPushModel::instance()->getUnReadMessageCount());
        // Six reach the service, the client's connections to it; the rest wait.
        QTRY_COMPARE(m_service.countOf(unreadCount), 1 + 5);
        QCOMPARE(m_service.release(myCompanies, unauthorised()), 1);
        QTRY_COMPARE(alerts().size(), 1);
        QVERIFY(testsupport::click(alerts().first()->confirmButton()));
        QTRY_COMPARE(m_service.countOf(imageCode), 1);
        QTRY_VERIFY(!page);

        // The old refusals come in late; what waited never leaves (one may
        // have taken the connection the first refusal freed, before the end).
        m_service.release(unreadCount, unauthorised());
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(m_service.countOf(unreadCount) <= 1 + 6);
        QCOMPARE(m_service.lastTo(imageCode).header("Authorization"), QByteArray());
        QVERIFY(alerts().isEmpty());
        QCOMPARE(m_root->depth(), 1);
    }

    // A reader is told the one alert, then the phone field once, and nothing
    // of the pages and layers of the session that ended.
    void aSignOutTellsTheAlertThenThePhoneField_data()
    {
        QTest::addColumn<int>("journey");
        QTest::addColumn<QStringList>("alertTold");
        const QStringList alert { QStringLiteral("知道了") };
        QTest::newRow("refused by the service") << int(Journey::refused) << alert;
        QTest::newRow("signed in elsewhere, the profile reminder open") << int(Journey::elsewhere) << alert;
        QTest::newRow("退出登录 in 系统设置") << int(Journey::chosen) << QStringList();
    }

    void aSignOutTellsTheAlertThenThePhoneField()
    {
        QFETCH(int, journey);
        QFETCH(QStringList, alertTold);
        // As in the client, the tabs stay under the sign-in page while it slides in.
        Navigator::setTransitionDuration(280);
        const auto noTransitions = qScopeGuard([] { Navigator::setTransitionDuration(0); });
        QPointer<TabPage> page = tabPage();
        QTRY_VERIFY(testsupport::loadsEnded());
        // Where the person stands: on 消息, or on 退出登录 in 我的 › 系统设置.
        QVERIFY(testsupport::click(page->railTab(3)));
        QWidget *standing = page->railTab(3);
        QPointer<QWidget> reminderButton;
        SystemSettingPage *settings = nullptr;
        if (journey == int(Journey::elsewhere)) {
            auto *reminder = new UserInfoSettingsNotify(m_window.get());
            reminder->open();
            reminderButton = reminder->postponeButton();
            QTRY_VERIFY(reminder->isAncestorOf(QApplication::focusWidget()));
        } else if (journey == int(Journey::chosen)) {
            QVERIFY(testsupport::click(page->railTab(MinePage::kMineTabIndex)));
            auto *mine = page->findChild<MinePage *>();
            QTRY_VERIFY(mine && mine->isVisible());
            QVERIFY(testsupport::click(mine->menuRow(MinePage::kMenuCount - 1)));
            settings = qobject_cast<SystemSettingPage *>(mine->menuPage(MinePage::kMenuCount - 1));
            QTRY_VERIFY(settings && settings->logoutButton()->isVisible());
            standing = settings->logoutButton();
        }
        QTRY_VERIFY(testsupport::loadsEnded());
        if (journey != int(Journey::elsewhere)) {
            standing->setFocus(Qt::TabFocusReason);
            QVERIFY(standing->hasFocus());
        }

        testsupport::AccessibilityEvents events;
        switch (Journey(journey)) {
        case Journey::refused:
            m_service.reply("GET", unreadCount, unauthorised());
            startDetached(JPushModel::instance()->getUnReadMessageCount());
            break;
        case Journey::elsewhere:
            page->onSocketCommand(SocketCmd::offline);
            break;
        case Journey::chosen:
            QVERIFY(testsupport::key(settings, Qt::Key_Space));
            break;
        }
        if (!alertTold.isEmpty()) {
            QTRY_COMPARE(alerts().size(), 1);
            QTRY_COMPARE(events.focusNames(), alertTold);
            events.clear();
            QVERIFY(testsupport::key(alerts().first(), Qt::Key_Space));
        }
        QTRY_VERIFY(!page);
        QTRY_VERIFY(testsupport::loadsEnded());
        auto *signIn = qobject_cast<LoginPage *>(m_root->currentPage());
        QVERIFY(signIn);
        QTRY_VERIFY(signIn->phoneField()->lineEdit()->hasFocus());
        QVERIFY(!reminderButton);
        // Then the sign-in page's field, and nothing of the ended session.
        const QStringList told = events.focusNames();
        QVERIFY(!told.isEmpty());
        for (const QString &name : told)
            QCOMPARE(name, QStringLiteral("请输入手机号"));
    }

    void otherCommandsRefreshTheCount_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("organisationLoads");
        QTest::newRow("joined an organisation") << int(SocketCmd::joinOrgan) << 1;
        QTest::newRow("anything else") << int(SocketCmd::unknown) << 0;
    }

    void otherCommandsRefreshTheCount()
    {
        QFETCH(int, command);
        QFETCH(int, organisationLoads);
        TabPage *page = tabPage();
        QTRY_COMPARE(m_service.countOf(unreadCount), 1);
        // The home tab loads the organisations once when it first shows.
        QTRY_COMPARE(m_service.countOf(myCompanies), 1);
        page->onSocketCommand(SocketCmd(command));
        QTRY_COMPARE(m_service.countOf(unreadCount), 2);
        QTRY_COMPARE(m_service.countOf(myCompanies), 1 + organisationLoads);
    }

    void onlyTheFirstThreeTabsReloadOrganisations()
    {
        TabPage *page = tabPage();
        // The home tab loads them when it first shows; then the root page
        // alone, once for each choice of its first three tabs (the home
        // tab's return asks nothing more).
        QTRY_COMPARE(m_service.countOf(myCompanies), 1);
        for (int tab : { 3, 4, 1, 1, 0, 2 })
            QTest::mouseClick(page->railTab(tab), Qt::LeftButton);
        QTRY_COMPARE(m_service.countOf(myCompanies), 1 + 4);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(myCompanies), 1 + 4);
    }

private:
    enum class Journey { refused, elsewhere, chosen };

    TabPage *tabPage() const { return qobject_cast<TabPage *>(m_root->currentPage()); }
    QList<CenterAlert *> alerts() const { return m_window->findChildren<CenterAlert *>(); }
    static void startBoth(JPushModel *push)
    {
        // Two requests in flight at once, both refused.
        static_cast<void>(push->getUnReadMessageCount());
        static_cast<void>(push->getUnReadMessageCount());
    }

    FakeService m_service;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<QWidget> m_window;
    Navigator *m_root = nullptr;
};

} // namespace tst_tab_page_session

CHENGXI_TEST(tst_tab_page_session::TestTabPageSession);
#include "tst_tab_page_session.moc"
