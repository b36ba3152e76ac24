#include "click_through.h"
#include "pages/root_tab_test_support.h"
#include "placeholder_routes.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/addressList/view_model/address_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/pages/case/filter/case_filter_widget.h"
#include "ui/pages/case/litigation/group_volume_page.h"
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/calendar_month_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/pages/mine/cash_out_page.h"
#include "ui/pages/mine/company/company_payable_page.h"
#include "ui/pages/mine/organ_bill_page.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/text_cell.h"
#include "util/text_util.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

#include <nlohmann/json.hpp>

namespace tst_accessibility {

// A page on show in the window, and its field a test is about.
using FieldOnShow = std::function<QLineEdit *(QWidget *window, testsupport::FakeService &service)>;

} // namespace tst_accessibility

Q_DECLARE_METATYPE(tst_accessibility::FieldOnShow)

namespace tst_accessibility {

using testsupport::FakeService;

namespace {

const QString kNotices = QStringLiteral("/msg-service/msgRecord/findPage");
const QString kUnread = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString kCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kNews = QStringLiteral("/user-service/informationI/loadInformationByPageDesc");
const QString kPayment = QStringLiteral("/order-service/expenditureBill/getPaymentAmount/501");
const QString kAllPayment = QStringLiteral("/order-service/expenditureBill/getAllPaymentAmount/501");
const QString kCaseCounts = QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/501");
const QString kMediations = QStringLiteral("/order-service/mediate/search/findPage");
const QString kMediationOptions = QStringLiteral("/order-service/mediate/search/findCondition");
const QString kMediationDetail = QStringLiteral("/order-service/mediate/findById/md2");
const QString kPackages = QStringLiteral("/order-service/assetPackage/condition/findPage");
const QString kCaseDetail = QStringLiteral("/order-service/orderCase/findByCaseId/c1");
const QString kPayables = QStringLiteral("/order-service/withdrawalApply/findByPayerCoId");
const QString kCashOutBills = QStringLiteral("/order-service/expenditureBill/getBills");
const QString kRanking = QStringLiteral("/order-service/withdrawalApply/getCompanyBill");

// Every node under root, depth first, as a reader walks it.
QList<QAccessibleInterface *> walk(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> nodes;
    if (!root)
        return nodes;
    nodes << root;
    for (int i = 0; i < root->childCount(); ++i)
        nodes << walk(root->child(i));
    return nodes;
}

QAccessibleInterface *accessibleOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QStringList names(QAccessibleInterface *root)
{
    QStringList all;
    for (QAccessibleInterface *node : walk(root))
        all << node->text(QAccessible::Name);
    return all;
}

bool reads(const QStringList &names, const QString &text)
{
    for (const QString &name : names) {
        if (name.contains(text))
            return true;
    }
    return false;
}

// A button by its name that a reader can press.
QAccessibleInterface *pressable(QAccessibleInterface *root, const QString &name)
{
    for (QAccessibleInterface *node : walk(root)) {
        if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == name && node->actionInterface()
            && node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return node;
    }
    return nullptr;
}

// The buttons the keys reach in a painted list, row by row from the first
// (→ over a row's buttons, ↓ to the next row), as a reader is told of them
// (named by the button, then its row), up to the first named `stopAt`: the
// keys stay on that one, and its node lives while they do.
QList<testsupport::AccessibilityEvents::Told> buttonsByKeys(
    RefreshListView *list, testsupport::AccessibilityEvents &events, const QString &stopAt = {})
{
    QList<testsupport::AccessibilityEvents::Told> found;
    QListView *view = list->listView();
    if (!testsupport::tabTo(view) || !testsupport::key(view, Qt::Key_Home))
        return found;
    // Off any button of the first row.
    for (int i = 0; i < 4; ++i) {
        if (!testsupport::key(view, Qt::Key_Left))
            return found;
    }
    for (int row = 0; row < list->rowCount(); ++row) {
        for (;;) {
            events.clear();
            if (!testsupport::key(view, Qt::Key_Right))
                return found;
            const QList<testsupport::AccessibilityEvents::Told> told = events.told(QAccessible::Focus);
            if (told.isEmpty())
                break;
            found << told.last();
            if (!stopAt.isEmpty() && found.last().name.startsWith(stopAt + u' '))
                return found;
        }
        if (!testsupport::key(view, Qt::Key_Down))
            return found;
    }
    return found;
}

// The one of those buttons with that name.
std::optional<testsupport::AccessibilityEvents::Told> buttonNamed(
    const QList<testsupport::AccessibilityEvents::Told> &buttons, const QString &name)
{
    for (const auto &button : buttons) {
        if (button.name.startsWith(name + u' ')
            && (button.role == QAccessible::Button || button.role == QAccessible::CheckBox))
            return button;
    }
    return std::nullopt;
}

QStringList namesOf(const QList<testsupport::AccessibilityEvents::Told> &buttons)
{
    QStringList all;
    for (const auto &button : buttons)
        all << button.name;
    return all;
}

// Reads a node and what lies under it as a reader's bridge does as it
// meets it: its items by child and by cell, an item's buttons, the focus.
void readAsABridge(QAccessibleInterface *node, int depth = 0)
{
    if (!node || !node->isValid() || depth > 3)
        return;
    node->text(QAccessible::Name);
    node->text(QAccessible::Description);
    node->role();
    node->state();
    node->rect();
    node->focusChild();
    if (QAccessibleActionInterface *actions = node->actionInterface())
        actions->actionNames();
    for (int i = 0; i < node->childCount(); ++i)
        readAsABridge(node->child(i), depth + 1);
    if (QAccessibleTableInterface *table = node->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column)
                readAsABridge(table->cellAt(row, column), depth + 1);
        }
    }
}

// The handler that debug output is kept from: the output is made (a node
// logged as it goes) but not printed.
QtMessageHandler &withoutDebug()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void dropDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        withoutDebug()(type, context, message);
}

Company organisation(const char *type)
{
    Company c;
    c.id = QStringLiteral("501");
    c.companyName = QStringLiteral("澄溪律所");
    c.businessType = QString::fromLatin1(type);
    return c;
}

} // namespace

// What a screen reader meets in the painted lists, cards and tables.
class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
    }
    void init()
    {
        m_service.reset();
        QVERIFY(m_root.open());
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
        m_navigator.reset();
        m_calendar.reset();
        m_root.close();
    }

    void homeCardsReadTheirFiguresNoticesNewsAndTiles();
    void mediationCardsAreItemsWithTheirLinesAndButtons();
    void mediationCardButtonsArePressedFromTheTree_data();
    void mediationCardButtonsArePressedFromTheTree();
    void caseTableRowsHoldCellsAndFollowTheKeys();
    void paintedButtonsPressAsClickedNamedOnceWithTheirRow_data();
    void paintedButtonsPressAsClickedNamedOnceWithTheirRow();
    void aDisabledButtonPressedFromTheTreeDoesNothing();
    void aTickIsSaidWithItsItemAndToldAsItChanges_data();
    void aTickIsSaidWithItsItemAndToldAsItChanges();
    void moneyRowButtonsPressLikeAClick_data();
    void moneyRowButtonsPressLikeAClick();
    void breakHintsAreNotRead();
    void itemViewsGoWithTheirReaderNodes_data();
    void itemViewsGoWithTheirReaderNodes();
    void itemViewsHiddenShowNoneOfTheirItems_data();
    void itemViewsHiddenShowNoneOfTheirItems();
    void itemViewsTellTheFocusFromTheirItems_data();
    void itemViewsTellTheFocusFromTheirItems();
    void caseTableStaysInTheTreeAfterWhatItOpened_data();
    void caseTableStaysInTheTreeAfterWhatItOpened();
    void aReaderPressIsToldAsWhatItOpens();
    void aFieldTabbedOntoIsToldFocusedFirst_data();
    void aFieldTabbedOntoIsToldFocusedFirst();
    void aChoiceAwayFromTheKeysIsNotToldChosen_data();
    void aChoiceAwayFromTheKeysIsNotToldChosen();
    void aTickAwayFromTheKeysIsNotToldTicked();
    void aChangeOutOfSightIsToldBeforeTheShowing();

