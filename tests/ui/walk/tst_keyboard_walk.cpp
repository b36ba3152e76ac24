#include "demo_world.h"
#include "keyboard_walk.h"
#include "manager/fake_token_vault.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/item_button_accessible.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/reader_states.h"
#include "ui/app_window.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/user_agree_dialog.h"
#include "ui/pages/addressList/join_company_page.h"
#include "ui/pages/case/case_handle_type.h"
#include "ui/pages/case/common/case_status_update_shell.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/repayment/repayment_todo_list_page.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/message/service_notice_list_page.h"
#include "ui/pages/mine/widget/help_html_view.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/list_footer.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

#include <QAccessible>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

// Every page a route or a root tab opens, walked by the keys at the smallest
// window against the demo world: Tab and Shift+Tab round each page, its
// layers and its pickers.
namespace tst_keyboard_walk {

using testsupport::FakeService;

namespace {

// How a page is reached: a root tab, then a route pushed on that tab's
// navigator, then controls pressed by the keys (each found by Tab by its
// name, then Enter).
struct Path
{
    int tab = 0;
    QString route;
    QVariant arguments;
    QStringList presses;
    // A panel opened beside the page with it as context, where no key reaches
    // its opener in a painted list.
    std::function<void(QWidget *page)> panel;
};

// A person's step: the control of that name reached by Tab (a list's item:
// "list › text it holds", reached by the arrows, or seen and clicked), then
// clicked, or its text typed into it (Latin letters), or Enter pressed on
// it (no text); a page tab of that name chosen by the arrows. Or: a control
// seen on top (by its name) and clicked, the keys left where they are; or
// the control reached by the keys, nothing pressed.
struct Step
{
    enum Act { click, keys, tab, seen, reach };
    QString control;
    Act act = keys;
    QString text = {};
};

} // namespace

} // namespace tst_keyboard_walk

Q_DECLARE_METATYPE(tst_keyboard_walk::Path)
Q_DECLARE_METATYPE(QList<tst_keyboard_walk::Step>)

