#include "demo_world.h"
#include "net/service/litigation_service.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/app_router.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace tst_organisation_switch {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::RecordedRequest;

namespace {

const QString kCancelReview = QStringLiteral("/order-service/litigation/cancelReview");
const QString kLawFirm = QStringLiteral("澄溪演示律师事务所");
const QString kMediation = QStringLiteral("溪南演示调解中心");
// The law firm's review of 张某's registration, waiting: its 取消申请 withdraws it.
const QString kReview = QStringLiteral("rv-1");

enum class Layer { panel, sheet, page };

// A sheet the law firm's page opened: its entry withdraws the law firm's review.
QCoro::Task<void> withdrawBySheet(QWidget *host)
{
    const QStringList entries { QStringLiteral("取消申请") };
    const std::optional<int> chosen = co_await showCupertinoActionSheets(host, QStringLiteral("审核"), entries);
    if (chosen)
        co_await litigationService().cancelReview(QString::fromLatin1("c-1001"), QString::fromLatin1("412"));
}

bool settled()
{
    return testsupport::loadsSettled();
}

} // namespace

// An organisation switch through the window ends what was open for the one
// before: in every tab no layer and no pushed page of it stays, and nothing
// of it acts any more.
class TestOrganisationSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        m_service.setFallback(
            [this](const RecordedRequest &request) -> std::optional<CannedReply> { return m_world->answer(request); });
        Navigator::setTransitionDuration(0);
        KSocket::Timings quiet;
        quiet.pause = std::chrono::hours(1);
        kSocket().setTimings(quiet);
        // The home page's own offers (the profile reminder, a new version) stay away.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
        KeyboardFocus::install();
    }

    void cleanupTestCase() { HomePage::setDelayStarter({}); }

    void init()
    {
        m_world = std::make_unique<standin::DemoWorld>();
        m_service.reset();
        const standin::DemoUser *user = m_world->session().byMobile(QStringLiteral("13800000000"));
        QVERIFY(user);
        m_store = std::make_unique<testsupport::SignedInStore>(
            Json { { "id", user->id.toStdString() }, { "accessToken", user->token.toStdString() },
                { "employeeName", user->name.toStdString() }, { "mobile", user->mobile.toStdString() } });
        QVERIFY(m_store->isOpen());
        m_models = std::make_unique<AppModels>();
    }

    void cleanup()
    {
        m_window.reset();
        Navigator::setRoot(nullptr);
        LoadingOverlay::clear();
        m_models.reset();
        m_store.reset();
    }

    void nothingOfTheOrganisationLeftStays_data();
    void nothingOfTheOrganisationLeftStays();
    void theCasesTabOutOfSightTellsNothing_data();
    void theCasesTabOutOfSightTellsNothing();
    void theCasesTabLoadsOnceAsItShows_data();
    void theCasesTabLoadsOnceAsItShows();

private:
    TabPage *openRoot()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1334, 750);
        auto *root = new Navigator(&AppRouter::generateRoute, QStringLiteral("/"), m_window.get());
        root->resize(m_window->size());
        Navigator::setRoot(root);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return qobject_cast<TabPage *>(root->currentPage());
    }
    // The layer opened in the tab for the law firm; the control that acts
    // for it there (withdraws its review), once it shows.
    QAbstractButton *open(Layer layer, TabNavigator *navigator)
    {
        QWidget *tabRoot = navigator->currentPage();
        switch (layer) {
        case Layer::panel:
            startDetached(DialogHelper::showRightWindow(
                new CaseReviewDetailPage(kReview, true), tabRoot, QStringLiteral("案件详情")));
            break;
        case Layer::sheet:
            startDetached(withdrawBySheet(navigator));
            break;
        case Layer::page:
            startDetached(navigator->pushNamed(QStringLiteral("litigationCaseReviewDetail"), kReview));
            break;
        }
        QAbstractButton *action = nullptr;
        const auto shown = [&] {
            if (layer == Layer::sheet) {
                auto *sheet = navigator->findChild<ActionSheets *>();
                action = sheet && !sheet->rows().isEmpty() ? sheet->rows().first() : nullptr;
            } else {
                action = navigator->findChild<QAbstractButton *>(QStringLiteral("cancelReview"));
            }
            return action && action->isVisible();
        };
        return QTest::qWaitFor(shown) && settled() ? action : nullptr;
    }
    // The root page signed in, 首页 naming the law firm, every load settled.
    bool openForTheLawFirm(TabPage *&root, HomePage *&home, CasePage *&cases)
    {
        root = openRoot();
        if (!root)
            return false;
        home = qobject_cast<HomePage *>(root->navigator(0)->currentPage());
        cases = qobject_cast<CasePage *>(root->navigator(1)->currentPage());
        return home && cases && QTest::qWaitFor([home] { return home->companyBarText() == kLawFirm; }) && settled();
    }
    // 案件 seen once for the law firm, then 首页 again, where the mediation
    // centre is chosen on the bar; `choosing` runs before the bar is clicked.
    bool switchBehindHome(TabPage *root, const std::function<void()> &choosing = {})
    {
        auto *home = qobject_cast<HomePage *>(root->navigator(0)->currentPage());
        auto *cases = qobject_cast<CasePage *>(root->navigator(1)->currentPage());
        if (!testsupport::click(root->railTab(1))
            || !QTest::qWaitFor([cases] { return cases->companyChip()->accessibleName() == kLawFirm; }) || !settled()
            || !testsupport::click(root->railTab(0)) || !settled())
            return false;
        if (choosing)
            choosing();
        if (!testsupport::click(home->companyBar()))
            return false;
        CompanyMenu *menu = nullptr;
        if (!QTest::qWaitFor([&] { return (menu = m_window->findChild<CompanyMenu *>()) != nullptr; }))
            return false;
        for (CompanyMenuEntry *entry : menu->entries()) {
            if (entry->text() == kMediation && !testsupport::click(entry))
                return false;
        }
        return QTest::qWaitFor([home] { return home->companyBarText() == kMediation; }) && settled();
    }
    int openLayers() const
    {
        int open = 0;
        for (const ModalOverlay *layer : m_window->findChildren<ModalOverlay *>())
            open += layer->isFinished() ? 0 : 1;
        return open;
    }

    FakeService m_service;
    std::unique_ptr<standin::DemoWorld> m_world;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<QWidget> m_window;
};