private:
    // Items ticked among others, shown: "areas" the area tree, "mediations"
    // 待接单's cards, "fees" 待提现账单's fees under their payer.
    struct Ticks
    {
        QAbstractItemView *items = nullptr;
        CardDelegate *cards = nullptr;
        RefreshListView *rows = nullptr;
    };
    Ticks openTicks(const QString &view);
    // Four mediations in progress, 债权方N and 债务人N, mediation mdN.
    void replyMediations();
    // Two packages 包1 and 包2 of two cases each (张某, c1 and c2; c2 under
    // review), their list on that tab in a navigator.
    LitigationListPage *openPackages(CaseStatus status, QSize size = QSize(1200, 700));
    // A page whose item views are shown, at 1000 x 600: "calendar" the
    // month, "packages" the package rows and the case table, "cards" the
    // pending packages' cards, "members" a member grid, "areas" the area
    // tree, "subcases" the sub-case grid. Null if it never showed.
    QWidget *openItemViews(const QString &kind);
    // The view of that page: "calendar", "table", "rows" (packages),
    // "cards", "members", "areas", "subcases".
    static QAbstractItemView *itemViewOf(QWidget *page, const QString &which);

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<TodoCalendarModel> m_calendar;
};

void TestAccessibility::homeCardsReadTheirFiguresNoticesNewsAndTiles()
{
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("GET", kCompanies,
        Json::array({ Json { { "id", "501" }, { "companyName", "澄溪律所" }, { "businessType", "2" } } }));
    m_service.replyData("GET", kPayment, 1234.5);
    m_service.replyData("GET", kAllPayment, 98765);
    m_service.replyData(
        "GET", kCaseCounts, Json { { "caseSendStatus", 3 }, { "litigation412", 2 }, { "execution592", 1 } });
    m_service.replyData("POST", kNotices,
        Json { { "content",
            Json::array({ Json { { "title", "开庭提醒" }, { "command", "1010201" }, { "content", "{}" },
                { "createTime", "2026-12-14 09:30:00" } } }) } });
    m_service.replyData("POST", kNews, Json::array({ Json { { "id", "8001" }, { "title", "新规解读" } } }));
    auto *home = qobject_cast<HomePage *>(m_root.show()->navigator(0)->currentPage());
    QVERIFY(home);
    auto *cards = home->findChild<RefreshListView *>(QStringLiteral("homeCards"));
    QVERIFY(cards);
    QAccessibleInterface *list = accessibleOf(cards->scrollArea());
    QTRY_VERIFY(reads(names(list), QStringLiteral("1,234.50")));
    QTRY_VERIFY(reads(names(list), QStringLiteral("新规解读")));
    QTRY_VERIFY(reads(names(list), QStringLiteral("待接单 3")));
    QTRY_VERIFY(reads(names(list), QStringLiteral("98,765.00")));
    QVERIFY(reads(names(list), QStringLiteral("开庭提醒")));

    // "详情" of the notices opens their list, which asks for its first page.
    QAccessibleInterface *details = pressable(list, QStringLiteral("服务通知 详情"));
    QVERIFY(details);
    const int before = m_service.countOf(kNotices);
    details->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(m_service.countOf(kNotices) > before);
    QCOMPARE(m_service.lastTo(kNotices).json().value("pageSize", 0), 40);
}

void TestAccessibility::replyMediations()
{
    CompanySelectModel::instance()->setSelectedCompanies({ organisation("1") });
    Json content = Json::array();
    for (int i = 1; i <= 4; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "creditorName", "债权方" + std::to_string(i) }, { "debtorName", "债务人" + std::to_string(i) },
            { "jurisdictions", "杭州" }, { "disposalAmount", 1000 * i }, { "mediationStatus", "300" } });
    m_service.replyData("POST", kMediations, Json { { "content", content } });
    m_service.replyData(
        "POST", kMediationOptions, Json { { "processNumber", Json::object() }, { "mediateCaseNumber", 4 } });
}

void TestAccessibility::mediationCardsAreItemsWithTheirLinesAndButtons()
{
    replyMediations();
    m_window = std::make_unique<QWidget>();
    LoadingOverlay::setHost(m_window.get());
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    auto *page = new MediateListPage(host, m_window.get());
    page->resize(1200, 700);
    uitest::showWindow(m_window.get(), QSize(1200, 700));
    QTRY_COMPARE(page->grid()->itemCount(), 4);
    QCOMPARE(page->grid()->columns(), 4);
    QListView *list = page->grid()->listView();

    // One node per card, named by its parties and amount (cards of the same
    // parties differ by it), its lines as its description.
    const auto cardName = [](int n) {
        const QString at = QString::number(n);
        return QStringLiteral("债权方") + at + QStringLiteral(" 债务人") + at + QStringLiteral(" 起诉金额：") + at
            + QStringLiteral("000.0元");
    };
    QAccessibleInterface *table = accessibleOf(list);
    QCOMPARE(table->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *card = table->child(i);
        const QString n = QString::number(i + 1);
        QCOMPARE(card->role(), QAccessible::ListItem);
        QCOMPARE(card->text(QAccessible::Name), cardName(i + 1));
        const QString lines = card->text(QAccessible::Description);
        QVERIFY2(lines.contains(QStringLiteral("债务方：债务人") + n), qPrintable(lines));
        QVERIFY(lines.contains(QStringLiteral("起诉金额：") + n + QStringLiteral("000.0元")));
        QVERIFY(lines.contains(QStringLiteral("调解费：0元")));
    }

    // The keyboard goes over each card's "查看" and "更新"; the reader is told
    // of each button once, named with its card, and can press it.
    testsupport::AccessibilityEvents events;
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    for (int step = 0; step < 3; ++step)
        QVERIFY(testsupport::keyClick(list, Qt::Key_Right));
    QCOMPARE(events.focusNames().join(u'|'),
        QStringList({ QStringLiteral("查看 ") + cardName(1), QStringLiteral("更新 ") + cardName(1),
                        QStringLiteral("查看 ") + cardName(2), QStringLiteral("更新 ") + cardName(2) })
            .join(u'|'));
    // The focus is on the second card, and on its "更新".
    QCOMPARE(table->focusChild()->text(QAccessible::Name), cardName(2));
    QVERIFY(table->child(1)->state().focused);
    QAccessibleInterface *update = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
    QVERIFY(update);
    QCOMPARE(update->role(), QAccessible::Button);
    QVERIFY(update->state().focused);
    QCOMPARE(update->parent()->text(QAccessible::Name), cardName(2));
    QVERIFY(update->actionInterface());
    // The second card's "更新" opens its update, which fetches that mediation.
    update->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_service.countOf(kMediationDetail), 1);
    // With the focus gone from the list, no card in it reads as focused.
    list->clearFocus();
    QVERIFY(!list->hasFocus());
    for (int i = 0; i < table->childCount(); ++i)
        QVERIFY2(!table->child(i)->state().focused, qPrintable(table->child(i)->text(QAccessible::Name)));
}

void TestAccessibility::mediationCardButtonsArePressedFromTheTree_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("查看") << QStringLiteral("查看");
    QTest::newRow("更新") << QStringLiteral("更新");
}