namespace tst_keyboard_walk {

namespace {

QWidget *focusNamed(QWidget *window, const QString &name, int most = 300)
{
    for (int i = 0; i <= most; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // A name, or the name with a count, a value or whom it is for after
        // it ("服务通知，2条未读", "职业年限：5-10年", "拒绝 王某").
        if (focus
            && (walk::nameOf(focus) == name || walk::nameOf(focus).startsWith(name + u'，')
                || walk::nameOf(focus).startsWith(name + u'：') || walk::nameOf(focus).startsWith(name + u' ')))
            return focus;
        if (i < most && !testsupport::key(window, Qt::Key_Tab))
            return nullptr;
    }
    qWarning() << "Tab never reached" << name;
    return nullptr;
}

// Whether a page or a panel of the window is still sliding into place.
bool sliding(QWidget *window)
{
    for (QPropertyAnimation *animation : window->findChildren<QPropertyAnimation *>()) {
        const QByteArray property = animation->propertyName();
        if (animation->state() == QAbstractAnimation::Running && (property == "pos" || property == "geometry"))
            return true;
    }
    return false;
}

// The window at rest: nothing moving, every load answered and shown.
bool settled(QWidget *window)
{
    // A long list under a busy machine may take a while to come in.
    // The help's pictures come by plain requests and make their answers taller.
    const auto picturesIn = [window] {
        const QList<HelpHtmlView *> views = window->findChildren<HelpHtmlView *>();
        return std::all_of(
            views.cbegin(), views.cend(), [](const HelpHtmlView *view) { return view->picturesOnTheWay() == 0; });
    };
    return testsupport::settle(window)
        && testsupport::loadsSettled([window, picturesIn] { return picturesIn() && !sliding(window); });
}

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        m_service.setLogging(false);
        m_service.setFallback(
            [this](const testsupport::RecordedRequest &request) -> std::optional<testsupport::CannedReply> {
                const Json body = request.json();
                testsupport::CannedReply busy;
                busy.body = FakeService::envelope(Json(), 500, QStringLiteral("服务繁忙"));
                if (!m_failPath.isEmpty() && request.path == m_failPath)
                    return busy;
                if (m_failNextPages && body.is_object() && body.contains("pageNumber")
                    && body["pageNumber"].is_number_integer() && body["pageNumber"].get<int>() > 1) {
                    ++m_failedNextPages;
                    return busy;
                }
                return m_world->answer(request);
            });
        Navigator::setTransitionDuration(0);
        KSocket::Timings quiet;
        quiet.pause = std::chrono::hours(1);
        kSocket().setTimings(quiet);
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
        // A case's closed prompt comes by its own time after its detail
        // loads, over whatever then shows: the walks go without it (the
        // detail's own tests show it).
        LitigationCaseInfoRootPage::setDelayStarter([](int, QObject *, std::function<void()>) {});
    }
    void init()
    {
        m_world = std::make_unique<standin::DemoWorld>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::runTask(StorageManager::init(
            m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
    }
    void cleanup()
    {
        LoadingOverlay::clear();
        m_failNextPages = false;
        m_failedNextPages = 0;
        m_failPath.clear();
        m_service.setLogging(false);
        m_listWindow.reset();
        m_window.reset();
        StorageManager::close();
        m_dir.reset();
    }

    void everyPageByKeys_data();
    void everyPageByKeys();
    void signInTakesTheKeysAfterTheAgreement();
    void chosenStatusTabIsSelectedForAReader_data();
    void chosenStatusTabIsSelectedForAReader();
    void reportDoneIsAnAlert();
    void chosenMonthShowsInItsStrip();
    void calendarArrowsGoByDayAndWeek_data();
    void calendarArrowsGoByDayAndWeek();
    void pagedListsGoOnByKeys_data();
    void pagedListsGoOnByKeys();
    void failedPageRetriedByTheFooterKeepsThePlace_data();
    void failedPageRetriedByTheFooterKeepsThePlace();
    void failedPageByKeysToldOnceAndAskedOncePerPress_data();
    void failedPageByKeysToldOnceAndAskedOncePerPress();
    void retriedListTakesTheKeys_data();
    void retriedListTakesTheKeys();
    void takenCaseLeavesTheKeysOnItsNewTab();
    void emptyFieldMessageLeavesTheKeysThere_data();
    void emptyFieldMessageLeavesTheKeysThere();
    void chipKeepsTheKeys_data();
    void chipKeepsTheKeys();
    void panelOpensOnItsFirstControl_data();
    void panelOpensOnItsFirstControl();
    void chosenStepKeepsTheKeys_data();
    void chosenStepKeepsTheKeys();
    void layerClosedByEscTellsOfItsOpener_data();
    void layerClosedByEscTellsOfItsOpener();
    void cardTellsOfItselfAfterItsDetail();
    void smsCodeRequestedGoesStraightToItsField();
    void destructiveActionIsOneTabAway_data();
    void destructiveActionIsOneTabAway();
    void readerPressKeepsThePlace_data();
    void readerPressKeepsThePlace();
    void oneMoveToldOnce_data();
    void oneMoveToldOnce();
    void clickHandsTheKeysOn_data();
    void clickHandsTheKeysOn();

private:
    bool openSignIn(QWidget *&page);
    // Signed in as the demo organisation's founder, agreement given.
    void signIn()
    {
        QVERIFY(testsupport::runTask(SpHelper::setUserAgree()));
        UserModel user;
        const UserInfo info = testsupport::runTask(userService().login(QStringLiteral("Qt"),
            QString::fromLatin1(standin::kDemoSmsCode), QStringLiteral("sms-1"), QStringLiteral("walk-device"),
            QStringLiteral("3"), QString::fromLatin1(standin::kDemoImageCode), QStringLiteral("img-1"),
            QStringLiteral("13800000000"), QStringLiteral("PC")));
        testsupport::runTask(user.saveUser(info));
        QCOMPARE(SpHelper::getUserMobile(), QStringLiteral("13800000000"));
    }
    // Signed in, the page or layer of the path reached by the keys (m_reached).
    void follow(const Path &path);
    TabPage *openRoot()
    {
        m_window = std::make_unique<AppWindow>();
        m_window->resize(AppWindow::kMinimumSize);
        m_window->show();
        if (!QTest::qWaitFor([] { return TabPage::tabPageKey() && TabPage::tabPageKey()->isVisible(); }))
            return nullptr;
        return TabPage::tabPageKey();
    }

    // One of the paged lists in a window of its own, its first page shown.
    RefreshListView *openPagedList(const QString &which);
    // The page tab of that name chosen by the keys (Tab to its bar, then →).
    bool chooseTab(const QString &tab);
    // The signed-in person's mediation organisation, chosen as the current one.
    bool chooseMediation();
    // The list on show of that name.
    QAbstractItemView *listNamed(const QString &list);
    // The keys on the item of the named list whose name holds `item` (Tab
    // to the list, then ↓, or → in a grid); the list.
    QAbstractItemView *reachItem(const QString &list, const QString &item);
    // The control of a step, reached by the keys (for an item, its list's
    // viewport, and at a point of the item beside its buttons); null where
    // it is not met.
    QWidget *reach(const Step &step, QPoint &at);
    // The shown control of that name on top (in the layer open, if any), as
    // the eye finds it; null where none shows.
    QWidget *seen(const QString &name);
    // The step taken on its control; false where it could not be.
    bool take(const Step &step, QWidget *control, QPoint at);
    int requestsTo(const QString &part) const
    {
        int n = 0;
        for (const auto &request : m_service.requests())
            n += request.path.contains(part) ? 1 : 0;
        return n;
    }

    FakeService m_service;
    std::unique_ptr<standin::DemoWorld> m_world;
    std::unique_ptr<QWidget> m_listWindow;
    // Pages past the first answer a failure while set.
    bool m_failNextPages = false;
    // Next pages answered so far with a failure.
    int m_failedNextPages = 0;
    // Requests to this path answer a failure while it is set.
    QString m_failPath;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppWindow> m_window;
    QPointer<QWidget> m_reached;
};

void TestKeyboardWalk::everyPageByKeys_data()
{
    QTest::addColumn<Path>("path");
    const auto tab = [](int index, QStringList presses = {}) { return Path { index, {}, {}, std::move(presses), {} }; };
    const auto route = [](int index, const char *name, QStringList presses = {}) {
        return Path { index, QString::fromLatin1(name), {}, std::move(presses), {} };
    };
    QTest::newRow("首页") << tab(0);
    QTest::newRow("案件") << tab(1);
    QTest::newRow("通讯录") << tab(2);
    QTest::newRow("消息") << tab(3);
    QTest::newRow("我的") << tab(4);
    QTest::newRow("我的 › 机构账单") << tab(4, { QStringLiteral("机构账单") });
    QTest::newRow("我的 › 银行卡管理") << tab(4, { QStringLiteral("银行卡管理") });
    QTest::newRow("我的 › 立案指标登记") << tab(4, { QStringLiteral("立案指标登记") });
    QTest::newRow("我的 › 帮助与反馈") << tab(4, { QStringLiteral("帮助与反馈") });
    QTest::newRow("我的 › 系统设置") << tab(4, { QStringLiteral("系统设置") });
    QTest::newRow("我的案件") << route(0, "myCase");
    QTest::newRow("案件状态") << route(0, "caseStatus");
    QTest::newRow("待办日历") << route(0, "upcomingCalendar");
    QTest::newRow("资讯") << route(0, "newsList");
    QTest::newRow("服务通知") << route(3, "serviceNotice");
    QTest::newRow("机构搜索") << route(2, "organization");
    QTest::newRow("通讯录搜索") << route(2, "addressListSelect");
    QTest::newRow("个人信息") << route(4, "personInfo");
    QTest::newRow("注销账号") << route(4, "accountCancellation");
    QTest::newRow("机构应付") << route(4, "companyPayable");
    QTest::newRow("应付记录") << route(4, "companyBillLog");
    QTest::newRow("还款明细") << route(4, "companyRepaymentDetail");
    QTest::newRow("案件详情") << Path { 1, QStringLiteral("litigationCaseDetail"), QStringLiteral("c-1001"), {}, {} };
    QTest::newRow("案件搜索") << Path { 1, QStringLiteral("caseSearch"),
        QVariant::fromValue(CaseHandleType::litigation), {}, {} };
    QTest::newRow("个人信息面板") << tab(4, { QStringLiteral("个人信息 编辑") });
    QTest::newRow("创建律所") << tab(2, { QStringLiteral("创建律所") });
    QTest::newRow("机构设置") << tab(2, { QStringLiteral("机构设置") });
    QTest::newRow("筛选条件") << tab(1, { QStringLiteral("筛选") });
    Path litigation = tab(1);
    litigation.panel = [](QWidget *page) { startDetached(showLitigationUpdateDialog(QStringLiteral("c-1002"), page)); };
    QTest::newRow("案件状态更新") << litigation;
    Path mediation = tab(1);
    mediation.panel = [](QWidget *page) { startDetached(showMediateUpdateDialog(page, QStringLiteral("md-3002"))); };
    QTest::newRow("调解状态更新") << mediation;
    Path review = tab(1);
    review.panel = [](QWidget *page) {
        auto *detail = new CaseReviewDetailPage(QStringLiteral("rv-3"), true);
        startDetached(DialogHelper::showRightWindow(detail, Navigator::of(page), QStringLiteral("案件详情")));
    };
    QTest::newRow("案件审核详情") << review;
}

void TestKeyboardWalk::follow(const Path &path)
{
    signIn();
    TabPage *root = openRoot();
    QVERIFY(root);
    QVERIFY(settled(m_window.get()));
    if (path.tab != 0) {
        QWidget *rail = focusNamed(m_window.get(), root->railTab(path.tab)->accessibleName());
        QVERIFY(rail);
        QVERIFY(testsupport::key(rail, Qt::Key_Return));
        QVERIFY(settled(m_window.get()));
    }
    TabNavigator *navigator = root->navigator(path.tab);
    if (!path.route.isEmpty()) {
        startDetached(navigator->pushNamed(path.route, path.arguments));
        QVERIFY(settled(m_window.get()));
    }
    if (path.panel) {
        path.panel(navigator->currentPage());
        QVERIFY(settled(m_window.get()));
    }
    for (const QString &name : std::as_const(path.presses)) {
        QPointer<QWidget> opener = focusNamed(m_window.get(), name);
        QVERIFY2(opener, qPrintable(name));
        ModalOverlay *before = walk::topLayer(m_window.get());
        QWidget *pageBefore = navigator->currentPage();
        QVERIFY(testsupport::key(opener, Qt::Key_Return));
        // A tap area taps a moment after the press: until it has, or a layer
        // opened or a page was pushed (the tap waits for it to come back).
        // It may go with the layer it stands in (a sheet's entry).
        if (QPointer<RippleWidget> tap = qobject_cast<RippleWidget *>(opener.data())) {
            QVERIFY(QTest::qWaitFor([&] {
                return !tap || !tap->isPending() || walk::topLayer(m_window.get()) != before
                    || navigator->currentPage() != pageBefore;
            }));
        }
        QVERIFY(settled(m_window.get()));
    }
    ModalOverlay *layer = walk::topLayer(m_window.get());
    m_reached = layer ? static_cast<QWidget *>(layer) : navigator->currentPage();
    QVERIFY(m_reached);
}

void TestKeyboardWalk::everyPageByKeys()
{
    QFETCH(Path, path);
    follow(path);
    if (QTest::currentTestFailed())
        return;
    ModalOverlay *layer = walk::topLayer(m_window.get());
    QWidget *area = m_reached;
    QVERIFY(area);
    QStringList faults = walk::walkArea(area);
    // At the smallest window every panel open holds its content.
    for (RightWindow *panel : m_window->findChildren<RightWindow *>()) {
        if (!panel->isFinished() && panel->isVisible())
            faults << walk::pastTheRightEdge(panel);
    }
    // A page reads top to bottom: only a table may scroll sideways.
    for (const QScrollBar *bar : area->findChildren<QScrollBar *>()) {
        auto *scrolled
            = qobject_cast<QAbstractScrollArea *>(bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr);
        if (bar->orientation() == Qt::Horizontal && bar->isVisible() && !qobject_cast<QTableView *>(scrolled))
            faults << QStringLiteral("a sideways scroll bar on ") + walk::describe(scrolled);
    }

    // Every picker field opens by each of its keys, as a named dialog, and
    // Esc puts the focus back on it.
    for (QWidget *field : walk::expectedStops(area)) {
        if (!walk::isPickerField(field))
            continue;
        const QString name = walk::nameOf(field);
        for (const auto &[key, modifiers] : { std::pair { Qt::Key_Return, Qt::NoModifier },
                 std::pair { Qt::Key_Space, Qt::NoModifier }, std::pair { Qt::Key_Down, Qt::AltModifier } }) {
            const QString which = QStringLiteral("%1 by %2").arg(name, QKeySequence(key | modifiers).toString());
            field->setFocus(Qt::TabFocusReason);
            QVERIFY(testsupport::key(field, key, modifiers));
            QVERIFY(settled(m_window.get()));
            ModalOverlay *picker = walk::topLayer(m_window.get());
            if (!picker || picker == layer) {
                faults << QStringLiteral("the picker does not open: ") + which;
                continue;
            }
            if (walk::nameOf(picker).isEmpty())
                faults << QStringLiteral("a picker with no name: ") + which;
            if (!walk::focusInside(picker))
                faults << QStringLiteral("the focus is not in the picker: ") + which;
            QVERIFY(testsupport::key(picker, Qt::Key_Escape));
            QVERIFY(settled(m_window.get()));
            if (walk::topLayer(m_window.get()) != layer)
                faults << QStringLiteral("Esc does not close the picker: ") + which;
            else if (QApplication::focusWidget() != field)
                faults << QStringLiteral("after the picker the focus is on %1, not %2")
                              .arg(walk::describe(QApplication::focusWidget()), which);
        }
    }

    // A layer opened by Enter closes by Esc with the focus back on what
    // opened it (or what stands in its place, made again).
    if (layer && !path.presses.isEmpty()) {
        const QString openerName = path.presses.last();
        if (walk::nameOf(layer).isEmpty())
            faults << QStringLiteral("a layer with no name");
        QVERIFY(testsupport::key(layer, Qt::Key_Escape));
        QVERIFY(settled(m_window.get()));
        QWidget *focus = QApplication::focusWidget();
        if (walk::topLayer(m_window.get()) == layer)
            faults << QStringLiteral("Esc does not close the layer");
        else if (!focus || walk::nameOf(focus) != openerName)
            faults << QStringLiteral("after Esc the focus is on %1, not on %2").arg(walk::describe(focus), openerName);
        else if (!walk::inView(focus))
            faults << QStringLiteral("after Esc the focus is out of view");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Agreeing by the keys leads to the sign-in form with its first field
// ready for the digits.
void TestKeyboardWalk::signInTakesTheKeysAfterTheAgreement()
{
    m_window = std::make_unique<AppWindow>();
    m_window->resize(AppWindow::kMinimumSize);
    m_window->show();
    QTRY_VERIFY(qobject_cast<UserAgreeDialog *>(walk::topLayer(m_window.get())));
    QWidget *agree = focusNamed(m_window.get(), QStringLiteral("同意并继续"));
    QVERIFY(agree);
    QVERIFY(testsupport::key(agree, Qt::Key_Return));
    QTRY_VERIFY(qobject_cast<LoginPage *>(Navigator::root()->currentPage()));
    auto *page = qobject_cast<LoginPage *>(Navigator::root()->currentPage());
    QVERIFY(settled(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), firstTabStop(page));
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QVERIFY(testsupport::key(page, Qt::Key_1));
    QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("1"));
}

// The case tab's status tabs: the one on show is SELECTED for a reader, and
// the list's name (the tab on show) is told as it changes.
void TestKeyboardWalk::chosenStatusTabIsSelectedForAReader_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("处置中") << QList<int> { Qt::Key_Right } << QStringLiteral("处置中");
    QTest::newRow("已完成") << QList<int> { Qt::Key_Right, Qt::Key_Right } << QStringLiteral("已完成");
    QTest::newRow("案件审核") << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right }
                              << QStringLiteral("案件审核");
    QTest::newRow("待接单") << QList<int> { Qt::Key_Right, Qt::Key_Left } << QStringLiteral("待接单");
}

void TestKeyboardWalk::chosenStatusTabIsSelectedForAReader()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, chosen);
    testsupport::AccessibilityEvents events;
    signIn();
    TabPage *root = openRoot();
    QVERIFY(root);
    QWidget *rail = focusNamed(m_window.get(), root->railTab(1)->accessibleName());
    QVERIFY(rail);
    QVERIFY(testsupport::key(rail, Qt::Key_Return));
    QVERIFY(settled(m_window.get()));
    auto *bar = root->navigator(1)->currentPage()->findChild<QTabBar *>(QStringLiteral("statusBar"));
    QVERIFY(bar);
    QVERIFY(testsupport::tabTo(bar));
    events.clear();
    for (const int key : std::as_const(keys)) {
        QVERIFY(testsupport::keyClick(bar, Qt::Key(key)));
        QVERIFY(settled(m_window.get()));
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->text(QAccessible::Name), chosen);
    QStringList selected;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *tab = list->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QVERIFY(tab->state().selectable);
        if (tab->state().selected)
            selected << tab->text(QAccessible::Name);
    }
    QCOMPARE(selected, QStringList { chosen });
    QStringList named;
    for (const auto &told : events.told(QAccessible::NameChanged)) {
        if (told.role == QAccessible::PageTabList)
            named << told.name;
    }
    QVERIFY2(!named.isEmpty() && named.last() == chosen, qPrintable(named.join(u',')));
}