void TestOrganisationSwitch::nothingOfTheOrganisationLeftStays_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("layer");
    // The mediation centre chosen by the keys (Tab to the bar, Enter, ↓,
    // Enter), else by clicks with the keys on the bar.
    QTest::addColumn<bool>("byKeys");
    const char *const tabs[] = { "首页", "案件", "通讯录", "消息", "我的" };
    const std::pair<Layer, const char *> layers[]
        = { { Layer::panel, "a panel" }, { Layer::sheet, "a sheet" }, { Layer::page, "a pushed page" } };
    bool byKeys = false;
    for (int tab = 0; tab < 5; ++tab) {
        for (const auto &[layer, name] : layers) {
            QTest::addRow("%s, %s, %s", tabs[tab], name, byKeys ? "by keys" : "by clicks")
                << tab << int(layer) << byKeys;
            byKeys = !byKeys;
        }
    }
}

void TestOrganisationSwitch::nothingOfTheOrganisationLeftStays()
{
    QFETCH(int, tab);
    QFETCH(int, layer);
    QFETCH(bool, byKeys);
    TabPage *root = nullptr;
    HomePage *home = nullptr;
    CasePage *cases = nullptr;
    QVERIFY(openForTheLawFirm(root, home, cases));

    QVERIFY(testsupport::click(root->railTab(tab)));
    const QPointer<QAbstractButton> action = open(Layer(layer), root->navigator(tab));
    QVERIFY(action);
    const QPoint where = action->mapTo(m_window.get(), action->rect().center());

    // Chosen on 首页's organisation bar; on 案件's chip while the layer stands over 首页.
    const int from = tab == 0 ? 1 : 0;
    QVERIFY(testsupport::click(root->railTab(from)));
    QAbstractButton *bar = from == 0 ? static_cast<QAbstractButton *>(home->companyBar()) : cases->companyChip();
    QVERIFY(settled());
    QVERIFY(testsupport::tabTo(bar));
    if (byKeys)
        QVERIFY(testsupport::key(bar, Qt::Key_Return));
    else
        QVERIFY(testsupport::click(bar));
    CompanyMenu *menu = nullptr;
    QTRY_VERIFY((menu = m_window->findChild<CompanyMenu *>()) != nullptr);
    CompanyMenuEntry *mediation = nullptr;
    for (CompanyMenuEntry *entry : menu->entries()) {
        if (entry->text() == kMediation)
            mediation = entry;
    }
    QVERIFY(mediation);
    testsupport::AccessibilityEvents told;
    if (byKeys) {
        QTRY_VERIFY(menu->isAncestorOf(QApplication::focusWidget()));
        for (int i = 0; i < menu->entries().size() && !mediation->hasFocus(); ++i)
            QVERIFY(testsupport::key(menu, Qt::Key_Down));
        QVERIFY(mediation->hasFocus());
        QVERIFY(testsupport::key(menu, Qt::Key_Return));
    } else {
        QVERIFY(testsupport::click(mediation));
    }
    QTRY_COMPARE(CompanySelectModel::instance()->selectedCompany()->companyName, kMediation);
    QVERIFY(settled());
    // The keys are back where the person chose, on the bar, told once as
    // it names the organisation chosen.
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(told.focusNames().mid(byKeys ? 1 : 0), QStringList { kMediation });
    const int layersLeft = openLayers();
    QList<int> depths;
    for (int i = 0; i < 5; ++i)
        depths << root->navigator(i)->depth();

    // Back in the tab, a press where the law firm's button stood withdraws nothing.
    QVERIFY(testsupport::click(root->railTab(tab)));
    QVERIFY(settled());
    QVERIFY(testsupport::click(m_window.get(), where));
    // A sheet's entry acts a moment after the click, pending until then.
    const auto pending = [&action] {
        const auto *entry = qobject_cast<const RippleWidget *>(action.data());
        return entry && entry->isPending();
    };
    QTRY_VERIFY(!pending());
    QVERIFY(settled());
    QCOMPARE(m_service.countOf(kCancelReview), 0);
    QCOMPARE(layersLeft, 0);
    QCOMPARE(depths, QList<int>({ 1, 1, 1, 1, 1 }));
    QTRY_VERIFY(!action);
}