// A reader browsing the tree, the keys nowhere near the cards, finds a
// card's "查看" and "更新" under the card's node and presses them as a click
// does; the grid reads by the page's name for it.
void TestAccessibility::mediationCardButtonsArePressedFromTheTree()
{
    QFETCH(QString, button);
    replyMediations();
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    m_navigator = std::make_unique<Navigator>(
        [host](const RouteSettings &settings) -> std::unique_ptr<Route> {
            if (settings.name == QLatin1String("list"))
                return std::make_unique<Route>([host] { return new MediateListPage(host); });
            const QString name = settings.name;
            return std::make_unique<Route>([name] {
                auto *page = new QWidget;
                page->setObjectName(name);
                return page;
            });
        },
        QStringLiteral("list"));
    uitest::showWindow(m_navigator.get(), QSize(1200, 700));
    LoadingOverlay::setHost(m_navigator.get());
    auto *page = qobject_cast<MediateListPage *>(m_navigator->currentPage());
    QVERIFY(page);
    QTRY_COMPARE(page->grid()->itemCount(), 4);
    QListView *list = page->grid()->listView();
    QVERIFY(!list->hasFocus());
    QAccessibleInterface *table = accessibleOf(list);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("调解案件"));
    QAccessibleInterface *card = table->child(1);
    QVERIFY(card);
    QCOMPARE(card->childCount(), 2);
    QAccessibleInterface *found = nullptr;
    for (int i = 0; i < card->childCount(); ++i) {
        QAccessibleInterface *child = card->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), card);
        QCOMPARE(card->indexOfChild(child), i);
        QCOMPARE(child->role(), QAccessible::Button);
        QVERIFY(!child->state().focused);
        QVERIFY(card->rect().contains(child->rect()));
        if (child->text(QAccessible::Name) == button + QStringLiteral(" 债权方2 债务人2 起诉金额：2000.0元"))
            found = child;
    }
    QVERIFY(found);
    QVERIFY(found->actionInterface());
    QVERIFY(found->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    found->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (button == QStringLiteral("查看"))
        QTRY_COMPARE(m_navigator->currentPage()->objectName(), QStringLiteral("mediateCaseDetail"));
    else
        QTRY_COMPARE(m_service.countOf(kMediationDetail), 1);
}

// The case table and the packages beside it.
void TestAccessibility::caseTableRowsHoldCellsAndFollowTheKeys()
{
    LitigationListPage *page = openPackages(CaseStatus::doing, QSize(1024, 640));
    QVERIFY(page);
    PaintedTableView *view = page->caseTable();
    QTRY_COMPARE(view->entryCount(), 2);

    // The packages: one node per package, the chosen one saying so by its
    // name (no check, which a reader says alone as "checked").
    QListView *packageList = page->listView()->listView();
    QAccessibleInterface *packages = accessibleOf(packageList);
    QTRY_COMPARE(packages->childCount(), 2);
    QAccessibleInterface *first = packages->child(0);
    QAccessibleInterface *other = packages->child(1);
    QCOMPARE(first->role(), QAccessible::ListItem);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("包1(2/50件)，已选中"));
    QCOMPARE(other->text(QAccessible::Name), QStringLiteral("包2(2/50件)"));
    QVERIFY(!first->state().checkable && !other->state().checkable);
    // The keys reach each "组卷", told of as the focus by its package; the
    // focus follows the current package.
    {
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::tabTo(packageList));
        QVERIFY(first->state().focused);
        QVERIFY(testsupport::key(packageList, Qt::Key_Right));
        QVERIFY(testsupport::key(packageList, Qt::Key_Down));
        QVERIFY(other->state().focused && !first->state().focused);
        QCOMPARE(packages->focusChild(), other);
        QVERIFY(testsupport::key(packageList, Qt::Key_Right));
        const QList<testsupport::AccessibilityEvents::Told> told = events.told(QAccessible::Focus);
        QCOMPARE(told.last().name, QStringLiteral("组卷 包2(2/50件)"));
        QCOMPARE(told.last().role, QAccessible::Button);
        QAccessibleInterface *assemble = QAccessible::accessibleInterface(told.last().id);
        QVERIFY(assemble && assemble->state().focused);
        QCOMPARE(assemble->parent()->text(QAccessible::Name), other->text(QAccessible::Name));
        QVERIFY(assemble->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Only the package is chosen: its "组卷" is read by the package's title.
        QVERIFY2(events.focusNames().contains(QStringLiteral("组卷 包1(2/50件)")),
            qPrintable(events.focusNames().join(u'|')));
        // Back on the package, Enter chooses it, as a click chooses it (its cases are the same).
        QVERIFY(testsupport::key(packageList, Qt::Key_Left));
        QCOMPARE(events.told(QAccessible::Focus).last().name, QStringLiteral("包2(2/50件)"));
        QVERIFY(testsupport::key(packageList, Qt::Key_Return));
        QCOMPARE(page->shownPackageIndex(), 1);
        QCOMPARE(other->text(QAccessible::Name), QStringLiteral("包2(2/50件)，已选中"));
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("包1(2/50件)"));
        bool toldChosen = false;
        for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::NameChanged))
            toldChosen = toldChosen || event.name == QStringLiteral("包2(2/50件)，已选中");
        QVERIFY(toldChosen);
        QVERIFY(!other->state().checked);
    }

    // Qt's own table: the header row, then a row of cells per case.
    QAccessibleInterface *table = accessibleOf(view);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("案件列表"));
    QAccessibleTableInterface *rows = table->tableInterface();
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 3);
    const auto rowNames = [rows](int row) {
        QStringList cells;
        for (int c = 0; c < rows->columnCount(); ++c)
            cells << rows->cellAt(row, c)->text(QAccessible::Name);
        return cells;
    };
    QCOMPARE(rowNames(0), QStringList({ "债权方", "债务人", "管辖地址", "起诉金额", "案件状态", "操作", "" }));
    QCOMPARE(rowNames(1),
        QStringList({ "债权方：溪源金融", "债务人：张某", "管辖地址：杭州", "起诉金额：1000.0元", "案件状态：已立案",
            "查看 张某", "更新 张某" }));
    for (int c = 0; c < rows->columnCount(); ++c) {
        QAccessibleInterface *cell = rows->cellAt(1, c);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->child(table->indexOfChild(cell)), cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
    }
    // The actions take the focus; the other cells do not. A grey "更新" says so.
    const int viewColumn = rows->columnCount() - 2;
    QVERIFY(rows->cellAt(1, viewColumn)->state().focusable);
    QVERIFY(!rows->cellAt(1, 0)->state().focusable);
    QCOMPARE(rows->cellAt(1, viewColumn + 1)->text(QAccessible::Description), QString());
    QCOMPARE(rows->cellAt(2, viewColumn + 1)->text(QAccessible::Description), QStringLiteral("不可用"));
    QAccessibleInterface *update = rows->cellAt(1, viewColumn + 1);
    QVERIFY(view->viewport()->rect().contains(view->viewport()->mapFromGlobal(update->rect().center())));

    // The focus follows the current action, row by row.
    QVERIFY(testsupport::tabTo(view));
    QAccessibleInterface *focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("查看 张某"));
    QCOMPARE(focused->tableCellInterface()->rowIndex(), 1);
    QVERIFY(focused->state().focused);
    QVERIFY(testsupport::key(view, Qt::Key_Down));
    QVERIFY(testsupport::key(view, Qt::Key_Right));
    focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("更新 张某"));
    QCOMPARE(focused->text(QAccessible::Description), QStringLiteral("不可用"));
    QVERIFY(!rows->cellAt(1, viewColumn)->state().focused);

    // The first case's "更新" opens its update, which fetches the case.
    QVERIFY(testsupport::key(view, Qt::Key_Up));
    QCOMPARE(table->focusChild(), update);
    QVERIFY(testsupport::key(view, Qt::Key_Return));
    QTRY_VERIFY(m_service.countOf(kCaseDetail) >= 1);
}

LitigationListPage *TestAccessibility::openPackages(CaseStatus status, QSize size)
{
    CompanySelectModel::instance()->setSelectedCompanies({ organisation("2") });
    const auto oneCase = [](const char *id, bool reviewing) {
        return Json { { "caseId", id }, { "partyACoName", "溪源金融" }, { "debtorName", "张某" },
            { "debtorDomicileArea", "杭州" }, { "litigationStatus", "412" }, { "reviewStatus", reviewing },
            { "sueAmount", 1000 } };
    };
    Json content = Json::array();
    for (const char *id : { "1", "2" })
        content.push_back(Json { { "id", std::string("p") + id }, { "pkgName", std::string("包") + id },
            { "pkgSize", 2 }, { "pkgMaxSize", 50 }, { "creditorName", "溪源金融" }, { "averageDisposalAmount", 1000 },
            { "caseInfoList", Json::array({ oneCase("c1", false), oneCase("c2", true) }) } });
    m_service.replyData("POST", kPackages, Json { { "content", content } });
    CaseTabListHost host;
    host.caseStatus = status;
    m_navigator = uitest::placeholderNavigator([host] { return new LitigationListPage(host); });
    uitest::showWindow(m_navigator.get(), size);
    LoadingOverlay::setHost(m_navigator.get());
    return qobject_cast<LitigationListPage *>(m_navigator->currentPage());
}