// "更新成功，等待审核" is told as it shows, as a toast is.
void TestKeyboardWalk::reportDoneIsAnAlert()
{
    testsupport::AccessibilityEvents events;
    QWidget window;
    CaseCompletion completion;
    completion.from = QStringLiteral("开庭");
    buildCaseCompletion(&window, completion);
    QVERIFY(events.messages().isEmpty());
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(events.messages(), QStringList { QStringLiteral("更新成功，等待审核") });
}

// 立案指标登记 at the smallest window opens with the chosen month in its
// strip, narrower than the window.
void TestKeyboardWalk::chosenMonthShowsInItsStrip()
{
    signIn();
    TabPage *root = openRoot();
    QVERIFY(root);
    QVERIFY(settled(m_window.get()));
    for (const QString &name : { root->railTab(4)->accessibleName(), QStringLiteral("立案指标登记") }) {
        QWidget *control = focusNamed(m_window.get(), name);
        QVERIFY(control);
        QVERIFY(testsupport::key(control, Qt::Key_Return));
        QVERIFY(settled(m_window.get()));
    }
    auto *strip = m_window->findChild<QScrollArea *>(QStringLiteral("monthStrip"));
    QVERIFY(strip && strip->isVisible());
    QVERIFY(strip->width() < m_window->width() / 2);
    QWidget *chosen = nullptr;
    for (auto *month : strip->widget()->findChildren<QAbstractButton *>()) {
        if (walk::nameOf(month).endsWith(QStringLiteral("已选中")))
            chosen = month;
    }
    QVERIFY(chosen);
    QVERIFY2(walk::inView(chosen), qPrintable(walk::describe(chosen)));
}

// The days of 待办日历 stand in weeks: ↑ ↓ go a week, ← → a day.
void TestKeyboardWalk::calendarArrowsGoByDayAndWeek_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("days");
    QTest::newRow("↓") << int(Qt::Key_Down) << 7;
    QTest::newRow("↑") << int(Qt::Key_Up) << -7;
    QTest::newRow("→") << int(Qt::Key_Right) << 1;
    QTest::newRow("←") << int(Qt::Key_Left) << -1;
}

void TestKeyboardWalk::calendarArrowsGoByDayAndWeek()
{
    QFETCH(int, key);
    QFETCH(int, days);
    signIn();
    TabPage *root = openRoot();
    QVERIFY(root);
    QVERIFY(settled(m_window.get()));
    startDetached(root->navigator(0)->pushNamed(QStringLiteral("upcomingCalendar")));
    QVERIFY(settled(m_window.get()));
    auto *page = qobject_cast<TodoCalendarPage *>(root->navigator(0)->currentPage());
    QVERIFY(page);
    CalendarGrid *grid = page->dayPage()->calendar();
    // A day in the third week, with a week on either side; chosen, Tab
    // comes into the days there.
    const CalendarGrid::Day from = grid->dayAt(17);
    const CalendarGrid::Day to = grid->dayAt(17 + days);
    QVERIFY(from.enabled && to.enabled);
    page->onDaySelected(from.date);
    QVERIFY(testsupport::tabTo(grid, 80));
    QCOMPARE(grid->currentDay(), from.date);
    QVERIFY(testsupport::keyClick(grid, Qt::Key(key)));
    QCOMPARE(grid->currentDay(), to.date);
    QCOMPARE(QApplication::focusWidget(), grid);
}

RefreshListView *TestKeyboardWalk::openPagedList(const QString &which)
{
    m_listWindow = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_listWindow.get());
    QWidget *page = nullptr;
    if (which == QLatin1String("服务通知")) {
        page = new ServiceNoticeListPage;
    } else if (which == QLatin1String("被告还款")) {
        // The stand-in's day of 120 repayments.
        const QDate today = QDate::currentDate();
        const QDate busy = today.addDays(1).month() == today.month() ? today.addDays(1) : today.addDays(-1);
        page = new RepaymentTodoListPage(busy);
    } else {
        page = new JoinCompanyPage;
    }
    column->addWidget(page);
    m_listWindow->resize(AppWindow::kMinimumSize);
    m_listWindow->show();
    if (!QTest::qWaitForWindowExposed(m_listWindow.get()) || !settled(m_listWindow.get()))
        return nullptr;
    if (auto *join = qobject_cast<JoinCompanyPage *>(page)) {
        join->searchField()->setText(QStringLiteral("律师"));
        if (!testsupport::tabTo(join->searchField()) || !testsupport::key(join->searchField(), Qt::Key_Return))
            return nullptr;
    }
    auto *list = page->findChild<RefreshListView *>();
    if (!list || !QTest::qWaitFor([list] { return list->rowCount() > 0 && testsupport::loadsEnded(); }, 30000)
        || !settled(m_listWindow.get()))
        return nullptr;
    return list;
}

void TestKeyboardWalk::pagedListsGoOnByKeys_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    for (const char *list : { "服务通知", "被告还款", "加入机构" }) {
        QTest::addRow("%s, ↓", list) << QString::fromUtf8(list) << int(Qt::Key_Down);
        QTest::addRow("%s, End", list) << QString::fromUtf8(list) << int(Qt::Key_End);
    }
}

// Every paged list goes on by the keys past its first page: the key on the
// last row asks for the next page, and the same key reaches its rows.
void TestKeyboardWalk::pagedListsGoOnByKeys()
{
    QFETCH(QString, list);
    QFETCH(int, key);
    signIn();
    RefreshListView *view = openPagedList(list);
    QVERIFY(view);
    QAbstractItemView *rows = view->itemView();
    QVERIFY(rows);
    const int firstPage = view->rowCount();
    QVERIFY(testsupport::tabTo(rows, 80));
    // Down to the last row, whose key asks for the next page; no key after
    // it, which would land on rows come meanwhile (a key waits for the
    // window to catch up, and the page may come then).
    for (int press = 0; press < firstPage && rows->currentIndex().row() < firstPage - 1; ++press)
        QVERIFY(testsupport::key(rows, key));
    QVERIFY(QTest::qWaitFor([&] { return view->rowCount() > firstPage; }, 30000));
    QVERIFY(settled(m_listWindow.get()));
    QCOMPARE(rows->currentIndex().row(), firstPage - 1);
    QVERIFY(testsupport::key(rows, key));
    QVERIFY(rows->currentIndex().row() >= firstPage);
    QVERIFY(walk::inView(rows));
    QVERIFY(rows->viewport()->rect().intersects(rows->visualRect(rows->currentIndex())));
    QCOMPARE(QApplication::focusWidget(), rows);
}

void TestKeyboardWalk::failedPageRetriedByTheFooterKeepsThePlace_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("byKeys");
    for (const char *list : { "服务通知", "加入机构" }) {
        QTest::addRow("%s, click", list) << QString::fromUtf8(list) << false;
        QTest::addRow("%s, Tab and Enter", list) << QString::fromUtf8(list) << true;
    }
}

// A failed next page retried from its footer keeps the rows on show and
// the focus: the new rows come below.
void TestKeyboardWalk::failedPageRetriedByTheFooterKeepsThePlace()
{
    QFETCH(QString, list);
    QFETCH(bool, byKeys);
    signIn();
    m_failNextPages = true;
    RefreshListView *view = openPagedList(list);
    QVERIFY(view);
    QAbstractItemView *rows = view->itemView();
    const int firstPage = view->rowCount();
    QScrollBar *bar = rows->verticalScrollBar();
    for (int turn = 0; turn < 20 && view->footerState() != RefreshListView::FooterState::failed; ++turn)
        QVERIFY(testsupport::wheel(rows->viewport(), -5));
    QTRY_COMPARE(view->footerState(), RefreshListView::FooterState::failed);
    QVERIFY(settled(m_listWindow.get()));
    ListFooter *footer = view->footerView();
    QVERIFY(footer->isVisible());
    QCOMPARE(walk::nameOf(footer), QStringLiteral("加载失败，点击重试"));
    m_failNextPages = false;
    QWidget *focus = QApplication::focusWidget();
    const int shown = bar->value();
    const QModelIndex top = rows->indexAt(QPoint(1, 1));
    if (byKeys) {
        QVERIFY(testsupport::tabTo(footer, 80));
        QCOMPARE(bar->value(), shown);
        QVERIFY(testsupport::key(footer, Qt::Key_Return));
    } else {
        QVERIFY(testsupport::click(footer));
    }
    QVERIFY(QTest::qWaitFor([&] { return view->rowCount() > firstPage; }, 30000));
    QVERIFY(settled(m_listWindow.get()));
    QCOMPARE(bar->value(), shown);
    QCOMPARE(rows->indexAt(QPoint(1, 1)), top);
    if (byKeys) {
        QCOMPARE(QApplication::focusWidget(), rows);
        QCOMPARE(rows->currentIndex().row(), firstPage - 1);
    } else {
        QCOMPARE(QApplication::focusWidget(), focus);
    }
}

void TestKeyboardWalk::failedPageByKeysToldOnceAndAskedOncePerPress_data()
{
    QTest::addColumn<QString>("list");
    for (const char *list : { "服务通知", "加入机构" })
        QTest::newRow(list) << QString::fromUtf8(list);
}

