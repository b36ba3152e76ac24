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
#include "ui/access/typed_text.h"
#include "ui/app_router.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/address_list_search_page.h"
#include "ui/pages/addressList/create/create_company_page.h"
#include "ui/pages/addressList/create/main_info_widget.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/case_index/case_index_register_page.h"
#include "ui/pages/mine/feedback_page.h"
#include "ui/pages/mine/info_attribute_edit_page.h"
#include "ui/pages/mine/mine_page.h"
#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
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

// What the person typed into before choosing another organisation: a form
// of their own in 我的, the law firm's 调解状态更新 in 案件 (over 案件's own
// page or over a page pushed there), or both.
enum class Form { bankCard, feedback, update, updateOverPage, updateAndBankCard, updateUntyped };

// A form the person types into: in 我的 添加银行卡 (银行卡号), 立案指标登记's
// entry editor (可立案件数), 问题反馈 and 个人描述's editor; the law firm's
// 案件状态更新 (张某's 立案后公告, 公告费金额) and 调解状态更新 (还款金额) in
// 案件; in 通讯录 the pushed 查询 page and the 创建律所 form (注册号).
enum class Panel { bankCard, caseIndex, litigationUpdate, mediateUpdate, feedback, description, search, createLawFirm };
// How it is left: a panel's close icon, Escape, its "取消", a click beside
// it, another organisation chosen on 首页's bar, a pushed page's "返回", or
// another entry of 通讯录's list clicked.
enum class Way { closeIcon, escape, cancel, beside, switching, back, entry };
// What the person did in the field first: typed; typed and then a key the
// field rewrote or refused; typed and deleted it again; nothing.
enum class Typing { typed, rewritten, deletedAgain, nothing };

// The description 个人描述's editor opens with.
const QString kDescription = QStringLiteral("擅长金融纠纷");
const QString kQuestion = QStringLiteral("当前页面存在未提交的数据，是否要切换页面。");
// 调解状态更新 of one of the law firm's mediation cases.
const QString kMediateCase = QStringLiteral("md-3002");