void TestAccessibility::paintedButtonsPressAsClickedNamedOnceWithTheirRow_data()
{
    QTest::addColumn<bool>("pending");
    // Where the button is painted, and which of that item's it is.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("effect");
    QTest::newRow("row: a package") << false << "package" << -1 << "包2(2/50件)"
                                    << "chosen";
    QTest::newRow("row: a package's 组卷") << false << "package" << 0 << "组卷 包2(2/50件)"
                                           << "assembly";
    QTest::newRow("card: 查看样本案例") << true << "card" << 0 << "查看样本案例 包2(2件)"
                                        << "无样本案例文档";
    QTest::newRow("card: 接单") << true << "card" << 1 << "接单 包2(2件)"
                                << "agreement";
    QTest::newRow("table cell: 查看") << false << "case" << 0 << "查看 张某"
                                      << "litigationCaseDetail c1";
    QTest::newRow("table cell: 更新") << false << "case" << 1 << "更新 张某"
                                      << "update";
}

// A reader browsing the tree finds every button an item view paints as a
// node in its row (a table's action as the row's cell), named by its label
// and its row once, in the order the screen shows them, and presses it as a
// click presses it.
void TestAccessibility::paintedButtonsPressAsClickedNamedOnceWithTheirRow()
{
    QFETCH(bool, pending);
    QFETCH(QString, where);
    QFETCH(int, button);
    QFETCH(QString, name);
    QFETCH(QString, effect);
    m_service.replyData("GET", kCaseDetail, Json { { "caseId", "c1" }, { "caseNo", "TJ-1" } });
    LitigationListPage *page = openPackages(pending ? CaseStatus::pending : CaseStatus::doing);
    QVERIFY(page);
    QTRY_COMPARE(page->model()->list().size(), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QAccessibleInterface *item = nullptr;
    QAccessibleInterface *found = nullptr;
    if (where == QLatin1String("case")) {
        PaintedTableView *view = page->caseTable();
        QTRY_COMPARE(view->entryCount(), 2);
        QAccessibleTableInterface *table = accessibleOf(view)->tableInterface();
        QVERIFY(table);
        // The first case's row, under the header row.
        found = table->cellAt(1, table->columnCount() - view->actionCount() + button);
        QVERIFY(found);
        QCOMPARE(found->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(found->parent(), accessibleOf(view));
    } else {
        QListView *list = pending ? page->grid()->listView() : page->listView()->listView();
        item = accessibleOf(list)->child(1);
        QVERIFY(item);
        found = button < 0 ? item : item->child(button);
        QVERIFY(found);
        // The buttons of the item are its children, in the screen's order.
        for (int i = 0; i + 1 < item->childCount(); ++i) {
            const QRect one = item->child(i)->rect();
            const QRect next = item->child(i + 1)->rect();
            QVERIFY2(one.bottom() < next.top() || (one.top() <= next.bottom() && one.right() < next.left()),
                qPrintable(item->child(i)->text(QAccessible::Name)));
        }
        if (button >= 0) {
            QCOMPARE(found->parent(), item);
            QCOMPARE(item->indexOfChild(found), button);
        }
    }
    QCOMPARE(found->text(QAccessible::Name), name);
    if (button >= 0)
        QCOMPARE(found->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = found->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
        qPrintable(actions->actionNames().join(u',')));
    actions->doAction(QAccessibleActionInterface::pressAction());
    if (effect == QLatin1String("chosen")) {
        QTRY_COMPARE(page->shownPackageIndex(), 1);
        QCOMPARE(item->text(QAccessible::Name), name + QStringLiteral("，已选中"));
    } else if (effect == QLatin1String("assembly")) {
        QTRY_VERIFY(m_navigator->findChild<GroupVolumePage *>());
    } else if (effect == QLatin1String("agreement")) {
        QTRY_COMPARE(m_service.countOf(QStringLiteral("/order-service/assetPackageAnnex/findByAssetPackageId/p2")), 1);
    } else if (effect == QLatin1String("update")) {
        QTRY_VERIFY(m_navigator->findChild<LitigationUpdatePage *>());
        QTRY_VERIFY(m_service.countOf(kCaseDetail) >= 1);
    } else if (effect.startsWith(QLatin1String("litigation"))) {
        QTRY_COMPARE(m_navigator->currentPage()->objectName(), effect);
    } else {
        QTRY_VERIFY(LoadingOverlay::current());
        QCOMPARE(LoadingOverlay::current()->text(), effect);
    }
}

// 更新 of a case under review is greyed: a reader's press on it opens
// nothing and leaves the keys where they were, as Qt's own buttons do.
void TestAccessibility::aDisabledButtonPressedFromTheTreeDoesNothing()
{
    LitigationListPage *page = openPackages(CaseStatus::doing);
    QVERIFY(page);
    PaintedTableView *view = page->caseTable();
    QTRY_COMPARE(view->entryCount(), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(testsupport::tabTo(view));
    const QModelIndex keys = view->currentIndex();
    QCOMPARE(keys.row(), 1);
    QAccessibleTableInterface *table = accessibleOf(view)->tableInterface();
    QVERIFY(table);
    // The second case's 更新, under the header row and the first case.
    QAccessibleInterface *update = table->cellAt(2, table->columnCount() - 1);
    QVERIFY(update);
    QCOMPARE(update->text(QAccessible::Name), QStringLiteral("更新 张某"));
    QVERIFY(update->state().disabled);
    testsupport::AccessibilityEvents events;
    update->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->currentIndex(), keys);
    QVERIFY(table->cellAt(1, table->columnCount() - 2)->state().focused);
    QVERIFY(events.moves().isEmpty());
    QVERIFY(!m_navigator->findChild<LitigationUpdatePage *>());
}

TestAccessibility::Ticks TestAccessibility::openTicks(const QString &view)
{
    Ticks ticks;
    if (view == QLatin1String("areas")) {
        QWidget *page = openItemViews(QStringLiteral("areas"));
        if (!page)
            return {};
        ticks.items = itemViewOf(page, QStringLiteral("areas"));
    } else {
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        RefreshListView *list = nullptr;
        if (view == QLatin1String("mediations")) {
            replyMediations();
            CaseTabListHost host;
            host.caseStatus = CaseStatus::pending;
            auto *page = new MediateListPage(host, m_window.get());
            page->resize(1000, 700);
            ticks.cards = page->grid();
            list = ticks.cards->view();
        } else {
            CompanySelectModel::instance()->setSelectedCompanies({ organisation("2") });
            const Json bill { { "id", "l1" }, { "caseId", "c1" }, { "debtorName", "张某" }, { "billType", "1" },
                { "subBillType", "2" }, { "costCode", "412" }, { "costName", "诉讼费" }, { "payableAmount", 1234.5 } };
            m_service.replyData("POST", kCashOutBills,
                Json::array({ Json { { "id", "g1" }, { "payerCoName", "甲" }, { "projectName", "项目" },
                    { "billList", Json::array({ bill }) } } }));
            auto *page = new CashOutCourtPage(m_window.get());
            page->resize(1000, 700);
            list = page->list();
            ticks.rows = list;
        }
        uitest::showWindow(m_window.get(), QSize(1000, 700));
        if (!QTest::qWaitFor([list] { return list->rowCount() > 1 && testsupport::loadsEnded(); }))
            return {};
        ticks.items = list->listView();
    }
    return ticks;
}

void TestAccessibility::aTickIsSaidWithItsItemAndToldAsItChanges_data()
{
    QTest::addColumn<QString>("view");
    // Space, a reader's toggle of the item, or a click on it.
    QTest::addColumn<QString>("how");
    // Where the keys come: the top area (a row that opens), the first
    // pending mediation's card, the fee under its payer's header.
    QTest::addColumn<QString>("item");
    const QString area = QStringLiteral("浙江省");
    const QString card = QStringLiteral("债权方1 债务人1 起诉金额：1000.0元");
    const QString fee = QStringLiteral("被告姓名：张某 案件状态：诉讼费 费用类型：公告费 1,234.50元");
    for (const char *how : { "Space", "toggle", "click" }) {
        QTest::addRow("服务区域's tree, %s", how) << "areas" << how << area;
        QTest::addRow("待接单's card, %s", how) << "mediations" << how << card;
        QTest::addRow("待提现账单's fee, %s", how) << "fees" << how << fee;
    }
}

// An item the person ticks among others (an area, a pending mediation, a
// fee) says in its name whether it is ticked, ticked or not: Orca speaks
// no item's check. Ticked and unticked where the keys are (Space, a
// reader's toggle of the item, a click on it), the change is told as a message with the
// item's new name: Orca speaks no change of an item's name or check (nor
// of any state of a row that opens and closes).
void TestAccessibility::aTickIsSaidWithItsItemAndToldAsItChanges()
{
    QFETCH(QString, view);
    QFETCH(QString, how);
    QFETCH(QString, item);
    const Ticks ticks = openTicks(view);
    QAbstractItemView *items = ticks.items;
    QVERIFY(items);
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(items));
    QVERIFY(testsupport::key(items, Qt::Key_Home));
    if (view == QLatin1String("fees"))
        QVERIFY(testsupport::key(items, Qt::Key_Down));
    QAccessibleInterface *node = ItemViewAccessible::keysNode(items);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), item + QStringLiteral("，未选中"));
    QCOMPARE(events.focusNames().last(), node->text(QAccessible::Name));
    for (const bool ticked : { true, false }) {
        events.clear();
        if (how == QLatin1String("toggle")) {
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else if (how == QLatin1String("Space")) {
            QVERIFY(testsupport::key(items, Qt::Key_Space));
        } else if (ticks.cards) {
            const testsupport::RowPoint card = testsupport::cardPoint(ticks.cards, 0);
            QVERIFY(testsupport::click(card.viewport, card.at));
        } else if (ticks.rows) {
            // On the fee, off its tick (a check box, which keeps the keys).
            const testsupport::RowPoint fee = testsupport::rowPoint(ticks.rows, items->currentIndex().row());
            QVERIFY(testsupport::click(fee.viewport, fee.at));
        } else {
            QVERIFY(uitest::clickArea(items->window(), item, uitest::AreaPart::name));
        }
        const QString now = item + (ticked ? QStringLiteral("，已选中") : QStringLiteral("，未选中"));
        QTRY_COMPARE(events.messages(), QStringList { now });
        QCOMPARE(ItemViewAccessible::keysNode(items), node);
        QCOMPARE(node->text(QAccessible::Name), now);
        // No check besides, which a reader would say again.
        QVERIFY(!node->state().checkable && !node->state().checked);
    }
}