// ↓ past the last row while the next page fails: a reader is told the
// failure once, as a message (the footer that shows it is not where the
// keys are). Held down, the key's repeats ask no more; a new press asks
// once again, and is told once again.
void TestKeyboardWalk::failedPageByKeysToldOnceAndAskedOncePerPress()
{
    QFETCH(QString, list);
    signIn();
    m_failNextPages = true;
    RefreshListView *view = openPagedList(list);
    QVERIFY(view);
    QAbstractItemView *rows = view->itemView();
    const int firstPage = view->rowCount();
    QVERIFY(testsupport::tabTo(rows, 80));
    testsupport::AccessibilityEvents events;
    const auto failuresTold = [&events] { return events.messages(); };
    // Every request answered and nothing more on its way.
    const auto quiet = [this] {
        return QTest::qWaitFor([] { return testsupport::loadsEnded(); })
            && (qApp->processEvents(), QTest::qWaitFor([] { return testsupport::loadsEnded(); }))
            && settled(m_listWindow.get());
    };
    // The row that reaches the end asks for the next page.
    for (int press = 0; press < firstPage && rows->currentIndex().row() < firstPage - 1; ++press)
        QVERIFY(testsupport::key(rows, Qt::Key_Down));
    QTRY_COMPARE(view->footerState(), RefreshListView::FooterState::failed);
    QVERIFY(quiet());
    QCOMPARE(m_failedNextPages, 1);
    const QString failed = QStringLiteral("加载失败，点击重试");
    QCOMPARE(failuresTold(), QStringList { failed });
    // Held: the press asks again, its repeats do not.
    QVERIFY(testsupport::keyHeld(rows, Qt::Key_Down, testsupport::KeyHeld::press));
    QTRY_COMPARE(m_failedNextPages, 2);
    QVERIFY(quiet());
    for (int repeat = 0; repeat < 4; ++repeat) {
        QVERIFY(testsupport::keyHeld(rows, Qt::Key_Down, testsupport::KeyHeld::repeat));
        QVERIFY(quiet());
    }
    QVERIFY(testsupport::keyHeld(rows, Qt::Key_Down, testsupport::KeyHeld::release));
    QVERIFY(quiet());
    QCOMPARE(m_failedNextPages, 2);
    QCOMPARE(view->footerState(), RefreshListView::FooterState::failed);
    QCOMPARE(failuresTold(), QStringList({ failed, failed }));
    QCOMPARE(QApplication::focusWidget(), rows);
    QCOMPARE(rows->currentIndex().row(), firstPage - 1);
}

void TestKeyboardWalk::retriedListTakesTheKeys_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("path");
    QTest::newRow("服务通知") << 3 << "serviceNotice"
                              << "/msg-service/msgRecord/findPage";
    QTest::newRow("资讯") << 0 << "newsList"
                          << "/user-service/informationI/loadInformationByPageDesc";
}

// A list whose first load failed, retried by the keys once the service is
// back: the rows come in its error view's place and the keys are on them.
void TestKeyboardWalk::retriedListTakesTheKeys()
{
    QFETCH(int, tab);
    QFETCH(QString, route);
    QFETCH(QString, path);
    m_failPath = path;
    Path reach;
    reach.tab = tab;
    reach.route = route;
    follow(reach);
    if (QTest::currentTestFailed())
        return;
    RefreshListView *list = nullptr;
    for (RefreshListView *shown : m_reached->findChildren<RefreshListView *>()) {
        if (shown->isVisible())
            list = shown;
    }
    QVERIFY(list);
    QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(list->stateView()));
    auto *retry = list->stateView()->findChild<QPushButton *>();
    QVERIFY(retry);
    QVERIFY(testsupport::tabTo(retry, 80));
    m_failPath.clear();
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(retry, Qt::Key_Return));
    QTRY_VERIFY(list->showsRows() && list->rowCount() > 0);
    QVERIFY(settled(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), list->itemView());
    const QStringList told = events.focusNames();
    QVERIFY2(!told.isEmpty() && !told.contains(QStringLiteral("首页")), qPrintable(told.join(u',')));
}

// 接单 agreed: the case tab moves on to 处置中 and the pending list goes;
// the keys go with the bar, to the tab now on show, not to the rail.
void TestKeyboardWalk::takenCaseLeavesTheKeysOnItsNewTab()
{
    signIn();
    TabPage *root = openRoot();
    QVERIFY(root);
    QVERIFY(settled(m_window.get()));
    QWidget *rail = focusNamed(m_window.get(), root->railTab(1)->accessibleName());
    QVERIFY(rail);
    QVERIFY(testsupport::key(rail, Qt::Key_Return));
    QVERIFY(settled(m_window.get()));
    QWidget *casePage = root->navigator(1)->currentPage();
    auto *bar = casePage->findChild<QTabBar *>(QStringLiteral("statusBar"));
    QVERIFY(bar);
    QCOMPARE(bar->currentIndex(), 0);
    auto *pending = casePage->findChild<LitigationListPage *>();
    QVERIFY(pending);
    QTRY_VERIFY(pending->grid()->listView()->model()->rowCount() > 0);
    QVERIFY(settled(m_window.get()));
    const testsupport::RowPoint take = testsupport::cardPoint(pending->grid(), 0, QStringLiteral("接单"));
    QVERIFY(testsupport::click(take.viewport, take.at));
    QVERIFY(settled(m_window.get()));
    QWidget *agree = focusNamed(m_window.get(), QStringLiteral("同意"));
    QVERIFY(agree);
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(agree, Qt::Key_Return));
    QTRY_COMPARE(bar->currentIndex(), 1);
    QVERIFY(settled(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), bar);
    const QStringList told = events.focusNames();
    QVERIFY2(!told.isEmpty() && told.last() == QStringLiteral("处置中"), qPrintable(told.join(u',')));
}

// The window on its sign-in page at the smallest size, the agreement given.
bool TestKeyboardWalk::openSignIn(QWidget *&page)
{
    if (!testsupport::runTask(SpHelper::setUserAgree()))
        return false;
    m_window = std::make_unique<AppWindow>();
    m_window->resize(AppWindow::kMinimumSize);
    m_window->show();
    if (!QTest::qWaitFor([] { return qobject_cast<LoginPage *>(Navigator::root()->currentPage()) != nullptr; }))
        return false;
    page = Navigator::root()->currentPage();
    return settled(m_window.get());
}

// A sign-in field by its hint, among those on show.
QLineEdit *fieldByHint(QWidget *page, const QString &hint)
{
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (edit->placeholderText() == hint && edit->isVisible())
            return edit;
    }
    return nullptr;
}

// The focus events a reader was told, with what each was about, for a
// failure's message.
QString toldFocus(const testsupport::AccessibilityEvents &events)
{
    QStringList told;
    for (const auto &event : events.told(QAccessible::Focus))
        told << QStringLiteral("%1 (role %2)").arg(event.name).arg(int(event.role));
    return told.join(QStringLiteral(", "));
}

// A sign-in form sent by Enter with a field left empty: the message is
// told, and the keys stay in the field, so typing goes on there.
void TestKeyboardWalk::emptyFieldMessageLeavesTheKeysThere_data()
{
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QString>("sentFrom");
    QTest::addColumn<QString>("message");
    QTest::newRow("图形验证码") << QStringList { QStringLiteral("请输入手机号") } << QStringLiteral("请输入图形验证码")
                                << QStringLiteral("请输入图形验证码！");
    QTest::newRow("手机验证码") << QStringList { QStringLiteral("请输入手机号"), QStringLiteral("请输入图形验证码") }
                                << QStringLiteral("请输入手机验证码") << QStringLiteral("请输入手机验证码！");
}

void TestKeyboardWalk::emptyFieldMessageLeavesTheKeysThere()
{
    QFETCH(QStringList, filled);
    QFETCH(QString, sentFrom);
    QFETCH(QString, message);
    testsupport::AccessibilityEvents events;
    QWidget *page = nullptr;
    QVERIFY(openSignIn(page));
    const auto field = [page](const QString &hint) { return fieldByHint(page, hint); };
    for (const QString &hint : std::as_const(filled)) {
        QLineEdit *edit = field(hint);
        QVERIFY2(edit, qPrintable(hint));
        QVERIFY(testsupport::tabTo(edit));
        for (const int digit : { Qt::Key_1, Qt::Key_3, Qt::Key_8, Qt::Key_0 })
            QVERIFY(testsupport::key(edit, digit));
    }
    QLineEdit *empty = field(sentFrom);
    QVERIFY(empty);
    QVERIFY(testsupport::tabTo(empty));
    events.clear();
    QVERIFY(testsupport::key(empty, Qt::Key_Return));
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == message);
    QCOMPARE(events.messages(), QStringList { message });
    // The keys never moved: a reader hears the message, not the field again.
    QVERIFY2(events.told(QAccessible::Focus).isEmpty(), qPrintable(toldFocus(events)));
    // Typed while the message shows, and once it went.
    QVERIFY(testsupport::key(empty, Qt::Key_8));
    QCOMPARE(QApplication::focusWidget(), empty);
    QCOMPARE(empty->text(), QStringLiteral("8"));
    QTRY_VERIFY_WITH_TIMEOUT(!LoadingOverlay::current(), 10000);
    QVERIFY(testsupport::key(empty, Qt::Key_6));
    QCOMPARE(empty->text(), QStringLiteral("86"));
    QCOMPARE(KeyboardFocus::ringedWidget(), empty);
}

// A status chip pressed by Space applies its filter and keeps the keys:
// the chips are made again with the new counts, and a reader hears no other
// control (not "筛选", not a cell of the table beneath). Back on the case
// tab by the rail, a reader is told only of the control with the keys.
void TestKeyboardWalk::chipKeepsTheKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("statusTab");
    QTest::newRow("诉讼 处置中") << QStringLiteral("诉讼") << 1;
    QTest::newRow("执行 处置中") << QStringLiteral("执行") << 1;
    QTest::newRow("诉讼 已完成") << QStringLiteral("诉讼") << 2;
    QTest::newRow("案件审核") << QStringLiteral("诉讼") << 3;
}