// What stands open at the moment the choice is told: the layers over the
// window by title, and how deep each tab is.
struct AtChoice
{
    bool told = false;
    QStringList layers;
    QList<int> depths;
};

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
    void typedTextIsNeverDroppedUnasked_data();
    void typedTextIsNeverDroppedUnasked();
    void theCasesTabLoadsOnceAsItShows_data();
    void theCasesTabLoadsOnceAsItShows();
    void leavingAFormAsksOnlyForTypedText_data();
    void leavingAFormAsksOnlyForTypedText();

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
    // The form opened on its tab (the 我的 panels and 通讯录's forms as a
    // person opens them, the others as their pages do); answers its page and
    // the field the person types into.
    bool openForm(TabPage *root, Panel panel, QPointer<QWidget> &page, QPointer<QWidget> &field)
    {
        const int tab = tabOf(panel);
        if (!testsupport::click(root->railTab(tab)) || !settled())
            return false;
        QWidget *tabRoot = root->navigator(tab)->currentPage();
        switch (panel) {
        case Panel::bankCard:
        case Panel::caseIndex: {
            const int menu = panel == Panel::bankCard ? 1 : 2;
            auto *mine = qobject_cast<MinePage *>(tabRoot);
            if (!mine || !testsupport::click(mine->menuRow(menu)) || !settled())
                return false;
            QWidget *add = panel == Panel::bankCard
                ? qobject_cast<BankCardPage *>(mine->menuPage(menu))->addRow()
                : qobject_cast<CaseIndexRegisterPage *>(mine->menuPage(menu))->addButton();
            if (!testsupport::click(add))
                return false;
            break;
        }
        case Panel::litigationUpdate:
            startDetached(showLitigationUpdateDialog(QStringLiteral("c-1001"), tabRoot));
            break;
        case Panel::mediateUpdate:
            startDetached(showMediateUpdateDialog(tabRoot, kMediateCase));
            break;
        case Panel::feedback:
            startDetached(DialogHelper::showRightWindow(new FeedbackPage, tabRoot, QStringLiteral("问题反馈")));
            break;
        case Panel::description:
            startDetached(DialogHelper::showRightWindow(
                new InfoAttributeEditPage(kDescription, getTextInputFormatters(InputType::text, 100)), tabRoot,
                QStringLiteral("个人描述")));
            break;
        case Panel::search:
            startDetached(root->navigator(tab)->pushNamed(QStringLiteral("addressListSelect")));
            break;
        case Panel::createLawFirm: {
            auto *book = qobject_cast<AddressBookPage *>(tabRoot);
            if (!book || !QTest::qWaitFor([book] { return book->selectedIndex().has_value(); })
                || !testsupport::click(book->menuEntries().at(AddressBookPage::kCreateLawFirm)))
                return false;
            break;
        }
        }
        const auto shown = [&] {
            switch (panel) {
            case Panel::bankCard:
                if (auto *add = m_window->findChild<BankCardAddPage *>()) {
                    page = add;
                    field = add->cardNoField();
                }
                break;
            case Panel::caseIndex:
                if (auto *editor = m_window->findChild<CaseIndexEditPage *>()) {
                    page = editor;
                    field = editor->amountField();
                }
                break;
            case Panel::litigationUpdate:
                if (auto *update = m_window->findChild<LitigationUpdatePage *>(); update && update->form()) {
                    page = update;
                    field = update->form()->field(QStringLiteral("公告费金额"));
                }
                break;
            case Panel::mediateUpdate:
                if (auto *update = m_window->findChild<MediateUpdatePage *>(); update && update->form()) {
                    page = update;
                    field = update->form()->amountField();
                }
                break;
            case Panel::feedback:
                if (auto *feedback = m_window->findChild<FeedbackPage *>()) {
                    page = feedback;
                    field = feedback->field()->input();
                }
                break;
            case Panel::description:
                if (auto *editor = m_window->findChild<InfoAttributeEditPage *>()) {
                    page = editor;
                    field = editor->field()->input();
                }
                break;
            case Panel::search:
                if (auto *search = m_window->findChild<AddressListSearchPage *>()) {
                    page = search;
                    field = search->searchField();
                }
                break;
            case Panel::createLawFirm:
                if (auto *creation = m_window->findChild<CreateCompanyPage *>(); creation && creation->form()) {
                    page = creation;
                    field = creation->form()->field(MainInfoWidget::licenseNumber);
                }
                break;
            }
            return page && page->isVisible();
        };
        if (!QTest::qWaitFor(shown) || !settled())
            return false;
        // 张某's case offers 立案后公告 among its steps: the one with 公告费金额.
        if (auto *update = qobject_cast<LitigationUpdatePage *>(page.data()); update && !field) {
            const QList<QAbstractButton *> steps = update->form()->menuItems();
            const auto announcement = std::find_if(steps.cbegin(), steps.cend(),
                [](const QAbstractButton *step) { return step->accessibleName() == QStringLiteral("立案后公告"); });
            if (announcement == steps.cend() || !testsupport::click(*announcement) || !settled())
                return false;
            field = update->form()->field(QStringLiteral("公告费金额"));
        }
        return field && QTest::qWaitFor([&field] { return field && field->isVisible(); }) && settled();
    }
    static int tabOf(Panel panel)
    {
        switch (panel) {
        case Panel::litigationUpdate:
        case Panel::mediateUpdate:
            return 1;
        case Panel::search:
        case Panel::createLawFirm:
            return 2;
        default:
            return 4;
        }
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
    int openLayers() const { return int(openLayerTitles().size()); }
    QStringList openLayerTitles() const
    {
        QStringList open;
        for (const ModalOverlay *layer : m_window->findChildren<ModalOverlay *>()) {
            if (!layer->isFinished())
                open << layer->accessibleName();
        }
        return open;
    }
    // Records what stands open as the mediation centre's choice is told, for
    // as long as `watching` lives: what goes with the law firm is gone by
    // then, before anything can see the new organisation.
    void watchChoice(TabPage *root, QObject *watching, AtChoice &at) const
    {
        CompanySelectModel *companies = CompanySelectModel::instance();
        connect(companies, &BaseModel::changed, watching, [this, root, companies, &at] {
            const std::optional<Company> &company = companies->selectedCompany();
            if (at.told || !company || company->companyName != kMediation)
                return;
            at.told = true;
            at.layers = openLayerTitles();
            for (int i = 0; i < 5; ++i)
                at.depths << root->navigator(i)->depth();
        });
    }
    // Opens the organisation menu on the bar, by Enter or by a click with
    // the keys on the bar; answers the mediation centre's entry.
    CompanyMenuEntry *openMenu(QAbstractButton *bar, bool byKeys)
    {
        if (!testsupport::tabTo(bar))
            return nullptr;
        if (!(byKeys ? testsupport::key(bar, Qt::Key_Return) : testsupport::click(bar)))
            return nullptr;
        CompanyMenu *menu = nullptr;
        if (!QTest::qWaitFor([&] { return (menu = m_window->findChild<CompanyMenu *>()) != nullptr; }))
            return nullptr;
        for (CompanyMenuEntry *entry : menu->entries()) {
            if (entry->text() == kMediation)
                return entry;
        }
        return nullptr;
    }
    // The entry chosen by ↓ and Enter, or by a click.
    bool choose(CompanyMenuEntry *entry, bool byKeys)
    {
        if (!byKeys)
            return testsupport::click(entry);
        auto *menu = qobject_cast<CompanyMenu *>(ModalOverlay::enclosing(entry));
        if (!menu || !QTest::qWaitFor([menu] { return menu->isAncestorOf(QApplication::focusWidget()); }))
            return false;
        for (int i = 0; i < menu->entries().size() && !entry->hasFocus(); ++i) {
            if (!testsupport::key(menu, Qt::Key_Down))
                return false;
        }
        return entry->hasFocus() && testsupport::key(menu, Qt::Key_Return);
    }
    // A click into the field, then the text typed there.
    static bool type(QWidget *field, const QString &text)
    {
        if (!testsupport::click(field) || !field->hasFocus())
            return false;
        QTest::keyClicks(field, text);
        return true;
    }
    // The panels' question, once it is asked; null if it is not.
    CenterAlert *askedQuestion() const
    {
        CenterAlert *question = nullptr;
        if (!QTest::qWaitFor([&question, this] { return (question = openQuestion()) != nullptr; }))
            return nullptr;
        auto *content = question->findChild<QLabel *>(QStringLiteral("alertContent"));
        return content && content->text() == kQuestion ? question : nullptr;
    }
    CenterAlert *openQuestion() const
    {
        for (CenterAlert *alert : m_window->findChildren<CenterAlert *>()) {
            if (!alert->isFinished())
                return alert;
        }
        return nullptr;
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
    CompanyMenuEntry *mediation = openMenu(bar, byKeys);
    QVERIFY(mediation);
    QObject watching;
    AtChoice at;
    watchChoice(root, &watching, at);
    testsupport::AccessibilityEvents told;
    QVERIFY(choose(mediation, byKeys));
    QTRY_COMPARE(CompanySelectModel::instance()->selectedCompany()->companyName, kMediation);
    // Nothing of the law firm is open as the choice is told (the menu that
    // made it included), and every tab is on its own page.
    QVERIFY(at.told);
    QCOMPARE(at.layers, QStringList());
    QCOMPARE(at.depths, QList<int>({ 1, 1, 1, 1, 1 }));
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

void TestOrganisationSwitch::typedTextIsNeverDroppedUnasked_data()
{
    QTest::addColumn<int>("form");
    // The mediation centre chosen on 首页's bar by the keys, else by clicks;
    // the question answered the same way.
    QTest::addColumn<bool>("byKeys");
    // The answer, when asked.
    QTest::addColumn<bool>("yes");
    QTest::newRow("添加银行卡 stays, by clicks") << int(Form::bankCard) << false << true;
    QTest::newRow("问题反馈 stays, by keys") << int(Form::feedback) << true << true;
    QTest::newRow("调解状态更新 on 案件's page, by clicks, 是") << int(Form::update) << false << true;
    QTest::newRow("调解状态更新 on 案件's page, by keys, 否") << int(Form::update) << true << false;
    QTest::newRow("调解状态更新 over a pushed page, by keys, 是") << int(Form::updateOverPage) << true << true;
    QTest::newRow("调解状态更新 over a pushed page, by clicks, 否") << int(Form::updateOverPage) << false << false;
    QTest::newRow("调解状态更新 and 添加银行卡, by keys, 是") << int(Form::updateAndBankCard) << true << true;
    QTest::newRow("调解状态更新 and 添加银行卡, by clicks, 否") << int(Form::updateAndBankCard) << false << false;
    QTest::newRow("调解状态更新 with nothing typed, by clicks") << int(Form::updateUntyped) << false << true;
}

// Another organisation chosen drops nothing the person typed unasked: what
// is their own (a form in 我的) stays as they left it, and where the law
// firm's form would close, the choice asks first, once; 否 changes nothing,
// 是 goes on with the switch, and nothing of the law firm asks any more.
void TestOrganisationSwitch::typedTextIsNeverDroppedUnasked()
{
    QFETCH(int, form);
    QFETCH(bool, byKeys);
    QFETCH(bool, yes);
    const Form which = Form(form);
    const bool ownForm = which == Form::bankCard || which == Form::feedback || which == Form::updateAndBankCard;
    const bool lawFirmsForm = which == Form::update || which == Form::updateOverPage || which == Form::updateAndBankCard
        || which == Form::updateUntyped;
    // Only typed text is asked about.
    const bool asks = lawFirmsForm && which != Form::updateUntyped;
    TabPage *root = openRoot();
    QVERIFY(root);
    auto *home = qobject_cast<HomePage *>(root->navigator(0)->currentPage());
    QVERIFY(home);
    QTRY_COMPARE(home->companyBarText(), kLawFirm);
    QVERIFY(settled());

    // A form of the person's own in 我的, typed into.
    QPointer<QWidget> own;
    QPointer<QWidget> ownField;
    QString ownTitle;
    const auto ownText = [&ownField]() -> QString {
        if (auto *line = qobject_cast<QLineEdit *>(ownField.data()))
            return line->text();
        auto *area = qobject_cast<QPlainTextEdit *>(ownField.data());
        return area ? area->toPlainText() : QString();
    };
    if (ownForm) {
        QVERIFY(testsupport::click(root->railTab(4)));
        if (which == Form::feedback) {
            auto *page = new FeedbackPage;
            own = page;
            ownField = page->field()->input();
            ownTitle = QStringLiteral("问题反馈");
        } else {
            auto *page = new BankCardAddPage;
            own = page;
            ownField = page->cardNoField();
            ownTitle = QStringLiteral("添加银行卡");
        }
        startDetached(DialogHelper::showRightWindow(own, root->navigator(4)->currentPage(), ownTitle));
        QTRY_VERIFY(ownField->isVisible());
        QVERIFY(settled());
        QVERIFY(type(ownField, QStringLiteral("6222")));
    }
    // The law firm's 调解状态更新 in 案件, 还款金额 typed into.
    QPointer<MediateUpdatePage> update;
    TabNavigator *cases = root->navigator(1);
    if (lawFirmsForm) {
        QVERIFY(testsupport::click(root->railTab(1)));
        QVERIFY(settled());
        if (which == Form::updateOverPage) {
            startDetached(cases->pushNamed(QStringLiteral("litigationCaseReviewDetail"), kReview));
            QTRY_COMPARE(cases->depth(), 2);
            QVERIFY(settled());
        }
        startDetached(showMediateUpdateDialog(cases->currentPage(), kMediateCase));
        QTRY_VERIFY((update = m_window->findChild<MediateUpdatePage *>()) != nullptr);
        QTRY_VERIFY(update->form() && update->form()->amountField()->isVisible());
        QVERIFY(settled());
        if (asks) {
            QVERIFY(type(update->form()->amountField(), QStringLiteral("3000")));
            QVERIFY(TypedText::heldIn(update));
        }
    }
    QList<int> depthsBefore;
    for (int i = 0; i < 5; ++i)
        depthsBefore << root->navigator(i)->depth();
    const QStringList layersBefore = openLayerTitles();

    QVERIFY(testsupport::click(root->railTab(0)));
    QVERIFY(settled());
    QAbstractButton *bar = home->companyBar();
    CompanyMenuEntry *mediation = openMenu(bar, byKeys);
    QVERIFY(mediation);
    QObject watching;
    AtChoice at;
    watchChoice(root, &watching, at);
    const qsizetype requestsBefore = m_service.requests().size();
    QVERIFY(choose(mediation, byKeys));
    if (asks) {
        CenterAlert *question = askedQuestion();
        QVERIFY(question);
        // Asked before anything changed: the bar still names the law firm.
        QVERIFY(!at.told);
        QCOMPARE(CompanySelectModel::instance()->selectedCompany()->companyName, kLawFirm);
        QCOMPARE(home->companyBarText(), kLawFirm);
        QWidget *answer = yes ? static_cast<QWidget *>(question->confirmButton()) : question->cancelButton();
        if (byKeys) {
            QVERIFY(testsupport::tabTo(answer));
            QVERIFY(testsupport::key(answer, Qt::Key_Return));
        } else {
            QVERIFY(testsupport::click(answer));
        }
    }
    const bool switched = !asks || yes;
    const QString chosen = switched ? kMediation : kLawFirm;
    QTRY_VERIFY(!openQuestion());
    QTRY_VERIFY(!m_window->findChild<CompanyMenu *>());
    QVERIFY(settled());
    // Asked once at most; the keys are back on the bar, which names what is chosen.
    QVERIFY(!openQuestion());
    QCOMPARE(CompanySelectModel::instance()->selectedCompany()->companyName, chosen);
    QCOMPARE(home->companyBarText(), chosen);
    QCOMPARE(QApplication::focusWidget(), bar);

    // The person's own form stays as they left it, typed text and all.
    if (ownForm) {
        QVERIFY(own);
        const ModalOverlay *panel = ModalOverlay::enclosing(own);
        QVERIFY(panel && !panel->isFinished());
        QCOMPARE(ownText(), QStringLiteral("6222"));
    }
    QList<int> depthsAfter;
    for (int i = 0; i < 5; ++i)
        depthsAfter << root->navigator(i)->depth();
    if (!switched) {
        // 否: nothing changed.
        QVERIFY(!at.told);
        QVERIFY(update);
        QCOMPARE(update->form()->amountField()->text(), QStringLiteral("3000"));
        QCOMPARE(depthsAfter, depthsBefore);
        QCOMPARE(openLayerTitles(), layersBefore);
        return;
    }
    // As the choice is told, what stays is the person's own alone, and
    // every tab of the organisation is on its own page.
    QVERIFY(at.told);
    QCOMPARE(at.layers, ownForm ? QStringList { ownTitle } : QStringList());
    QCOMPARE(at.depths.mid(0, 3), QList<int>({ 1, 1, 1 }));
    QCOMPARE(at.depths.mid(3), depthsBefore.mid(3));
    QCOMPARE(openLayerTitles(), at.layers);
    QCOMPARE(depthsAfter, at.depths);
    QTRY_VERIFY(!update);
    // Nothing of the law firm's case or review is asked for after the switch.
    const QList<RecordedRequest> &requests = m_service.requests();
    for (qsizetype i = requestsBefore; i < requests.size(); ++i) {
        const QString &path = requests.at(i).path;
        QVERIFY2(!path.contains(kMediateCase) && !path.contains(kReview), qPrintable(path));
    }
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

void TestOrganisationSwitch::leavingAFormAsksOnlyForTypedText_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("typing");
    // The answer, when asked.
    QTest::addColumn<bool>("yes");
    const std::pair<Panel, const char *> panels[] = { { Panel::bankCard, "添加银行卡" },
        { Panel::caseIndex, "立案指标登记" }, { Panel::litigationUpdate, "案件状态更新" },
        { Panel::mediateUpdate, "调解状态更新" }, { Panel::feedback, "问题反馈" }, { Panel::description, "个人描述" },
        { Panel::search, "查询" }, { Panel::createLawFirm, "创建律所" } };
    const std::pair<Way, const char *> ways[] = { { Way::closeIcon, "the close icon" }, { Way::escape, "Escape" },
        { Way::cancel, "取消" }, { Way::beside, "a click beside it" }, { Way::switching, "a switch" },
        { Way::back, "返回" }, { Way::entry, "another entry of the list" } };
    for (const auto &[panel, panelName] : panels) {
        const bool inPanel = panel != Panel::search && panel != Panel::createLawFirm;
        const bool updates = panel == Panel::litigationUpdate || panel == Panel::mediateUpdate;
        bool lastYes = false;
        for (const auto &[way, wayName] : ways) {
            bool applies = false;
            switch (way) {
            case Way::closeIcon:
            case Way::beside:
                applies = inPanel;
                break;
            case Way::escape:
                applies = panel != Panel::createLawFirm;
                break;
            case Way::cancel:
                applies = updates;
                break;
            case Way::switching:
                // 问题反馈's and 个人描述's switch is answered above.
                applies = panel != Panel::feedback && panel != Panel::description && panel != Panel::createLawFirm;
                break;
            case Way::back:
                applies = panel == Panel::search;
                break;
            case Way::entry:
                applies = panel == Panel::createLawFirm;
                break;
            }
            if (!applies)
                continue;
            // A form of the person's own stays across a switch, asking nothing.
            if (way == Way::switching && (panel == Panel::bankCard || panel == Panel::caseIndex)) {
                for (const Typing typing : { Typing::typed, Typing::rewritten })
                    QTest::addRow("%s, %s, %s: stays", panelName, wayName,
                        typing == Typing::typed ? "typed" : "a key rewritten or refused")
                        << int(panel) << int(way) << int(typing) << false;
                continue;
            }
            QTest::addRow("%s, %s, typed, 是", panelName, wayName) << int(panel) << int(way) << int(Typing::typed) << true;
            QTest::addRow("%s, %s, typed, 否", panelName, wayName) << int(panel) << int(way) << int(Typing::typed) << false;
            lastYes = !lastYes;
            QTest::addRow("%s, %s, a key rewritten or refused, %s", panelName, wayName, lastYes ? "是" : "否")
                << int(panel) << int(way) << int(Typing::rewritten) << lastYes;
            QTest::addRow("%s, %s, nothing typed", panelName, wayName)
                << int(panel) << int(way) << int(Typing::nothing) << true;
            if (way == Way::escape || way == Way::entry) {
                QTest::addRow("%s, %s, typed and deleted again", panelName, wayName)
                    << int(panel) << int(way) << int(Typing::deletedAgain) << true;
            }
        }
    }
}

// Every way out of a form asks first, the panels' question, exactly when
// a field reads otherwise than the page left it, whatever the field made
// of the last key: 否 leaves the form and its text as they were, with the
// keys on the field (on the bar after a switch chosen there), and sends
// nothing; 是 goes on as the way out goes with nothing typed. A form of the
// person's own stays across a switch, unasked, with its text.
void TestOrganisationSwitch::leavingAFormAsksOnlyForTypedText()
{
    QFETCH(int, panel);
    QFETCH(int, way);
    QFETCH(int, typing);
    QFETCH(bool, yes);
    const Panel form = Panel(panel);
    const Way leaving = Way(way);
    const Typing typed = Typing(typing);
    const bool personal = tabOf(form) == 4;
    const bool stays = personal && leaving == Way::switching;
    const bool asks = (typed == Typing::typed || typed == Typing::rewritten) && !stays;
    TabPage *root = nullptr;
    HomePage *home = nullptr;
    CasePage *cases = nullptr;
    QVERIFY(openForTheLawFirm(root, home, cases));
    QPointer<QWidget> page;
    QPointer<QWidget> field;
    QVERIFY(openForm(root, form, page, field));
    const auto textOf = [&field]() -> QString {
        if (auto *line = qobject_cast<QLineEdit *>(field.data()))
            return line->text();
        auto *box = qobject_cast<QPlainTextEdit *>(field.data());
        return box ? box->toPlainText() : QString();
    };
    // What the person types, and a key after it the field rewrites (the
    // card number regrouped) or refuses (a letter in a count or an amount,
    // an emoji, a Chinese character in 注册号).
    const std::map<Panel, std::pair<QString, QString>> keys {
        { Panel::bankCard, { QStringLiteral("6222"), QStringLiteral("1") } },
        { Panel::caseIndex, { QStringLiteral("25"), QStringLiteral("a") } },
        { Panel::litigationUpdate, { QStringLiteral("25"), QStringLiteral("a") } },
        { Panel::mediateUpdate, { QStringLiteral("3000"), QStringLiteral("a") } },
        { Panel::feedback, { QStringLiteral("反馈测试"), QStringLiteral("😀") } },
        { Panel::description, { QStringLiteral("并购"), QStringLiteral("😀") } },
        { Panel::search, { QStringLiteral("张"), QStringLiteral("😀") } },
        { Panel::createLawFirm, { QStringLiteral("91330"), QStringLiteral("中") } },
    };
    const auto &[text, rewritten] = keys.at(form);
    const QString before = textOf();
    if (typed != Typing::nothing) {
        QVERIFY(testsupport::click(field));
        QVERIFY(testsupport::typeText(field, text));
        QVERIFY(textOf() != before);
    }
    if (typed == Typing::rewritten) {
        const QString was = textOf();
        QVERIFY(testsupport::typeText(field, rewritten));
        QVERIFY2(textOf() != was + rewritten, qPrintable(textOf()));
    }
    if (typed == Typing::deletedAgain) {
        for (qsizetype i = 0; i < text.size(); ++i)
            QVERIFY(testsupport::keyClick(field, Qt::Key_Backspace));
        QCOMPARE(textOf(), before);
    }
    const QString shown = textOf();
    if (typed != Typing::nothing)
        QCOMPARE(QApplication::focusWidget(), field.data());

    QPointer<ModalOverlay> window = ModalOverlay::enclosing(page);
    const bool inPanel = window;
    std::optional<QVariant> result;
    if (window)
        connect(window, &ModalOverlay::finished, this, [&result](const QVariant &value) { result = value; });
    Navigator *navigator = root->navigator(tabOf(form));
    const int depth = navigator->depth();
    auto *book = qobject_cast<AddressBookPage *>(root->navigator(2)->routes().first()->page());
    QVERIFY(book);
    const qsizetype requestsBefore = m_service.requests().size();
    switch (leaving) {
    case Way::closeIcon:
        QVERIFY(testsupport::click(static_cast<RightWindow *>(window.data())->closeButton()));
        break;
    case Way::escape:
        QVERIFY(testsupport::key(page, Qt::Key_Escape));
        break;
    case Way::cancel:
        QVERIFY(testsupport::click(page->findChild<AppBottomButtons *>()->leftButton()));
        break;
    case Way::beside:
        QVERIFY(testsupport::click(window, QPoint(10, window->height() / 2)));
        break;
    case Way::back:
        QVERIFY(testsupport::click(page->findChild<MyAppBar *>()->backButton()));
        break;
    case Way::entry: {
        // The law firm's entry of 通讯录's list.
        QListView *rows = book->companyRows();
        QVERIFY(rows->model()->rowCount() > 0);
        QVERIFY(testsupport::click(rows->viewport(), [rows] { return rows->visualRect(rows->model()->index(0, 0)).center(); }));
        break;
    }
    case Way::switching: {
        QVERIFY(testsupport::click(root->railTab(0)));
        QVERIFY(settled());
        CompanyMenuEntry *mediation = openMenu(home->companyBar(), false);
        QVERIFY(mediation);
        QVERIFY(choose(mediation, false));
        break;
    }
    }
    if (asks) {
        CenterAlert *question = askedQuestion();
        QVERIFY(question);
        // Nothing went while it asks.
        QVERIFY(!result);
        QVERIFY(page && page->isVisible() == (leaving != Way::switching));
        QVERIFY(testsupport::click(yes ? static_cast<QWidget *>(question->confirmButton()) : question->cancelButton()));
    }
    QTRY_VERIFY(!openQuestion());
    QTRY_VERIFY(!m_window->findChild<CompanyMenu *>());
    QVERIFY(settled());
    // Asked once at most.
    QVERIFY(!openQuestion());
    if (!stays && (!asks || yes)) {
        // Gone, as with nothing typed: a panel with no result, a page popped,
        // the form replaced by the entry clicked.
        if (inPanel) {
            QTRY_VERIFY(result.has_value());
            QVERIFY(!result->isValid());
        }
        if (leaving == Way::entry)
            QTRY_COMPARE(book->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany));
        else if (leaving != Way::switching)
            QTRY_COMPARE(navigator->depth(), depth - (inPanel ? 0 : 1));
        // A page popped stands hidden until the stack next moves.
        QTRY_VERIFY(!page || (!inPanel && leaving != Way::entry && !page->isVisible()));
        return;
    }
    // The form and its text stay, and nothing was sent.
    QVERIFY(!result);
    QVERIFY(page);
    QVERIFY(!window || !window->isFinished());
    QCOMPARE(navigator->depth(), depth);
    QVERIFY(field);
    QCOMPARE(textOf(), shown);
    if (leaving != Way::switching) {
        // The keys are back on the field that held them.
        QTRY_COMPARE(QApplication::focusWidget(), field.data());
        QCOMPARE(m_service.requests().size(), requestsBefore);
        if (leaving == Way::entry)
            QCOMPARE(book->selectedIndex(), std::optional<int>(AddressBookPage::kCreateLawFirm));
        return;
    }
    // 否 keeps the law firm, the keys on the bar that chose; across a switch
    // the form stands in its tab as it was, over the page it was opened from.
    QCOMPARE(QApplication::focusWidget(), home->companyBar());
    QCOMPARE(CompanySelectModel::instance()->selectedCompany()->companyName, asks ? kLawFirm : kMediation);
    QVERIFY(testsupport::click(root->railTab(tabOf(form))));
    QVERIFY(settled());
    QVERIFY(field->isVisible());
    QCOMPARE(textOf(), shown);
    if (auto *mine = qobject_cast<MinePage *>(navigator->currentPage()); form == Panel::bankCard || form == Panel::caseIndex) {
        QVERIFY(mine);
        QVERIFY(mine->menuPage(form == Panel::bankCard ? 1 : 2)->isVisible());
    }
}

} // namespace tst_organisation_switch

CHENGXI_TEST(tst_organisation_switch::TestOrganisationSwitch);
#include "tst_organisation_switch.moc"