void TestAccessibility::moneyRowButtonsPressLikeAClick_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press");
    // The fold's name after the press; empty for a tick, which reads ticked.
    QTest::addColumn<QString>("after");
    QTest::newRow("payable tick") << "payables" << QStringList { "选择", "查看详情" } << "选择" << QString();
    QTest::newRow("cash-out tick") << "cashOut" << QStringList { "收起", "选择" } << "选择" << QString();
    QTest::newRow("cash-out fold") << "cashOut" << QStringList { "收起", "选择" } << "收起"
                                   << "展开";
    QTest::newRow("ranking fold") << "ranking" << QStringList { "收起", "成员1 头像", "成员2 头像" } << "收起"
                                  << "展开";
}

// The ticks, folds, arrows and avatars painted on the money pages' rows are
// buttons a reader finds and presses, and the press does what a click does.
// A tick is a check box, whose state a reader says: its name is what it is
// and its row's, which says nothing of the tick (it would be said twice).
void TestAccessibility::moneyRowButtonsPressLikeAClick()
{
    QFETCH(QString, page);
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(QString, after);
    CompanySelectModel::instance()->setSelectedCompanies({ organisation("2") });
    const Json bill { { "id", "l1" }, { "caseId", "c1" }, { "debtorName", "张某" }, { "billType", "1" },
        { "subBillType", "2" }, { "costCode", "412" }, { "costName", "诉讼费" }, { "payableAmount", 1234.5 } };
    m_service.replyData("POST", kPayables,
        Json { { "content",
            Json::array(
                { Json { { "id", "p1" }, { "applierName", "林澄" }, { "applyAmount", 100.0 }, { "payerCoName", "澄溪" },
                    { "status", "0" }, { "billType", "1" }, { "billList", Json::array({ bill }) } } }) } });
    m_service.replyData("POST", kCashOutBills,
        Json::array({ Json { { "id", "g1" }, { "payerCoName", "甲" }, { "projectName", "项目" },
            { "billList", Json::array({ bill }) } } }));
    m_service.replyData("GET", kRanking,
        Json::array({ Json { { "companyName", "甲所" },
            { "list",
                Json::array({ Json { { "employeeName", "成员1" }, { "totalAmount", "1234.5" } },
                    Json { { "employeeName", "成员2" }, { "totalAmount", "12" } } }) } } }));
    m_window = std::make_unique<QWidget>();
    LoadingOverlay::setHost(m_window.get());
    QWidget *shown = nullptr;
    RefreshListView *list = nullptr;
    if (page == QLatin1String("payables")) {
        auto *payables = new PayableCourtPage(m_window.get());
        shown = payables;
        list = payables->list();
    } else if (page == QLatin1String("cashOut")) {
        auto *cashOut = new CashOutCourtPage(m_window.get());
        shown = cashOut;
        list = cashOut->list();
    } else {
        auto *ranking = new OrganBillPage(m_window.get());
        shown = ranking;
        list = ranking->list();
    }
    shown->resize(1000, 700);
    uitest::showWindow(m_window.get(), QSize(1000, 700));
    QTRY_VERIFY(list->rowCount() > 0);
    QTRY_VERIFY(testsupport::loadsEnded());
    testsupport::AccessibilityEvents events;
    const QList<testsupport::AccessibilityEvents::Told> reached = buttonsByKeys(list, events);
    for (const QString &name : std::as_const(buttons))
        QVERIFY2(buttonNamed(reached, name), qPrintable(name + u'|' + namesOf(reached).join(u'|')));

    // The keys on the button to press: its node is the reader's focus.
    const QList<testsupport::AccessibilityEvents::Told> onIt = buttonsByKeys(list, events, press);
    QVERIFY(!onIt.isEmpty() && onIt.last().name.startsWith(press + u' '));
    QAccessibleInterface *button = QAccessible::accessibleInterface(onIt.last().id);
    QVERIFY(button && button->actionInterface());
    QVERIFY(button->state().focused);
    const bool tick = after.isEmpty();
    QCOMPARE(button->role(), tick ? QAccessible::CheckBox : QAccessible::Button);
    QVERIFY2(
        !button->text(QAccessible::Name).contains(QStringLiteral("选中")), qPrintable(button->text(QAccessible::Name)));
    QCOMPARE(button->state().checked, false);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (tick) {
        QTRY_VERIFY(button->state().checked);
        return;
    }
    QTRY_VERIFY2(buttonNamed(buttonsByKeys(list, events), after),
        qPrintable(after + u'|' + namesOf(buttonsByKeys(list, events)).join(u'|')));
}

void TestAccessibility::breakHintsAreNotRead()
{
    // A case number may wrap anywhere on screen; a reader reads it whole.
    TextCell::Options options;
    options.content = StringUtils::getOverflow(QStringLiteral("(2026)浙0102民初1号"));
    TextCell cell(QStringLiteral("案件编号："), options);
    bool found = false;
    for (QAccessibleInterface *node : walk(accessibleOf(&cell))) {
        const QString name = node->text(QAccessible::Name);
        QVERIFY2(!name.contains(QChar(0x200B)), qPrintable(name));
        found = found || name == QStringLiteral("(2026)浙0102民初1号");
    }
    QVERIFY(found);
}