void TestKeyboardWalk::chipKeepsTheKeys()
{
    QFETCH(QString, kind);
    QFETCH(int, statusTab);
    testsupport::AccessibilityEvents events;
    follow(Path { 1, {}, {}, { kind }, {} });
    if (QTest::currentTestFailed())
        return;
    TabPage *root = TabPage::tabPageKey();
    QWidget *page = root->navigator(1)->currentPage();
    auto *bar = page->findChild<QTabBar *>(QStringLiteral("statusBar"));
    QVERIFY(bar);
    QVERIFY(testsupport::tabTo(bar));
    for (int i = 0; i < statusTab; ++i) {
        QVERIFY(testsupport::keyClick(bar, Qt::Key_Right));
        QVERIFY(settled(m_window.get()));
    }
    // The second chip on show ("全部" is the first): a checkable text with its count.
    static const QRegularExpression counted(QStringLiteral("^(.+)\\(\\d+\\)$"));
    QList<QAbstractButton *> chips;
    for (auto *button : page->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->isCheckable() && counted.match(walk::nameOf(button)).hasMatch())
            chips << button;
    }
    std::sort(chips.begin(), chips.end(), [](QWidget *a, QWidget *b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QVERIFY(chips.size() >= 2);
    QAbstractButton *chip = chips.at(1);
    const QString status = counted.match(walk::nameOf(chip)).captured(1);
    QVERIFY(!chip->isChecked());
    QVERIFY(testsupport::tabTo(chip));
    events.clear();
    QVERIFY(testsupport::keyClick(chip, Qt::Key_Space));
    QVERIFY(settled(m_window.get()));
    auto *focus = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QVERIFY2(focus && counted.match(walk::nameOf(focus)).captured(1) == status,
        qPrintable(walk::describe(QApplication::focusWidget())));
    QVERIFY(focus->isChecked());
    QCOMPARE(KeyboardFocus::ringedWidget(), focus);
    for (const auto &told : events.told(QAccessible::Focus))
        QVERIFY2(told.name == walk::nameOf(focus), qPrintable(toldFocus(events)));

    // Away by the rail and back: what a reader hears is where the keys are.
    QWidget *mine = focusNamed(m_window.get(), root->railTab(4)->accessibleName());
    QVERIFY(mine);
    QVERIFY(testsupport::key(mine, Qt::Key_Return));
    QVERIFY(settled(m_window.get()));
    QWidget *cases = focusNamed(m_window.get(), root->railTab(1)->accessibleName());
    QVERIFY(cases);
    events.clear();
    QVERIFY(testsupport::key(cases, Qt::Key_Return));
    QVERIFY(settled(m_window.get()));
    for (const auto &told : events.told(QAccessible::Focus))
        QVERIFY2(told.name == walk::nameOf(QApplication::focusWidget()), qPrintable(toldFocus(events)));
}

// A panel opens on the first control of its page, also where the page
// comes with its answer: never on "关闭" beside a page that holds controls.
void TestKeyboardWalk::panelOpensOnItsFirstControl_data()
{
    QTest::addColumn<Path>("path");
    Path litigation { 1, {}, {}, {}, {} };
    litigation.panel = [](QWidget *page) { startDetached(showLitigationUpdateDialog(QStringLiteral("c-1002"), page)); };
    QTest::newRow("案件状态更新") << litigation;
    Path mediation { 1, {}, {}, {}, {} };
    mediation.panel = [](QWidget *page) { startDetached(showMediateUpdateDialog(page, QStringLiteral("md-3002"))); };
    QTest::newRow("调解状态更新") << mediation;
    QTest::newRow("个人信息") << Path { 4, {}, {}, { QStringLiteral("个人信息 编辑") }, {} };
    QTest::newRow("提现申请") << Path { 4, {}, {}, { QStringLiteral("立即提现") }, {} };
    QTest::newRow("筛选") << Path { 1, {}, {}, { QStringLiteral("筛选") }, {} };
    QTest::newRow("添加银行卡") << Path { 4, {}, {}, { QStringLiteral("银行卡管理"), QStringLiteral("添加银行卡") },
        {} };
}

void TestKeyboardWalk::panelOpensOnItsFirstControl()
{
    QFETCH(Path, path);
    testsupport::AccessibilityEvents events;
    follow(path);
    if (QTest::currentTestFailed())
        return;
    auto *panel = qobject_cast<RightWindow *>(m_reached.data());
    QVERIFY2(panel, qPrintable(walk::describe(m_reached)));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && panel->page()->isAncestorOf(focus), qPrintable(walk::describe(focus)));
    QCOMPARE(focus, firstTabStop(panel->page()));
    // While its page loads the panel is told by its title; its close
    // button never, and the first control last.
    const QStringList told = events.focusNames();
    QVERIFY2(!told.contains(QStringLiteral("关闭")), qPrintable(toldFocus(events)));
    QVERIFY2(told.count(told.last()) == 1, qPrintable(toldFocus(events)));
    QCOMPARE(told.last(), QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name));
}

// A step of a status-update panel chosen by Enter: its form shows and the
// keys stay on the step, redrawn as chosen; "关闭" is never told.
void TestKeyboardWalk::chosenStepKeepsTheKeys_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("step");
    Path litigation { 1, {}, {}, {}, {} };
    litigation.panel = [](QWidget *page) { startDetached(showLitigationUpdateDialog(QStringLiteral("c-1003"), page)); };
    QTest::newRow("案件状态更新 立案") << litigation << QStringLiteral("立案");
    Path mediation { 1, {}, {}, {}, {} };
    mediation.panel = [](QWidget *page) { startDetached(showMediateUpdateDialog(page, QStringLiteral("md-3002"))); };
    QTest::newRow("调解状态更新") << mediation << QString();
}

void TestKeyboardWalk::chosenStepKeepsTheKeys()
{
    QFETCH(Path, path);
    QFETCH(QString, step);
    testsupport::AccessibilityEvents events;
    follow(path);
    if (QTest::currentTestFailed())
        return;
    const auto steps = [this] {
        QList<QAbstractButton *> shown;
        for (auto *item : m_reached->findChildren<QAbstractButton *>(QStringLiteral("selectStatusItem"))) {
            if (item->isVisible())
                shown << item;
        }
        return shown;
    };
    QAbstractButton *chosen = nullptr;
    QStringList names;
    for (QAbstractButton *item : steps()) {
        names << walk::nameOf(item);
        // The named step, else the first one not chosen yet.
        if (!chosen && (step.isEmpty() ? !item->isChecked() : walk::nameOf(item) == step))
            chosen = item;
    }
    QVERIFY2(chosen, qPrintable(names.join(u',')));
    if (step.isEmpty())
        step = walk::nameOf(chosen);
    QVERIFY(!chosen->isChecked());
    QVERIFY(testsupport::tabTo(chosen));
    events.clear();
    // Every control the keys pass through on the way, told or not.
    QStringList passed;
    const QMetaObject::Connection watch = connect(qApp, &QApplication::focusChanged, this,
        [&passed](QWidget *, QWidget *now) { passed << (now ? walk::nameOf(now) : QStringLiteral("<none>")); });
    QVERIFY(testsupport::key(chosen, Qt::Key_Return));
    // A reader hears the chosen step say so in its name.
    const QString chosenStep = ReaderStates::chosenName(step, true);
    const auto stepChosen = [&steps, &chosenStep] {
        const QList<QAbstractButton *> shown = steps();
        return std::any_of(shown.cbegin(), shown.cend(),
            [&chosenStep](QAbstractButton *item) { return walk::nameOf(item) == chosenStep && item->isChecked(); });
    };
    QTRY_VERIFY(stepChosen());
    QVERIFY(settled(m_window.get()));
    auto *focus = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QVERIFY2(focus && focus->isVisible() && walk::nameOf(focus) == chosenStep && focus->isChecked(),
        qPrintable(walk::describe(QApplication::focusWidget())));
    QCOMPARE(KeyboardFocus::ringedWidget(), focus);
    disconnect(watch);
    for (const QString &name : std::as_const(passed))
        QVERIFY2(name == step || name == chosenStep, qPrintable(passed.join(u',')));
    for (const auto &told : events.told(QAccessible::Focus))
        QVERIFY2(told.name == step || told.name == chosenStep, qPrintable(toldFocus(events)));
    // Chosen where the keys already were: told as a message too, which Orca
    // speaks (it speaks no change of a name).
    QVERIFY2(events.messages().contains(chosenStep), qPrintable(events.messages().join(u'|')));
}

// A layer or page opened by Enter and closed by Esc: the keys are back on
// what opened it, and that one move is all a reader is told.
void TestKeyboardWalk::layerClosedByEscTellsOfItsOpener_data()
{
    QTest::addColumn<Path>("path");
    // Tabs on from where it opened, before Esc: off 返回 of a pushed page
    // that still loads, whose first control shows later.
    QTest::addColumn<int>("tabs");
    QTest::newRow("机构设置") << Path { 2, {}, {}, { QStringLiteral("机构设置") }, {} } << 0;
    QTest::newRow("个人信息") << Path { 4, {}, {}, { QStringLiteral("个人信息 编辑") }, {} } << 0;
    QTest::newRow("筛选") << Path { 1, {}, {}, { QStringLiteral("筛选") }, {} } << 0;
    QTest::newRow("服务通知 page") << Path { 3, {}, {}, { QStringLiteral("服务通知") }, {} } << 1;
    // A page pushed opens on its first control past 返回.
    QTest::newRow("待办日历 page") << Path { 0, {}, {}, { QStringLiteral("待办日历") }, {} } << 0;
}

void TestKeyboardWalk::layerClosedByEscTellsOfItsOpener()
{
    QFETCH(Path, path);
    QFETCH(int, tabs);
    testsupport::AccessibilityEvents events;
    follow(path);
    if (QTest::currentTestFailed())
        return;
    for (int i = 0; i < tabs; ++i) {
        QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Tab));
        QVERIFY(settled(m_window.get()));
    }
    QWidget *from = QApplication::focusWidget();
    QVERIFY(from && m_reached->isAncestorOf(from));
    QVERIFY2(walk::nameOf(from) != QStringLiteral("返回"), qPrintable(walk::describe(from)));
    events.clear();
    QVERIFY(testsupport::key(from, Qt::Key_Escape));
    // A page goes back once its 返回 has tapped and it has slid out.
    QTRY_VERIFY2(QApplication::focusWidget() && (!m_reached || !m_reached->isVisible()),
        qPrintable(walk::describe(QApplication::focusWidget())));
    QVERIFY(settled(m_window.get()));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && walk::nameOf(focus).startsWith(path.presses.last()), qPrintable(walk::describe(focus)));
    const auto told = events.told(QAccessible::Focus);
    QVERIFY2(told.size() == 1 && told.first().name == walk::nameOf(focus), qPrintable(toldFocus(events)));
}

// Esc from a review card's detail: the keys are back on the card, told
// as one move, to the card (the list as they come into it, then the card;
// not the list alone, nor a button besides).
void TestKeyboardWalk::cardTellsOfItselfAfterItsDetail()
{
    testsupport::AccessibilityEvents events;
    follow(Path { 1, {}, {}, {}, {} });
    if (QTest::currentTestFailed())
        return;
    QWidget *page = TabPage::tabPageKey()->navigator(1)->currentPage();
    auto *bar = page->findChild<QTabBar *>(QStringLiteral("statusBar"));
    QVERIFY(bar);
    QVERIFY(testsupport::tabTo(bar));
    for (int i = 0; i < 3; ++i)
        QVERIFY(testsupport::keyClick(bar, Qt::Key_Right));
    QVERIFY(settled(m_window.get()));
    QAbstractItemView *list = nullptr;
    for (auto *view : page->findChildren<QListView *>()) {
        if (view->isVisible() && walk::nameOf(view) == QStringLiteral("案件审核"))
            list = view;
    }
    QVERIFY(list);
    QVERIFY(testsupport::tabTo(list, 80));
    QVERIFY(list->currentIndex().isValid());
    const QString card = list->currentIndex().data(Qt::AccessibleTextRole).toString();
    QVERIFY(!card.isEmpty());
    QVERIFY(testsupport::key(list, Qt::Key_Return));
    QTRY_VERIFY(walk::topLayer(m_window.get()));
    QVERIFY(settled(m_window.get()));
    ModalOverlay *detail = walk::topLayer(m_window.get());
    QVERIFY(detail);
    events.clear();
    QVERIFY(testsupport::key(detail, Qt::Key_Escape));
    QVERIFY(settled(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), list);
    const auto told = events.moves();
    QVERIFY2(told.size() == 1 && told.first().name == card && told.first().role == QAccessible::ListItem,
        qPrintable(toldFocus(events)));
}