void TestOrganisationSwitch::theCasesTabOutOfSightTellsNothing_data()
{
    QTest::addColumn<bool>("switching");
    QTest::newRow("a sign-in") << false;
    QTest::newRow("another organisation chosen on 首页") << true;
}

// At a sign-in and at a switch behind 首页, and as it shows then, the cases
// tab checks no kind and selects no status tab out of sight: Qt tells a
// reader each such change, shown or not, of a node at no place on screen.
void TestOrganisationSwitch::theCasesTabOutOfSightTellsNothing()
{
    QFETCH(bool, switching);
    std::optional<testsupport::AccessibilityEvents> events;
    if (!switching)
        events.emplace();
    TabPage *root = nullptr;
    HomePage *home = nullptr;
    CasePage *cases = nullptr;
    QVERIFY(openForTheLawFirm(root, home, cases));
    if (switching) {
        QVERIFY(switchBehindHome(root, [&events] { events.emplace(); }));
    }
    // Shown, it is the organisation's.
    QVERIFY(testsupport::click(root->railTab(1)));
    QTRY_COMPARE(cases->companyChip()->accessibleName(), switching ? kMediation : kLawFirm);
    QCOMPARE(cases->statusBar()->count(), 4);
    QVERIFY(settled());
    // A check or a selection of one of its tabs (a kind, a status), as Qt's
    // bridge hands a reader either.
    QStringList toldOutOfSight;
    for (const QAccessible::Event type : { QAccessible::StateChanged, QAccessible::Selection }) {
        for (const auto &told : events->told(type)) {
            if (!told.shown && told.role == QAccessible::PageTab && told.widget && cases->isAncestorOf(told.widget)
                && (type == QAccessible::Selection || told.changed.checked))
                toldOutOfSight << told.name;
        }
    }
    QCOMPARE(toldOutOfSight, QStringList());
}

void TestOrganisationSwitch::theCasesTabLoadsOnceAsItShows_data()
{
    theCasesTabOutOfSightTellsNothing_data();
}

// The first time 案件 shows after a sign-in or a switch, its list asks the
// service once for each thing it shows (the conditions, the first page).
void TestOrganisationSwitch::theCasesTabLoadsOnceAsItShows()
{
    QFETCH(bool, switching);
    TabPage *root = nullptr;
    HomePage *home = nullptr;
    CasePage *cases = nullptr;
    QVERIFY(openForTheLawFirm(root, home, cases));
    if (switching)
        QVERIFY(switchBehindHome(root));
    const qsizetype before = m_service.requests().size();
    QVERIFY(testsupport::click(root->railTab(1)));
    QTRY_COMPARE(cases->companyChip()->accessibleName(), switching ? kMediation : kLawFirm);
    QVERIFY(settled());
    QMap<QString, int> asked;
    const QList<RecordedRequest> requests = m_service.requests();
    for (qsizetype i = before; i < requests.size(); ++i)
        asked[requests.at(i).path] += 1;
    // The list asked for something, and for nothing twice.
    QVERIFY(std::any_of(asked.keyBegin(), asked.keyEnd(),
        [](const QString &path) { return path.endsWith(QLatin1String("findPage")); }));
    QMap<QString, int> twice;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        if (it.value() > 1)
            twice.insert(it.key(), it.value());
    }
    QCOMPARE(twice, (QMap<QString, int>()));
}

} // namespace tst_organisation_switch

CHENGXI_TEST(tst_organisation_switch::TestOrganisationSwitch);
#include "tst_organisation_switch.moc"