QWidget *TestAccessibility::openItemViews(const QString &kind)
{
    QWidget *page = nullptr;
    if (kind == QLatin1String("calendar")) {
        m_calendar = std::make_unique<TodoCalendarModel>();
        page = new CalendarMonthPage(m_calendar.get());
    } else if (kind == QLatin1String("packages") || kind == QLatin1String("cards")) {
        LitigationListPage *packages
            = openPackages(kind == QLatin1String("cards") ? CaseStatus::pending : CaseStatus::doing);
        if (!packages || !QTest::qWaitFor([packages] { return packages->model()->list().size() == 2; }))
            return nullptr;
        const bool shown = kind == QLatin1String("packages")
            ? QTest::qWaitFor([packages] { return packages->caseTable()->entryCount() == 2; })
            : QTest::qWaitFor([packages] { return packages->grid()->itemCount() == 2; });
        return shown ? packages : nullptr;
    } else if (kind == QLatin1String("members")) {
        page = new QWidget;
        auto *members = new MemberGridView(MemberGridModel::Look::grid);
        (new QVBoxLayout(page))->addWidget(members);
        Emp one;
        one.employeeName = QStringLiteral("张三");
        one.role = QStringLiteral("0");
        Emp two;
        two.employeeName = QStringLiteral("李四");
        members->setSections({ { QStringLiteral("澄溪律所"), { one, two } } });
    } else if (kind == QLatin1String("areas")) {
        page = new AddressSelectorDialogPage({}, new AddressModel([]() -> QCoro::Task<QList<AddressInfo>> {
            AddressInfo city(QStringLiteral("11"), QStringLiteral("杭州市"));
            AddressInfo province(QStringLiteral("1"), QStringLiteral("浙江省"), { city });
            province.expanded = true;
            co_return QList<AddressInfo> { AddressInfo(QStringLiteral("0"), QStringLiteral("中国"), { province }) };
        }));
    } else {
        CaseInfo subCase;
        subCase.caseId = QStringLiteral("c1");
        subCase.partyACoName = QStringLiteral("溪源金融");
        subCase.debtorName = QStringLiteral("张某");
        CaseInfo other = subCase;
        other.debtorName = QStringLiteral("李某");
        page = new LitigationInfoChildListPage({ subCase, other });
    }
    m_window.reset(page);
    page->resize(1000, 600);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return nullptr;
    if (kind == QLatin1String("areas") && !QTest::qWaitFor([page] {
            return page->findChild<QTreeView *>() && page->findChild<QTreeView *>()->model()->rowCount() > 0;
        }))
        return nullptr;
    return page;
}

QAbstractItemView *TestAccessibility::itemViewOf(QWidget *page, const QString &which)
{
    if (which == QLatin1String("calendar"))
        return page->findChild<CalendarGrid *>();
    if (auto *packages = qobject_cast<LitigationListPage *>(page)) {
        if (which == QLatin1String("table"))
            return packages->caseTable();
        return which == QLatin1String("rows") ? packages->listView()->listView() : packages->grid()->listView();
    }
    if (which == QLatin1String("areas"))
        return page->findChild<QTreeView *>();
    if (which == QLatin1String("subcases"))
        return static_cast<LitigationInfoChildListPage *>(page)->view();
    return page->findChild<MemberGridView *>();
}

void TestAccessibility::itemViewsGoWithTheirReaderNodes_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("calendar grid") << "calendar";
    QTest::newRow("case table, package rows") << "packages";
    QTest::newRow("package card grid") << "cards";
    QTest::newRow("member grid") << "members";
    QTest::newRow("area tree") << "areas";
    QTest::newRow("sub-case grid") << "subcases";
}

// A reader's bridge made the nodes of a view's items and buttons; then the
// page goes, with every debug category on, so each node is logged (read) as
// it goes: no node reads the view it belongs to once that is going.
void TestAccessibility::itemViewsGoWithTheirReaderNodes()
{
    QFETCH(QString, page);
    const testsupport::AccessibilityEvents bridge;
    const QPointer<QWidget> shown = openItemViews(page);
    QVERIFY(shown);
    const QList<QAbstractItemView *> views = shown->findChildren<QAbstractItemView *>();
    int items = 0;
    for (QAbstractItemView *view : std::as_const(views)) {
        QAccessibleInterface *node = accessibleOf(view);
        QVERIFY(node);
        readAsABridge(node);
        items += node->childCount();
    }
    QVERIFY(items > 0);

    withoutDebug() = qInstallMessageHandler(dropDebug);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_navigator.reset();
    m_window.reset();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(withoutDebug());
    QVERIFY(!shown);
}

void TestAccessibility::itemViewsHiddenShowNoneOfTheirItems_data()
{
    itemViewsGoWithTheirReaderNodes_data();
}

// A view that does not show (its page under another) shows none of its
// items nor their buttons, nor places them on the screen, where a reader
// walking the tree or reading under the pointer would meet them over the
// page on show; shown again, they are where it draws them. A reader that
// met them is told each way, as Qt tells it of a widget.
void TestAccessibility::itemViewsHiddenShowNoneOfTheirItems()
{
    QFETCH(QString, page);
    const QPointer<QWidget> shown = openItemViews(page);
    QVERIFY(shown);
    const auto showing = [](QAccessibleInterface *node) {
        return !node->state().invisible && !node->state().offscreen && !node->rect().isEmpty();
    };
    int met = 0;
    for (QAbstractItemView *view : shown->findChildren<QAbstractItemView *>()) {
        QAccessibleInterface *node = accessibleOf(view);
        QVERIFY(node);
        const QList<QAccessibleInterface *> parts = walk(node).mid(1);
        if (!view->isVisible() || !std::any_of(parts.cbegin(), parts.cend(), showing))
            continue;
        ++met;

        QList<QAccessible::Id> met;
        for (QAccessibleInterface *part : parts) {
            // Qt's own column headers are no items (the calendar's weekdays).
            if (showing(part) && part->role() != QAccessible::ColumnHeader)
                met << QAccessible::uniqueId(part);
        }
        const auto toldAll = [&met](const QList<testsupport::AccessibilityEvents::Told> &told) {
            return std::all_of(met.cbegin(), met.cend(), [&told](QAccessible::Id id) {
                return std::any_of(told.cbegin(), told.cend(),
                    [id](const testsupport::AccessibilityEvents::Told &one) { return one.id == id; });
            });
        };
        testsupport::AccessibilityEvents events;
        view->parentWidget()->hide();
        QVERIFY(toldAll(events.told(QAccessible::ObjectHide)));
        for (QAccessibleInterface *part : walk(node)) {
            QVERIFY2(!showing(part),
                qPrintable(
                    QStringLiteral("%1 of %2").arg(part->text(QAccessible::Name), view->metaObject()->className())));
        }

        view->parentWidget()->show();
        const QList<QAccessibleInterface *> again = walk(node).mid(1);
        QVERIFY(std::any_of(again.cbegin(), again.cend(), showing));
        QVERIFY(toldAll(events.told(QAccessible::ObjectShow)));
    }
    QVERIFY(met > 0);
}

void TestAccessibility::itemViewsTellTheFocusFromTheirItems_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("view");
    // From the item the keys come in on to another, or to a button in it.
    QTest::addColumn<int>("key");
    QTest::newRow("calendar grid") << "calendar"
                                   << "calendar" << int(Qt::Key_Right);
    QTest::newRow("case table") << "packages"
                                << "table" << int(Qt::Key_Right);
    QTest::newRow("package rows, to 组卷") << "packages"
                                           << "rows" << int(Qt::Key_Right);
    QTest::newRow("card grid, to a button") << "cards"
                                            << "cards" << int(Qt::Key_Right);
    QTest::newRow("member grid") << "members"
                                 << "members" << int(Qt::Key_Right);
    // Qt's own tree makes a node of a row at every question: the same row
    // is named alike, not the same node.
    QTest::newRow("area tree") << "areas"
                               << "areas" << int(Qt::Key_Down);
    QTest::newRow("sub-case grid") << "subcases"
                                   << "subcases" << int(Qt::Key_Right);
}