// "获取验证码" pressed by the keys: the code is sent and the keys go to the
// field it is typed in, straight from the button (which now counts down,
// disabled), with no stop between.
void TestKeyboardWalk::smsCodeRequestedGoesStraightToItsField()
{
    testsupport::AccessibilityEvents events;
    QWidget *page = nullptr;
    QVERIFY(openSignIn(page));
    const auto field = [page](const QString &hint) { return fieldByHint(page, hint); };
    const QList<QPair<QString, QList<int>>> typed {
        { QStringLiteral("请输入手机号"),
            { Qt::Key_1, Qt::Key_3, Qt::Key_8, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_0,
                Qt::Key_0, Qt::Key_0 } },
        { QStringLiteral("请输入图形验证码"), { Qt::Key_8, Qt::Key_K, Qt::Key_3, Qt::Key_P } },
    };
    for (const auto &[hint, keys] : typed) {
        QLineEdit *edit = field(hint);
        QVERIFY2(edit, qPrintable(hint));
        QVERIFY(testsupport::tabTo(edit));
        for (const int key : keys)
            QVERIFY(testsupport::key(edit, key));
    }
    QLineEdit *sms = field(QStringLiteral("请输入手机验证码"));
    QVERIFY(sms);
    QWidget *request = focusNamed(m_window.get(), QStringLiteral("获取验证码"));
    QVERIFY(request);
    events.clear();
    QVERIFY(testsupport::key(request, Qt::Key_Return));
    QTRY_VERIFY(QApplication::focusWidget() == sms);
    QVERIFY(settled(m_window.get()));
    const auto told = events.told(QAccessible::Focus);
    QVERIFY(!told.isEmpty());
    for (const auto &event : told)
        QVERIFY2(event.name == walk::nameOf(sms), qPrintable(toldFocus(events)));
}

bool TestKeyboardWalk::chooseMediation()
{
    CompanySelectModel *companies = CompanySelectModel::instance();
    std::optional<Company> chosen;
    for (const Company &one : companies->companies()) {
        if (one.isMediationType())
            chosen = one;
    }
    if (!chosen)
        return false;
    companies->upSelectedCompany(chosen);
    return settled(m_window.get());
}

bool TestKeyboardWalk::chooseTab(const QString &tab)
{
    QTabBar *bar = nullptr;
    for (QTabBar *shown : m_window->findChildren<QTabBar *>()) {
        for (int i = 0; shown->isVisible() && i < shown->count(); ++i) {
            if (shown->tabText(i) == tab)
                bar = shown;
        }
    }
    if (!bar || !testsupport::tabTo(bar, 80))
        return false;
    for (int i = 0; i < bar->count() && bar->tabText(bar->currentIndex()) != tab; ++i) {
        if (!testsupport::keyClick(bar, Qt::Key_Right))
            return false;
    }
    return bar->tabText(bar->currentIndex()) == tab && settled(m_window.get());
}

QAbstractItemView *TestKeyboardWalk::listNamed(const QString &list)
{
    // "name#2": the second of that name on show.
    const qsizetype mark = list.indexOf(u'#');
    const QString name = mark < 0 ? list : list.left(mark);
    int nth = mark < 0 ? 1 : list.mid(mark + 1).toInt();
    QStringList names;
    for (QAbstractItemView *shown : m_window->findChildren<QAbstractItemView *>()) {
        if (!shown->isVisible())
            continue;
        if (walk::nameOf(shown) == name && --nth == 0)
            return shown;
        names << walk::nameOf(shown);
    }
    qWarning() << "No list" << list << "among" << names;
    return nullptr;
}

QAbstractItemView *TestKeyboardWalk::reachItem(const QString &list, const QString &item)
{
    QAbstractItemView *view = listNamed(list);
    if (!view || !testsupport::tabTo(view, 80))
        return nullptr;
    // Down goes a line of a grid on at once: there Right goes item by item.
    const auto *grid = qobject_cast<QListView *>(view);
    const Qt::Key next = grid && grid->isWrapping() ? Qt::Key_Right : Qt::Key_Down;
    QStringList seen;
    for (int i = 0; i < 40; ++i) {
        const QModelIndex current = view->currentIndex();
        const QString text = current.data(Qt::AccessibleTextRole).toString() + u' '
            + current.data(Qt::AccessibleDescriptionRole).toString();
        if (current.isValid() && (item == u"*" || text.contains(item)))
            return view;
        seen << text;
        if (!testsupport::keyClick(view, next))
            return nullptr;
    }
    qWarning() << "No item holding" << item << "in" << list << "among" << seen;
    return nullptr;
}

QWidget *TestKeyboardWalk::seen(const QString &name)
{
    const auto find = [this, &name]() -> QWidget * {
        ModalOverlay *layer = walk::topLayer(m_window.get());
        QWidget *area = layer ? static_cast<QWidget *>(layer) : m_window.get();
        for (QWidget *w : area->findChildren<QWidget *>()) {
            if (!w->isVisible() || walk::nameOf(w) != name || qobject_cast<QAbstractItemView *>(w))
                continue;
            QWidget *top = w->window();
            QWidget *hit = top->childAt(w->mapTo(top, w->rect().center()));
            if (hit == w || w->isAncestorOf(hit))
                return w;
        }
        return nullptr;
    };
    // What a press opened (a panel, a picker) may still be on its way.
    QWidget *found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = find()) != nullptr; }))
        qWarning() << "Nothing named" << name << "shows on top";
    return found;
}

QWidget *TestKeyboardWalk::reach(const Step &step, QPoint &at)
{
    const qsizetype mark = step.control.indexOf(u'›');
    if (mark < 0)
        return step.act == Step::seen ? seen(step.control) : focusNamed(m_window.get(), step.control);
    const QString list = step.control.left(mark).trimmed();
    const QString item = step.control.mid(mark + 1).trimmed();
    if (step.act != Step::click && step.act != Step::seen) {
        QAbstractItemView *view = reachItem(list, item);
        return view ? view->viewport() : nullptr;
    }
    // An item clicked is found by the eye, the keys left where they are.
    QAbstractItemView *view = listNamed(list);
    if (!view || !view->model())
        return nullptr;
    QModelIndex index;
    const QAbstractItemModel *items = view->model();
    for (int row = 0; !index.isValid() && row < items->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; !index.isValid() && column < items->columnCount(view->rootIndex()); ++column) {
            const QModelIndex one = items->index(row, column, view->rootIndex());
            if (one.data(Qt::AccessibleTextRole).toString().contains(item))
                index = one;
        }
    }
    // A point of the item beside its buttons.
    const QRect cell = view->visualRect(index);
    if (cell.isEmpty())
        return nullptr;
    at = cell.topLeft() + QPoint(cell.width() / 3, cell.height() / 4);
    QAccessibleInterface *node = ItemViewAccessible::itemNode(view, index);
    for (int i = 0; node && i < node->childCount(); ++i) {
        if (node->child(i)->rect().contains(view->viewport()->mapToGlobal(at)))
            return nullptr;
    }
    return view->viewport();
}

bool TestKeyboardWalk::take(const Step &step, QWidget *control, QPoint at)
{
    if (step.act == Step::tab)
        return chooseTab(step.control);
    if (!control)
        return false;
    if (step.act == Step::click || step.act == Step::seen)
        return testsupport::click(control, at);
    if (step.act == Step::reach)
        return true;
    if (step.text.isEmpty())
        return testsupport::key(control, Qt::Key_Return);
    for (const QChar c : step.text) {
        if (!testsupport::key(control, Qt::Key_A + (c.unicode() - u'a')))
            return false;
    }
    return true;
}

// A panel whose first control deletes, withdraws, unbinds or sends at once
// opens by Enter with the keys on itself, told as its title: the next Enter
// sends nothing. The action is one Tab away, and Enter there runs it.
void TestKeyboardWalk::destructiveActionIsOneTabAway_data()
{
    QTest::addColumn<Path>("path");
    // A page tab chosen, then a list's item opened by Enter; none: the
    // last press opened the panel.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("action");
    // What the action's request goes to.
    QTest::addColumn<QString>("sent");
    QTest::newRow("登录设备管理 删除") << Path { 4, {}, {},
        { QStringLiteral("系统设置"), QStringLiteral("账户安全"), QStringLiteral("登录设备管理") }, {} }
                                       << QString() << QString() << QString() << QStringLiteral("删除")
                                       << QStringLiteral("/delete/");
    QTest::newRow("银行卡详情 解绑") << Path { 4, {}, {}, { QStringLiteral("银行卡管理") }, {} } << QString()
                                     << QStringLiteral("银行卡") << QString() << QStringLiteral("解绑")
                                     << QStringLiteral("cancelBankCard/");
}

void TestKeyboardWalk::destructiveActionIsOneTabAway()
{
    QFETCH(Path, path);
    QFETCH(QString, tab);
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, action);
    QFETCH(QString, sent);
    testsupport::AccessibilityEvents events;
    m_service.setLogging(true);
    follow(path);
    if (QTest::currentTestFailed())
        return;
    if (!tab.isEmpty())
        QVERIFY(chooseTab(tab));
    if (!list.isEmpty()) {
        QAbstractItemView *view = reachItem(list, item);
        QVERIFY(view);
        ModalOverlay *before = walk::topLayer(m_window.get());
        QVERIFY(testsupport::key(view, Qt::Key_Return));
        QTRY_VERIFY(walk::topLayer(m_window.get()) != before);
        QVERIFY(settled(m_window.get()));
    }
    auto *panel = qobject_cast<RightWindow *>(walk::topLayer(m_window.get()));
    QVERIFY(panel);
    QCOMPARE(requestsTo(sent), 0);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(!walk::nameOf(focus).startsWith(action), qPrintable(walk::describe(focus)));
    const QStringList told = events.focusNames();
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.last(), walk::nameOf(focus));

    const qsizetype asked = m_service.requests().size();
    QVERIFY(testsupport::key(focus, Qt::Key_Return));
    QVERIFY(settled(m_window.get()));
    QVERIFY2(m_service.requests().size() == asked,
        qPrintable(m_service.requests().last().path + u' ' + walk::describe(focus)));
    QCOMPARE(walk::topLayer(m_window.get()), panel);

    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Tab));
    QWidget *actionControl = QApplication::focusWidget();
    QVERIFY2(walk::nameOf(actionControl).startsWith(action), qPrintable(walk::describe(actionControl)));
    QVERIFY(testsupport::key(actionControl, Qt::Key_Return));
    // A tap area taps a moment after the key.
    QTRY_COMPARE(requestsTo(sent), 1);
    QVERIFY(settled(m_window.get()));
}