// The keys come into an item view, move on in it and come back: a reader is
// told the view itself, named as the view, then the item or the painted
// button the keys are on, each from its own node (the name and role read
// from the node the event names). The view's node stays the view, and the
// item the keys come back to is the node they left; once they leave the
// view, none of its items reads focused.
void TestAccessibility::itemViewsTellTheFocusFromTheirItems()
{
    using Told = testsupport::AccessibilityEvents::Told;
    QFETCH(QString, page);
    QFETCH(QString, view);
    QFETCH(int, key);
    QWidget *shown = openItemViews(page);
    QVERIFY(shown);
    QAbstractItemView *items = itemViewOf(shown, view);
    QVERIFY(items);
    // A page shown alone gave its one stop the keys as its window came.
    items->clearFocus();
    testsupport::AccessibilityEvents events;
    QAccessibleInterface *node = accessibleOf(items);
    const QString name = node->text(QAccessible::Name);
    const QAccessible::Role role = node->role();
    QVERIFY2(role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree,
        qPrintable(QString::number(role)));
    const QAccessible::Id viewId = QAccessible::uniqueId(node);
    const auto own = [](const Told &told) {
        QAccessibleInterface *about = QAccessible::accessibleInterface(told.id);
        return about && about->text(QAccessible::Name) == told.name && about->role() == told.role
            && about->state().focused;
    };

    QVERIFY(testsupport::tabTo(items));
    // Once the focus has come the view is told, then what in it has the keys.
    QTRY_VERIFY(!events.told(QAccessible::Focus).isEmpty() && events.told(QAccessible::Focus).last().id != viewId);
    QList<Told> told = events.told(QAccessible::Focus);
    QVERIFY(told.size() >= 2);
    const Told came = told.at(told.size() - 2);
    QCOMPARE(came.id, viewId);
    QCOMPARE(came.role, role);
    QCOMPARE(came.name, name);
    const Told first = told.last();
    QVERIFY(first.ancestors.contains(viewId));
    QVERIFY(first.role != role);
    QVERIFY2(own(first), qPrintable(first.name));

    events.clear();
    QVERIFY(testsupport::key(items, key));
    told = events.told(QAccessible::Focus);
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().id != first.id && told.first().ancestors.contains(viewId));
    QVERIFY2(own(told.first()), qPrintable(told.first().name));
    // The item left reads focused only where the keys went into it (a button of it).
    QCOMPARE(QAccessible::accessibleInterface(first.id)->state().focused, told.first().ancestors.contains(first.id));
    // The view's node reads as the view all along.
    QCOMPARE(node->role(), role);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->rect(), QRect(items->mapToGlobal(QPoint(0, 0)), items->size()));
    QVERIFY(events.told(QAccessible::NameChanged).isEmpty());

    events.clear();
    QVERIFY(testsupport::key(items, key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Up));
    told = events.told(QAccessible::Focus);
    QCOMPARE(told.size(), 1);
    if (view == QLatin1String("areas"))
        QCOMPARE(told.first().name, first.name);
    else
        QCOMPARE(told.first().id, first.id);
    QVERIFY(own(told.first()));

    // The keys gone from the view, no item of it reads focused (a member's
    // cell did, through every Tab stop after it).
    items->clearFocus();
    QVERIFY(!items->hasFocus());
    if (QAccessibleInterface *left = QAccessible::accessibleInterface(told.first().id))
        QVERIFY2(!left->state().focused, qPrintable(left->text(QAccessible::Name)));
}

void TestAccessibility::caseTableStaysInTheTreeAfterWhatItOpened_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("更新, a panel") << QStringLiteral("更新");
    QTest::newRow("查看, a pushed page") << QStringLiteral("查看");
}

// The keys back on the case table after what its action opened has closed:
// a reader walking the window from its root still meets the table as a
// table, where its parent says it is, and a hit test on a row answers that
// row's cell, not the table's parent.
void TestAccessibility::caseTableStaysInTheTreeAfterWhatItOpened()
{
    QFETCH(QString, action);
    m_service.replyData("GET", kCaseDetail, Json { { "caseId", "c1" }, { "caseNo", "TJ-1" } });
    LitigationListPage *page = openPackages(CaseStatus::doing, QSize(1024, 640));
    QVERIFY(page);
    PaintedTableView *view = page->caseTable();
    QTRY_COMPARE(view->entryCount(), 2);
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(view));
    if (action == QLatin1String("更新"))
        QVERIFY(testsupport::key(view, Qt::Key_Right));
    QCOMPARE(view->actionOf(view->currentIndex()), action == QLatin1String("更新") ? 1 : 0);
    QWidget *before = m_navigator->currentPage();
    QVERIFY(testsupport::key(view, Qt::Key_Return));
    if (action == QLatin1String("更新"))
        QTRY_VERIFY(uitest::openOverlay<ModalOverlay>(m_navigator.get()));
    else
        QTRY_VERIFY(m_navigator->currentPage() != before);
    QVERIFY(testsupport::settle(m_navigator->currentPage()));
    QVERIFY(testsupport::key(m_navigator.get(), Qt::Key_Escape));
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QTRY_VERIFY(!uitest::openOverlay<ModalOverlay>(m_navigator.get()) && view->isVisible());

    QAccessibleInterface *table = accessibleOf(view);
    QAccessibleInterface *found = nullptr;
    for (QAccessibleInterface *node : walk(accessibleOf(m_navigator.get()))) {
        if (node->object() == view)
            found = node;
    }
    QCOMPARE(found, table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("案件列表"));
    QAccessibleInterface *parent = table->parent();
    QVERIFY(parent);
    QCOMPARE(parent->child(parent->indexOfChild(table)), table);
    // The second case's first cell, as a reader's pointer finds it.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(2, 0);
    QVERIFY(cell);
    const QPoint at = cell->rect().center();
    QAccessibleInterface *hit = accessibleOf(m_navigator.get());
    for (QAccessibleInterface *inner = hit; inner; inner = hit->childAt(at.x(), at.y()))
        hit = inner;
    QCOMPARE(hit, cell);
}

// A reader presses a case's 查看 in the tree, the keys elsewhere: a reader
// is told the page it opened taking the keys (its 返回), and nothing before
// it (not the table, not the button); back from the page, the keys come
// into the table on that 查看.
void TestAccessibility::aReaderPressIsToldAsWhatItOpens()
{
    CompanySelectModel::instance()->setSelectedCompanies({ organisation("2") });
    m_service.replyData("POST", kPackages,
        Json { { "content",
            Json::array({ Json { { "id", "p1" }, { "pkgName", "包1" }, { "pkgSize", 1 }, { "pkgMaxSize", 50 },
                { "creditorName", "溪源金融" }, { "averageDisposalAmount", 1000 },
                { "caseInfoList",
                    Json::array({ Json { { "caseId", "c1" }, { "partyACoName", "溪源金融" }, { "debtorName", "张某" },
                        { "debtorDomicileArea", "杭州" }, { "litigationStatus", "412" }, { "reviewStatus", false },
                        { "sueAmount", 1000 } } }) } } }) } });
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    m_navigator = std::make_unique<Navigator>(
        [host](const RouteSettings &settings) -> std::unique_ptr<Route> {
            if (settings.name == QLatin1String("list"))
                return std::make_unique<Route>([host] { return new LitigationListPage(host); });
            return std::make_unique<Route>([] {
                auto *page = new QWidget;
                (new QVBoxLayout(page))->addWidget(new MyAppBar(QStringLiteral("案件详情")));
                return page;
            });
        },
        QStringLiteral("list"));
    uitest::showWindow(m_navigator.get(), QSize(1200, 700));
    LoadingOverlay::setHost(m_navigator.get());
    auto *page = qobject_cast<LitigationListPage *>(m_navigator->currentPage());
    QVERIFY(page);
    PaintedTableView *view = page->caseTable();
    QTRY_COMPARE(view->entryCount(), 1);
    QVERIFY(testsupport::settle(view));
    QVERIFY(!view->hasFocus());
    QAccessibleInterface *look = accessibleOf(view)->tableInterface()->cellAt(1, view->actionIndex(0, 0).column());
    QVERIFY(look);
    QCOMPARE(look->text(QAccessible::Name), QStringLiteral("查看 张某"));
    testsupport::AccessibilityEvents events;
    QWidget *list = m_navigator->currentPage();
    look->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(m_navigator->currentPage() != list);
    QTRY_VERIFY(!events.focusNames().isEmpty());
    QVERIFY(testsupport::settle(m_navigator->currentPage()));
    QStringList told;
    for (const auto &focus : events.told(QAccessible::Focus))
        told << focus.name;
    QCOMPARE(told, QStringList { QStringLiteral("返回") });

    events.clear();
    QVERIFY(testsupport::key(m_navigator.get(), Qt::Key_Escape));
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QTRY_COMPARE(events.focusNames(), QStringList { QStringLiteral("查看 张某") });
}

// A field made fresh (a status form's, the filter's prices) reached by a
// forward Tab: the reader is told the focus on it before anything of its
// text, or it takes the field for the focus already and says nothing.

void TestAccessibility::aFieldTabbedOntoIsToldFocusedFirst_data()
{
    QTest::addColumn<FieldOnShow>("field");
    const auto statusForm = [](const QString &caption) {
        return FieldOnShow([caption](QWidget *window, FakeService &service) -> QLineEdit * {
            service.replyData("GET", kCaseDetail,
                Json { { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "debtorName", "张三" }, { "caseStage", "410" } });
            service.replyData("GET", QStringLiteral("/order-service/caseInfoI/getUserTaskList"),
                Json::array({ Json { { "taskId", "t1" }, { "taskName", "办理" }, { "taskDefinitionKey", "411" } } }));
            service.replyData("GET", QStringLiteral("/order-service/litigation/getJudgmentAmount/c1"), 0);
            auto *page = new LitigationUpdatePage(QStringLiteral("c1"), window);
            page->resize(window->size());
            page->show();
            if (!QTest::qWaitFor([page] { return page->form() && page->form()->isVisible(); }))
                return nullptr;
            return page->form()->field(caption);
        });
    };
    const auto price = [](bool max) {
        return FieldOnShow([max](QWidget *window, FakeService &) -> QLineEdit * {
            auto condition = std::make_shared<CaseSearchCondition>();
            condition->isLitigation = false;
            condition->caseStatus = CaseStatus::doing;
            condition->total = 1;
            Creditor creditor;
            creditor.partyACoId = QStringLiteral("0");
            creditor.partyACoName = QStringLiteral("债权方0");
            condition->creditors.append(creditor);
            auto *panel = new CaseFilterWidget(
                condition, [](const CaseSearchCondition &) {}, window);
            panel->resize(400, 600);
            panel->show();
            return max ? panel->maxSueAmountField() : panel->minSueAmountField();
        });
    };
    QTest::newRow("状态更新: 先调案号") << statusForm(QStringLiteral("先调案号"));
    QTest::newRow("状态更新: 先调时间, a picker") << statusForm(QStringLiteral("先调时间"));
    QTest::newRow("筛选条件: 最低价") << price(false);
    QTest::newRow("筛选条件: 最高价") << price(true);
}

void TestAccessibility::aFieldTabbedOntoIsToldFocusedFirst()
{
    QFETCH(FieldOnShow, field);
    KeyboardFocus::install();
    m_window = std::make_unique<QWidget>();
    uitest::showWindow(m_window.get(), QSize(900, 700));
    QLineEdit *line = field(m_window.get(), m_service);
    QVERIFY(line);
    QTRY_VERIFY(line->isVisible());
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(line));
    const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(line));
    QList<QAccessible::Event> told;
    for (const testsupport::AccessibilityEvents::Told &event : events.all()) {
        if (event.id == id && (event.type == QAccessible::Focus || event.type == QAccessible::TextCaretMoved))
            told << event.type;
    }
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.first(), QAccessible::Focus);
}

void TestAccessibility::aChoiceAwayFromTheKeysIsNotToldChosen_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("a click") << true;
    QTest::newRow("setChecked") << false;
}

// A choice (a month, a status step) ticked while the keys are elsewhere is
// told by its name change alone; "…，已选中" is said where the keys are on it.
void TestAccessibility::aChoiceAwayFromTheKeysIsNotToldChosen()
{
    QFETCH(bool, byClick);
    KeyboardFocus::install();
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    auto *field = new QLineEdit(m_window.get());
    column->addWidget(field);
    auto *month = new QPushButton(QStringLiteral("3月"), m_window.get());
    month->setCheckable(true);
    // A click leaves the keys where they were.
    month->setFocusPolicy(Qt::TabFocus);
    PressAction::markChosen(month);
    column->addWidget(month);
    uitest::showWindow(m_window.get(), QSize(400, 200));
    QVERIFY(testsupport::click(field));
    QVERIFY(field->hasFocus());
    const auto tick = [byClick, month] {
        if (byClick)
            return testsupport::click(month);
        month->setChecked(true);
        return true;
    };

    testsupport::AccessibilityEvents away;
    QVERIFY(tick());
    QVERIFY(month->isChecked());
    QVERIFY(field->hasFocus());
    QCOMPARE(away.messages(), QStringList());

    month->setChecked(false);
    QVERIFY(testsupport::tabTo(month));
    testsupport::AccessibilityEvents onIt;
    QVERIFY(tick());
    QVERIFY(month->isChecked());
    QCOMPARE(onIt.messages(), QStringList { QStringLiteral("3月，已选中") });
}

// An area ticked while the keys are elsewhere (its model changed under it)
// is told by its item's change alone; "…，已选中" is said where the keys are
// on the item, as they come back onto it.
void TestAccessibility::aTickAwayFromTheKeysIsNotToldTicked()
{
    const QString item = QStringLiteral("浙江省");
    const Ticks ticks = openTicks(QStringLiteral("areas"));
    QAbstractItemView *items = ticks.items;
    QVERIFY(items);
    testsupport::AccessibilityEvents events;
    // The item is the view's current one; the keys then go to a field beside.
    QVERIFY(testsupport::tabTo(items));
    QVERIFY(testsupport::key(items, Qt::Key_Home));
    const QPersistentModelIndex current = items->currentIndex();
    QCOMPARE(current.data(Qt::DisplayRole).toString(), item);
    auto *elsewhere = new QLineEdit(items->window());
    elsewhere->setGeometry(0, 0, 80, 24);
    elsewhere->show();
    elsewhere->raise();
    QVERIFY(testsupport::click(elsewhere));
    QVERIFY(elsewhere->hasFocus());
    const auto tick = [&] {
        const bool ticked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return items->model()->setData(current, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    };

    events.clear();
    QVERIFY(tick());
    QTRY_COMPARE(current.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // What the change queued for a reader is done.
    QCoreApplication::processEvents();
    QCOMPARE(items->currentIndex(), QModelIndex(current));
    QVERIFY(!items->hasFocus());
    QCOMPARE(events.messages(), QStringList());

    // Where the keys are on it, the same change is told.
    QVERIFY(testsupport::tabTo(items));
    QCOMPARE(items->currentIndex(), QModelIndex(current));
    events.clear();
    QVERIFY(tick());
    QTRY_COMPARE(events.messages(), QStringList { item + QStringLiteral("，未选中") });
}

// A widget a reader may have read, renamed while out of sight, is told by
// its new name as it comes into sight, before its showing is.
void TestAccessibility::aChangeOutOfSightIsToldBeforeTheShowing()
{
    KeyboardFocus::install();
    testsupport::AccessibilityEvents events(testsupport::AccessibilityEvents::AppsHandler::first);
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    auto *button = new QPushButton(QStringLiteral("上个月"), m_window.get());
    column->addWidget(button);
    uitest::showWindow(m_window.get(), QSize(400, 200));
    QTRY_VERIFY(button->isVisible());
    button->hide();
    events.clear();
    button->setText(QStringLiteral("下个月"));
    button->show();
    QVERIFY(button->isVisible());
    QStringList told;
    for (const testsupport::AccessibilityEvents::Told &event : events.all()) {
        if (event.widget != button || (event.type != QAccessible::NameChanged && event.type != QAccessible::ObjectShow))
            continue;
        told << QStringLiteral("%1 %2, %3")
                    .arg(event.type == QAccessible::ObjectShow ? QStringLiteral("shown") : QStringLiteral("renamed"),
                        event.name, event.shown ? QStringLiteral("in sight") : QStringLiteral("out of sight"));
    }
    // Qt's own renaming is held by the app's filter, which tells it again
    // once the button shows, ahead of the showing.
    QCOMPARE(told,
        QStringList({ QStringLiteral("renamed 下个月, out of sight"), QStringLiteral("renamed 下个月, in sight"),
            QStringLiteral("shown 下个月, in sight") }));
}

} // namespace tst_accessibility

CHENGXI_TEST(tst_accessibility::TestAccessibility);
#include "tst_accessibility.moc"