// A reader's press on a painted button (a card's, a table's action, a page
// tab) puts the keys where a click does: on that button of its item, so
// Esc from what it opened gives them back there, as after Enter.
void TestKeyboardWalk::readerPressKeepsThePlace_data()
{
    QTest::addColumn<bool>("mediation");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("list");
    // The pressed node's name starts so (the tab's name, where no list is
    // named); "*": an item's own press.
    QTest::addColumn<QString>("button");
    // Pressed by a reader, clicked through the window, or reached and
    // pressed by the keys.
    QTest::addColumn<QString>("by");
    const QString reader = QStringLiteral("reader");
    QTest::newRow("诉讼 查看") << false << QStringLiteral("处置中") << QStringLiteral("案件列表")
                               << QStringLiteral("查看") << reader;
    QTest::newRow("诉讼 更新") << false << QStringLiteral("处置中") << QStringLiteral("案件列表")
                               << QStringLiteral("更新") << reader;
    QTest::newRow("诉讼 更新, keys") << false << QStringLiteral("处置中") << QStringLiteral("案件列表")
                                     << QStringLiteral("更新") << QStringLiteral("keys");
    QTest::newRow("案件审核 card") << false << QStringLiteral("案件审核") << QStringLiteral("案件审核")
                                   << QStringLiteral("*") << reader;
    QTest::newRow("调解 更新") << true << QStringLiteral("处置中") << QStringLiteral("调解案件")
                               << QStringLiteral("更新") << reader;
    QTest::newRow("调解 更新, clicked") << true << QStringLiteral("处置中") << QStringLiteral("调解案件")
                                        << QStringLiteral("更新") << QStringLiteral("mouse");
    QTest::newRow("调解 更新, keys") << true << QStringLiteral("处置中") << QStringLiteral("调解案件")
                                     << QStringLiteral("更新") << QStringLiteral("keys");
    QTest::newRow("已完成") << false << QStringLiteral("处置中") << QString() << QStringLiteral("已完成") << reader;
}

void TestKeyboardWalk::readerPressKeepsThePlace()
{
    QFETCH(bool, mediation);
    QFETCH(QString, tab);
    QFETCH(QString, list);
    QFETCH(QString, button);
    QFETCH(QString, by);
    testsupport::AccessibilityEvents events;
    follow(Path { 1, {}, {}, {}, {} });
    if (QTest::currentTestFailed())
        return;
    if (mediation)
        QVERIFY(chooseMediation());
    QVERIFY(chooseTab(tab));
    QAccessibleInterface *pressed = nullptr;
    QAbstractItemView *view = nullptr;
    QTabBar *bar = nullptr;
    if (list.isEmpty()) {
        // A page tab: the keys are elsewhere on the page when a reader presses it.
        bar = qobject_cast<QTabBar *>(QApplication::focusWidget());
        QVERIFY(bar);
        QVERIFY(testsupport::key(bar, Qt::Key_Tab));
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; i < tabs->childCount(); ++i) {
            if (tabs->child(i)->text(QAccessible::Name) == button)
                pressed = tabs->child(i);
        }
    } else {
        view = listNamed(list);
        QVERIFY(view);
        // A named button of an item, or (*) the item's own press.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(view);
        QVERIFY(node);
        QList<QAccessibleInterface *> items;
        if (QAccessibleTableInterface *table = node->tableInterface()) {
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    if (QAccessibleInterface *cell = table->cellAt(row, column))
                        items << cell;
                }
            }
        }
        const auto presses = [](QAccessibleInterface *node) {
            QAccessibleActionInterface *actions = node->actionInterface();
            return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())
                && !node->state().disabled;
        };
        QStringList seen;
        QList<QAccessibleInterface *> matches;
        for (QAccessibleInterface *one : std::as_const(items)) {
            QList<QAccessibleInterface *> candidates { one };
            for (int i = 0; i < one->childCount(); ++i)
                candidates << one->child(i);
            for (QAccessibleInterface *candidate : std::as_const(candidates)) {
                const QString name = candidate->text(QAccessible::Name);
                seen << name;
                const bool named = button == QLatin1String("*") ? candidate == one : name.startsWith(button + u' ');
                if (named && presses(candidate))
                    matches << candidate;
            }
        }
        // The second where there is one: the keys' first landing is no answer.
        pressed = matches.value(1, matches.value(0));
        QVERIFY2(pressed, qPrintable(seen.join(u'|')));
    }
    QString name = pressed->text(QAccessible::Name);
    // What a reader finds focused in the view: the current item, or the
    // painted button in it the keys are on.
    const auto onKeys = [view]() -> QAccessibleInterface * {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(view)->focusChild();
        if (!item)
            return nullptr;
        for (int i = 0; i < item->childCount(); ++i) {
            if (item->child(i)->state().focused)
                return item->child(i);
        }
        return item;
    };
    ModalOverlay *layer = walk::topLayer(m_window.get());
    QWidget *pageBefore = TabPage::tabPageKey()->navigator(1)->currentPage();
    if (by == u"mouse") {
        QVERIFY(testsupport::click(view->viewport(), view->viewport()->mapFromGlobal(pressed->rect().center())));
    } else if (by == u"keys") {
        // On to the first such button the arrows reach.
        QVERIFY(testsupport::tabTo(view, 80));
        const auto onOne
            = [&onKeys, &button] { return onKeys() && onKeys()->text(QAccessible::Name).startsWith(button + u' '); };
        for (int i = 0; i < 20 && !onOne(); ++i)
            QVERIFY(testsupport::key(view, Qt::Key_Right));
        QVERIFY2(onOne(), qPrintable(onKeys() ? onKeys()->text(QAccessible::Name) : QString()));
        name = onKeys()->text(QAccessible::Name);
        QVERIFY(testsupport::key(view, Qt::Key_Return));
    } else {
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QVERIFY(settled(m_window.get()));
    const bool opened
        = walk::topLayer(m_window.get()) != layer || TabPage::tabPageKey()->navigator(1)->currentPage() != pageBefore;
    if (opened) {
        events.clear();
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Escape));
        QVERIFY(settled(m_window.get()));
    }
    // A page pushed goes back on the loop's next turns.
    QTRY_VERIFY(QApplication::focusWidget() == (bar ? static_cast<QWidget *>(bar) : view));
    QWidget *focus = QApplication::focusWidget();
    if (bar) {
        QCOMPARE(focus, bar);
        QCOMPARE(bar->tabText(bar->currentIndex()), button);
        return;
    }
    QVERIFY2(focus == view, qPrintable(walk::describe(focus)));
    // The keys are on the pressed button: what a reader finds focused.
    QVERIFY(onKeys());
    QCOMPARE(onKeys()->text(QAccessible::Name), name);
    // Back from what it opened is one move, told once (the view as the
    // keys come into it, then the pressed button, on the loop's next turn).
    if (opened) {
        const QAccessible::Id viewNode = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(view));
        QTRY_VERIFY2(!events.moves().isEmpty() && events.moves().constLast().id != viewNode,
            qPrintable(toldFocus(events)));
        const auto told = events.moves();
        QVERIFY2(told.size() == 1 && told.first().name == name, qPrintable(toldFocus(events)));
    }
}

// One move, however it was made (a click, a key, a submission whose panel
// closes), is told to a reader once, as where the keys land; a success
// said as its panel closes is told once too.
void TestKeyboardWalk::oneMoveToldOnce_data()
{
    QTest::addColumn<Path>("path");
    // As the mediation organisation.
    QTest::addColumn<bool>("mediation");
    // The last one is the move counted.
    QTest::addColumn<QList<Step>>("steps");
    // Said as the move ends, if anything.
    QTest::addColumn<QString>("success");
    using S = Step;
    QTest::newRow("服务通知 clicked") << Path { 3, {}, {}, {}, {} } << false
                                      << QList<Step> { { QStringLiteral("服务通知"), S::click } } << QString();
    QTest::newRow("账户安全 clicked") << Path { 4, {}, {}, { QStringLiteral("系统设置") }, {} } << false
                                      << QList<Step> { { QStringLiteral("账户安全"), S::click } } << QString();
    // A push button's click is told as what it opens taking the keys, as after Enter.
    QTest::newRow("筛选 clicked") << Path { 1, {}, {}, {}, {} } << false
                                  << QList<Step> { { QStringLiteral("筛选"), S::click } } << QString();
    QTest::newRow("移除 clicked") << Path { 2, {}, {}, {}, {} } << false
                                  << QList<Step> { { QStringLiteral("成员 › 王安"), S::keys },
                                         { QStringLiteral("移除"), S::click } }
                                  << QString();
    Path reminder { 0, {}, {}, {}, {} };
    reminder.panel = [](QWidget *page) { (new UserInfoSettingsNotify(page->window()))->open(); };
    QTest::newRow("职业年限 sheet") << reminder << false << QList<Step> { { QStringLiteral("职业年限"), S::keys } }
                                    << QString();
    QTest::newRow("调解 card clicked") << Path { 1, {}, {}, {}, {} } << true
                                       << QList<Step> { { QStringLiteral("处置中"), S::tab },
                                              { QStringLiteral("调解案件 › 溪源"), S::click } }
                                       << QString();
    // Told as the member's panel taking the keys, as after Enter on the member.
    QTest::newRow("成员 clicked") << Path { 2, {}, {}, {}, {} } << false
                                  << QList<Step> { { QStringLiteral("成员 › 王安"), S::click } } << QString();
    QTest::newRow("反馈成功") << Path { 4, {}, {}, { QStringLiteral("帮助与反馈"), QStringLiteral("添加反馈信息") },
        {} } << false
                              << QList<Step> { { QStringLiteral("请输入意见或建议"), S::keys, QStringLiteral("ok") },
                                     { QStringLiteral("提交反馈"), S::keys } }
                              << QStringLiteral("反馈成功");
    QTest::newRow("登记成功") << Path { 4, {}, {}, { QStringLiteral("立案指标登记") }, {} } << false
                              << QList<Step> { { QStringLiteral("立案指标 › 浙江"), S::keys },
                                     { QStringLiteral("确认"), S::keys } }
                              << QStringLiteral("登记成功");
    QTest::newRow("已拒绝") << Path { 2, {}, {}, { QStringLiteral("新的成员") }, {} } << false
                            << QList<Step> { { QStringLiteral("拒绝"), S::keys },
                                   { QStringLiteral("拒绝理由"), S::keys, QStringLiteral("no") },
                                   { QStringLiteral("确认"), S::keys } }
                            << QStringLiteral("已拒绝");
    QTest::newRow("已移除") << Path { 2, {}, {}, {}, {} } << false
                            << QList<Step> { { QStringLiteral("成员 › 王安"), S::keys },
                                   { QStringLiteral("移除"), S::keys }, { QStringLiteral("是"), S::keys } }
                            << QStringLiteral("已移除");
    QTest::newRow("申请成功") << Path { 2, {}, {}, { QStringLiteral("申请历史") }, {} } << false
                              << QList<Step> { { QStringLiteral("申请历史 › 甬江"), S::keys },
                                     { QStringLiteral("重新提交"), S::keys } }
                              << QStringLiteral("申请成功");
}

void TestKeyboardWalk::oneMoveToldOnce()
{
    QFETCH(Path, path);
    QFETCH(bool, mediation);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, success);
    testsupport::AccessibilityEvents events;
    follow(path);
    if (QTest::currentTestFailed())
        return;
    if (mediation)
        QVERIFY(chooseMediation());
    QPointer<QWidget> before;
    ModalOverlay *layer = nullptr;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        QPoint at;
        QWidget *control = step.act == Step::tab ? nullptr : reach(step, at);
        QVERIFY2(control || step.act == Step::tab, qPrintable(step.control));
        if (i + 1 < steps.size()) {
            ModalOverlay *below = walk::topLayer(m_window.get());
            QVERIFY2(take(step, control, at), qPrintable(step.control));
            // An item's Enter opens its panel once its tap runs, after the
            // splash: the next step's keys are for that panel, not for what
            // Tab meets meanwhile.
            if (step.act == Step::keys && step.control.contains(u'›'))
                QTRY_VERIFY2(walk::topLayer(m_window.get()) != below, qPrintable(step.control));
            QVERIFY(settled(m_window.get()));
            continue;
        }
        // A click comes from elsewhere: the keys go off the control first.
        if (step.act == Step::click && QApplication::focusWidget() == control) {
            QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
            QVERIFY(settled(m_window.get()));
        }
        before = QApplication::focusWidget();
        layer = walk::topLayer(m_window.get());
        events.clear();
        QVERIFY2(take(step, control, at), qPrintable(step.control));
        // A tap area taps a moment after the click; a success closes its
        // panel once its answer came.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != before
            && QApplication::focusWidget() != control);
    }
    QVERIFY(settled(m_window.get()));
    if (!success.isEmpty()) {
        QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == success);
        const auto panelShown = [this] {
            const QList<RightWindow *> panels = m_window->findChildren<RightWindow *>();
            return std::any_of(panels.cbegin(), panels.cend(), [](RightWindow *panel) { return panel->isVisible(); });
        };
        QTRY_VERIFY(!panelShown());
        QCOMPARE(events.messages().count(success), 1);
    }
    // Where the keys are is told last, once; a move alone is all there is
    // (a submission may first give them back in its panel as a dialog closes).
    QWidget *focus = QApplication::focusWidget();
    QAccessibleInterface *keys = walk::keysNode(focus);
    const auto told = events.moves();
    const QString heard = toldFocus(events) + QStringLiteral(" / ") + walk::describe(focus);
    QVERIFY2(!told.isEmpty() && told.last().id == QAccessible::uniqueId(keys), qPrintable(heard));
    QVERIFY2(
        std::count_if(told.cbegin(), told.cend(), [&told](const auto &one) { return one.id == told.last().id; }) == 1,
        qPrintable(heard));
    if (success.isEmpty()) {
        QVERIFY2(
            told.size() == 1 && told.first().name == keys->text(QAccessible::Name) && told.first().role == keys->role(),
            qPrintable(heard));
    }
    // A layer a click opened gives the keys back where they were before the click.
    if (steps.last().act == Step::click && walk::topLayer(m_window.get()) != layer) {
        QVERIFY(before);
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Escape));
        QVERIFY(settled(m_window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), before.data());
    }
}

// A click leaves the keys where they were (buttons, tabs, days and entries
// take them from Tab only). Where the click makes the part that holds them
// give way, they go to what the click chose, or else to what took that
// part's place: never to the rail. A list whose row was acted on keeps a
// current row.
void TestKeyboardWalk::clickHandsTheKeysOn_data()
{
    QTest::addColumn<Path>("path");
    // As the mediation organisation.
    QTest::addColumn<bool>("mediation");
    // Steps by the keys (or clicks) to where the keys start, then the clicks.
    QTest::addColumn<QList<Step>>("steps");
    // Requests to this path fail until the last click.
    QTest::addColumn<QString>("failing");
    // Where the keys are after the last click: a control by its name, an
    // item view by its name with its current item holding the text ("*":
    // any), or "#" and a control's object name.
    QTest::addColumn<QString>("keysOn");
    using S = Step;
    // The day after today, or the day before at a month's end: a day of
    // today's month other than the one chosen.
    const QDate today = QDate::currentDate();
    const QDate other = today.addDays(1).month() == today.month() ? today.addDays(1) : today.addDays(-1);
    const QString month = today.toString(QStringLiteral("yyyy年M月"));
    const QString day = other.toString(QStringLiteral("yyyy年M月d日"));
    QTest::newRow("调解 list, kind 还款")
        << Path { 1, {}, {}, {}, {} } << true
        << QList<Step> { { QStringLiteral("处置中"), S::tab }, { QStringLiteral("调解案件 › 溪源"), S::reach },
               { QStringLiteral("还款"), S::seen } }
        << QString() << QStringLiteral("还款");
    QTest::newRow("待办日历 reminder list, a day")
        << Path { 0, QStringLiteral("upcomingCalendar"), {}, {}, {} } << false
        << QList<Step> { { QStringLiteral("判决生效"), S::keys }, { QStringLiteral("待办 › 吴某"), S::reach },
               { month + QStringLiteral(" › ") + day, S::seen } }
        << QString() << month + QStringLiteral(" › ") + day;
    // The month on the right follows the day chosen on the left: its keys too.
    QTest::newRow("待办日历 month, a day") << Path { 0, QStringLiteral("upcomingCalendar"), {}, {}, {} } << false
                                           << QList<Step> { { month + QStringLiteral("#2 › *"), S::reach },
                                                  { month + QStringLiteral(" › ") + day, S::seen } }
                                           << QString() << month + QStringLiteral(" › ") + day;
    // The menu's entry goes with the menu: the keys go to the list that came
    // in the place of theirs (its first chip, while its rows load).
    QTest::newRow("还款 list, another organisation")
        << Path { 1, {}, {}, { QStringLiteral("还款") }, {} } << false
        << QList<Step> { { QStringLiteral("还款 › *"), S::reach }, { QStringLiteral("澄溪演示律师事务所"), S::seen },
               { QStringLiteral("溪南演示调解中心"), S::seen } }
        << QString() << QStringLiteral("#statusChip0");
    QTest::newRow("案件详情 子案件列表, 组卷列表")
        << Path { 1, QStringLiteral("litigationCaseDetail"), QStringLiteral("c-1001"), {}, {} } << false
        << QList<Step> { { QStringLiteral("子案件列表 › *"), S::reach }, { QStringLiteral("组卷列表"), S::seen } }
        << QString() << QStringLiteral("组卷列表");
    // An option ticked by a click: the keys stay on the one they were on.
    QTest::newRow("筛选条件, an option") << Path { 1, {}, {}, { QStringLiteral("筛选") },
        {} } << false << QList<Step> { { QStringLiteral("宁波市"), S::reach }, { QStringLiteral("杭州市"), S::seen } }
                                         << QString() << QStringLiteral("宁波市");
    QTest::newRow("银行卡 解绑") << Path { 4, {}, {}, { QStringLiteral("银行卡管理") },
        {} } << false << QList<Step> { { QStringLiteral("银行卡 › *"), S::keys }, { QStringLiteral("解绑"), S::seen } }
                                 << QString() << QStringLiteral("银行卡 › *");
    QTest::newRow("申请结果 取消申请") << Path { 2, {}, {}, { QStringLiteral("申请历史") }, {} } << false
                                       << QList<Step> { { QStringLiteral("申请历史 › 溪北"), S::keys },
                                              { QStringLiteral("取消申请"), S::seen } }
                                       << QString() << QStringLiteral("申请历史 › *");
}

void TestKeyboardWalk::clickHandsTheKeysOn()
{
    QFETCH(Path, path);
    QFETCH(bool, mediation);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, failing);
    QFETCH(QString, keysOn);
    m_failPath = failing;
    follow(path);
    if (QTest::currentTestFailed())
        return;
    if (mediation)
        QVERIFY(chooseMediation());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        if (i + 1 == steps.size())
            m_failPath.clear();
        QPoint at;
        QWidget *control = step.act == Step::tab ? nullptr : reach(step, at);
        QVERIFY2(control || step.act == Step::tab, qPrintable(step.control));
        QPointer<RippleWidget> tap = qobject_cast<RippleWidget *>(control);
        ModalOverlay *layer = walk::topLayer(m_window.get());
        QVERIFY2(take(step, control, at), qPrintable(step.control));
        // A tap area taps a moment after the click: until its work ended or
        // it opened a layer (it waits for that to close).
        QVERIFY(QTest::qWaitFor([&] { return !tap || !tap->isPending() || walk::topLayer(m_window.get()) != layer; }));
        // Twice: a load begun as the window caught up (a list refreshed as
        // its panel closed) is waited for too.
        QVERIFY2(settled(m_window.get()) || settled(m_window.get()), qPrintable(step.control));
    }
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no focus");
    const qsizetype mark = keysOn.indexOf(u'›');
    if (keysOn.startsWith(u'#')) {
        QVERIFY2(focus->objectName() == keysOn.mid(1), qPrintable(walk::describe(focus)));
    } else if (mark < 0) {
        QVERIFY2(!qobject_cast<QAbstractItemView *>(focus) && walk::nameOf(focus) == keysOn,
            qPrintable(walk::describe(focus)));
    } else {
        auto *view = qobject_cast<QAbstractItemView *>(focus);
        QVERIFY2(view && view->accessibleName() == keysOn.left(mark).trimmed(), qPrintable(walk::describe(focus)));
        const QString item = keysOn.mid(mark + 1).trimmed();
        const QModelIndex current = view->currentIndex();
        QVERIFY2(current.isValid(), qPrintable(walk::describe(focus)));
        const QString text = current.data(Qt::AccessibleTextRole).toString();
        QVERIFY2(item == u"*" || text.contains(item), qPrintable(text));
    }
}

} // namespace tst_keyboard_walk

CHENGXI_TEST(tst_keyboard_walk::TestKeyboardWalk);
#include "tst_keyboard_walk.moc"
