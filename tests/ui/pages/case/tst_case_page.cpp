/*
 * Drives a case page against a fake service with clicks, keys and accessibility presses, and
 * checks which kinds, status tabs, search box and list it then shows. Organisations go into the
 * company model before the page is made; later changes to that model must reach the page. A
 * factory puts RecordingList in place of the status lists, so a test can see what a list is handed
 * and call back through its host; the last test takes the factory away to use the real list. Store
 * and models are new for each test; the factory is shared.
 */
#include "../../click_through.h"
#include "manager/storage_manager.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/repayment/repayment_list_page.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "view_model/app_models.h"
#include "view_model/base/refresh_controller.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(Company)

namespace tst_case_page {

using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kPackagePage = QStringLiteral("/order-service/assetPackage/condition/findPage");
const QString kPackageOptions = QStringLiteral("/order-service/assetPackage/condition");

Company company(const char *id, std::optional<QString> type, std::optional<QString> name = QStringLiteral("机构"))
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.companyName = name;
    c.businessType = type;
    return c;
}

// Type 2 gives the kinds 诉讼, 执行 and 还款 with 诉讼 chosen first; type 1, below, gives 调解 and 还款 with
// 调解 first.
const Company kLawFirm = company("law", QStringLiteral("2"), QStringLiteral("演示律所"));
const Company kMediation = company("med", QStringLiteral("1"), QStringLiteral("演示调解中心"));

// A status list that records what the case tab hands it.
class RecordingList final : public QWidget, public CaseTabList
{
public:
    // The object is made without a parent and belongs to the page once the factory has returned
    // it. In the initialisers the name in brackets is the parameter, so the move empties that and
    // not the field.
    RecordingList(CaseHandleType kind, int index, CaseTabListHost host)
        : kind(kind)
        , index(index)
        , host(std::move(host))
    {
    }
    // Asks the host at the moment of the call, so the record shows what the box held then. A list
    // that was made and not rebuilt since has no entries, which tells a new list from a redrawn
    // one.
    void hostRebuilt() override { keywords.append(host.getKeyword()); }

    CaseHandleType kind;
    int index;
    // Public so that a test can call back as a list would, with onReceived or clearKeyword.
    CaseTabListHost host;
    QStringList keywords; // the text read at each rebuild
};

// Compares the whole path, because the options are asked for at a path that is the beginning of
// this one and must not be counted. Tests take the number before and after a step and look at the
// difference.
int packageRequests(const FakeService &service)
{
    int n = 0;
    for (const auto &request : service.requests())
        n += request.path == kPackagePage ? 1 : 0;
    return n;
}

// What a reader is told of the page tabs being chosen: "+name" selected,
// "-name" no longer, "checked name" a check change (which a tab has not); sorted.
QStringList choicesTold(const testsupport::AccessibilityEvents &events)
{
    QStringList told;
    for (const auto &event : events.all()) {
        if (event.role != QAccessible::PageTab)
            continue;
        if (event.type == QAccessible::SelectionAdd)
            told << u'+' + event.name;
        else if (event.type == QAccessible::SelectionRemove)
            told << u'-' + event.name;
        else if (event.type == QAccessible::StateChanged && event.changed.checked)
            told << QStringLiteral("checked ") + event.name;
    }
    // Sorting makes the result independent of which tab is told first; '+' sorts before '-', so an
    // expected list names the new choice first.
    told.sort();
    return told;
}

QStringList labels(const QList<QAbstractButton *> &buttons)
{
    QStringList texts;
    for (QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

} // namespace

// Tests of the page alone go through open() and shown(), which work on m_page. The two tests of
// the Tab order put a page of their own in a window with other controls, so shown() is not for
// them.
class TestCasePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        // Stands in for the status lists but not for 还款, which still shows a RepaymentListPage.
        // The setting is static, so a test that changes it has to put it back.
        CasePage::setStatusPageFactory([](CaseHandleType kind, int index, CaseTabListHost host) -> QWidget * {
            return new RecordingList(kind, index, std::move(host));
        });
    }
    void init()
    {
        m_service.reset();
        m_store = std::make_unique<testsupport::SignedInStore>(Json { { "id", "u1" }, { "mobile", "13800000000" } });
        QVERIFY(m_store->isOpen());
        m_models = std::make_unique<AppModels>();
    }
    void cleanup()
    {
        // The reverse of the order they were made in: the page follows the company model, so it
        // goes before the models, and the store goes last.
        m_page.reset();
        m_models.reset();
        m_store.reset();
    }

    void withoutOrganisationOnlyTheEmptyView();
    void kindsFollowTheOrganisationType_data();
    void kindsFollowTheOrganisationType();
    void switchResetsTheKind_data();
    void switchResetsTheKind();
    void reselectingChangesNothing();
    void kindsByKeysAndReader_data();
    void kindsByKeysAndReader();
    void organisationPickedByKeysKeepsTheKeyboardOnTheChip();
    void tabFollowsTheRowsTopToBottom();
    void tabFollowsReadingOrderAfterTheRowsChange_data();
    void tabFollowsReadingOrderAfterTheRowsChange();
    void tabRememberedPerKind();
    void searchBoxRule();
    void tabChangeEmptiesTheBox();
    void searchReloadsTheShownList();
    void acceptedCasesMoveTheBar();
    void statusTabPressedByReaderIsToldByItsName_data();
    void statusTabPressedByReaderIsToldByItsName();
    void listsFollowThePager_data();
    void listsFollowThePager();
    void statusTabComingBackIsMadeAfresh();

private:
    CasePage *open(const QList<Company> &companies)
    {
        // Organisations are chosen before the page exists, so it is built with them and sees no
        // switch as it starts. An empty list leaves the model untouched. m_page owns the page, so
        // the returned pointer ends with the test or with a second call.
        if (!companies.isEmpty())
            m_models->companySelectModel()->setSelectedCompanies(companies, false);
        m_page = std::make_unique<CasePage>();
        uitest::showWindow(m_page.get());
        return m_page.get();
    }
    // Null when the list is no RecordingList, as on 还款 or with the real lists. RecordingList has
    // no Q_OBJECT, so qobject_cast cannot be used. Needs open() first, as m_page is dereferenced.
    RecordingList *shown() const { return dynamic_cast<RecordingList *>(m_page->shownList()); }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<CasePage> m_page;
};

void TestCasePage::withoutOrganisationOnlyTheEmptyView()
{
    CasePage *page = open({});
    QVERIFY(page->isEmptyViewShown());
    QVERIFY(page->kindTabs().isEmpty());
    QVERIFY(!page->shownList());
}

void TestCasePage::kindsFollowTheOrganisationType_data()
{
    QTest::addColumn<Company>("organisation");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("chip");
    QTest::newRow("mediation") << kMediation << QStringList { "调解", "还款" } << "调解"
                               << "演示调解中心";
    QTest::newRow("law firm") << kLawFirm << QStringList { "诉讼", "执行", "还款" } << "诉讼"
                              << "演示律所";
    // Type 7 is neither of the two above and falls back to the kinds of a law firm; without a name
    // the chip shows a request to join an organisation first.
    QTest::newRow("unknown type, no name")
        << company("x", QStringLiteral("7"), std::nullopt) << QStringList { "诉讼", "执行", "还款" } << "诉讼"
        << "请先加入机构";
}

void TestCasePage::kindsFollowTheOrganisationType()
{
    QFETCH(Company, organisation);
    QFETCH(QStringList, kinds);
    QFETCH(QString, chosen);
    QFETCH(QString, chip);
    CasePage *page = open({ organisation });
    QCOMPARE(labels(page->kindTabs()), kinds);
    // Checks every tab, so a second tab left selected fails as well as a wrong one.
    for (QAbstractButton *tab : page->kindTabs())
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(tab)->state().selected), tab->text() == chosen);
    QCOMPARE(page->companyChip()->accessibleName(), chip);
    // 120 goes with a kind that has status tabs; the header comes down to 70 on 还款, where the
    // status bar is hidden.
    QCOMPARE(page->headerHeight(), 120);
}

void TestCasePage::switchResetsTheKind_data()
{
    QTest::addColumn<bool>("fromRepayment");
    // The page behind another tab while the organisation changes: made again
    // as it shows, not before; a turn of the loop later ("turn") its tabs
    // are still those it showed, as a reader is told each change of them.
    QTest::addColumn<QString>("behind");
    QTest::newRow("from 诉讼") << false << QString();
    QTest::newRow("from 还款") << true << QString();
    QTest::newRow("behind another tab, a turn later") << false << QStringLiteral("turn");
    QTest::newRow("behind another tab, shown at once") << false << QStringLiteral("show");
}

void TestCasePage::switchResetsTheKind()
{
    QFETCH(bool, fromRepayment);
    QFETCH(QString, behind);
    CasePage *page = open({ kLawFirm, kMediation });
    if (fromRepayment) {
        // 还款 is among the kinds of both types, so the page could stay on it; the switch must still
        // go to the first kind of the new organisation.
        QVERIFY(testsupport::click(page->kindTabs().last()));
        QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
        QCOMPARE(page->headerHeight(), 70);
    }
    if (!behind.isEmpty())
        page->hide();
    m_models->companySelectModel()->upSelectedCompany(kMediation);
    // The kind changes at once even while the page is hidden; it is the tabs that wait for the
    // next show.
    QCOMPARE(page->caseHandleType(), CaseHandleType::mediate);
    if (behind == u"turn") {
        QCoreApplication::processEvents();
        QCOMPARE(labels(page->kindTabs()), (QStringList { "诉讼", "执行", "还款" }));
    }
    if (!behind.isEmpty())
        page->show();
    // Read straight after show() with no turn of the loop, so the tabs must be made again within
    // that call.
    QCOMPARE(labels(page->kindTabs()), (QStringList { "调解", "还款" }));
    QVERIFY(shown());
    QCOMPARE(shown()->kind, CaseHandleType::mediate);
    m_models->companySelectModel()->upSelectedCompany(kLawFirm);
    QCOMPARE(page->caseHandleType(), CaseHandleType::litigation);
    QCOMPARE(labels(page->kindTabs()), (QStringList { "诉讼", "执行", "还款" }));
}

void TestCasePage::reselectingChangesNothing()
{
    CasePage *page = open({ kLawFirm, kMediation });
    QVERIFY(testsupport::click(page->kindTabs().last()));
    QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
    // A reload that changes nothing, then the same organisation picked again.
    m_models->companySelectModel()->setSelectedCompanies({ kLawFirm, kMediation });
    m_models->companySelectModel()->upSelectedCompany(kLawFirm);
    // A reset would have gone back to 诉讼, so staying on 还款 shows that neither call was taken as a
    // switch.
    QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
}

void TestCasePage::kindsByKeysAndReader_data()
{
    QTest::addColumn<QString>("how");
    // The number is the position among the law firm's kinds: 0 诉讼, 1 执行, 2 还款. Position 0 is left
    // out, as it is chosen from the start and pressing it would be no change.
    QTest::addColumn<int>("kind");
    QTest::newRow("reader's Press on 还款") << "Press" << 2;
    QTest::newRow("reader's Press on 执行") << "Press" << 1;
    QTest::newRow("Enter on 还款") << "Enter" << 2;
    QTest::newRow("Space on 执行") << "Space" << 1;
}

// A kind pressed by a reader or by keys does what a click does: exactly
// that kind marked, its list shown, the keyboard still on its tab.
void TestCasePage::kindsByKeysAndReader()
{
    QFETCH(QString, how);
    QFETCH(int, kind);
    KeyboardFocus::install();
    CasePage *page = open({ kLawFirm });
    const QString label = page->kindTabs().at(kind)->text();
    if (how != QLatin1String("Press"))
        QVERIFY(testsupport::tabTo(page->kindTabs().at(kind)));
    // Recording starts here, after the page was built and the focus moved, so those events stay
    // out of the comparison.
    testsupport::AccessibilityEvents events;
    if (how == QLatin1String("Press")) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(page->kindTabs().at(kind));
        QVERIFY(node && node->actionInterface());
        QCOMPARE(node->role(), QAccessible::PageTab);
        // A tab is chosen, not switched on and off, so press must be the one action offered, with
        // no toggle beside it.
        QCOMPARE(node->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QVERIFY(testsupport::keyClick(
            page->kindTabs().at(kind), how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space));
        // Asks kindTabs() again, so if the row was rebuilt the focus must be on the tab that now
        // stands there.
        QCOMPARE(QApplication::focusWidget(), page->kindTabs().at(kind));
    }
    const CaseHandleType expected = kind == 2 ? CaseHandleType::repayment : CaseHandleType::execution;
    QCOMPARE(page->caseHandleType(), expected);
    if (expected == CaseHandleType::repayment) {
        QVERIFY(qobject_cast<RepaymentListPage *>(page->shownList()));
    } else {
        QVERIFY(shown());
        QCOMPARE(shown()->kind, expected);
    }
    QCOMPARE(page->headerHeight(), kind == 2 ? 70 : 120);
    QStringList selected;
    for (QAbstractButton *tab : page->kindTabs()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(tab);
        if (node->state().selected)
            selected << node->text(QAccessible::Name);
    }
    QCOMPARE(selected, QStringList { label });
    // Told once each: the kind chosen now, and the one chosen before.
    QCOMPARE(choicesTold(events), (QStringList { u'+' + label, QStringLiteral("-诉讼") }));
}

// Tab goes as a person reads: the kinds and the chip on top, then the status
// tabs under them, also after a switch of organisation made the top row again.
void TestCasePage::tabFollowsTheRowsTopToBottom()
{
    KeyboardFocus::install();
    m_models->companySelectModel()->setSelectedCompanies({ kLawFirm, kMediation }, false);
    // The page between other controls, as in the window, so that Tab does
    // not wrap round the page alone.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(new QPushButton(QStringLiteral("前")));
    auto *page = new CasePage;
    column->addWidget(page, 1);
    column->addWidget(new QPushButton(QStringLiteral("后")));
    uitest::showWindow(&window);
    // The first round has the law firm, the second the mediation centre, whose shorter row was
    // made by the switch at the end of round 0.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(testsupport::tabTo(page->kindTabs().first()));
        QList<QWidget *> order;
        // One press for each kind after the first, then the chip, then the status bar: 3 kinds
        // take 4 presses, 2 kinds take 3.
        for (int i = 0; i < int(page->kindTabs().size()) + 1; ++i) {
            QVERIFY(testsupport::key(&window, Qt::Key_Tab));
            order.append(QApplication::focusWidget());
        }
        QList<QWidget *> expected;
        for (qsizetype i = 1; i < page->kindTabs().size(); ++i)
            expected.append(page->kindTabs().at(i));
        expected << page->companyChip() << page->statusBar();
        QCOMPARE(order, expected);
        if (round == 0) {
            QVERIFY(testsupport::tabTo(page->companyChip()));
            QVERIFY(testsupport::keyClick(page->companyChip(), Qt::Key_Space));
            QTRY_VERIFY(window.findChild<CompanyMenu *>() != nullptr);
            // The menu opens on its first entry, the law firm, so one step down reaches the
            // mediation centre.
            QVERIFY(testsupport::key(&window, Qt::Key_Down));
            QVERIFY(testsupport::key(&window, Qt::Key_Return));
            // Waits for the keyboard to come back from the menu; otherwise the next walk could
            // begin inside it.
            QTRY_COMPARE(QApplication::focusWidget(), page->companyChip());
        }
    }
}

void TestCasePage::tabFollowsReadingOrderAfterTheRowsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("organisation switched on show") << "shown";
    QTest::newRow("organisation switched behind another tab") << "behind";
    QTest::newRow("organisation switched under a panel") << "panel";
    QTest::newRow("kinds pressed by a reader") << "reader";
}

// However the rows change, Tab goes as a person reads: the kinds and the
// chip, the status tabs, the search box, then what follows the page.
void TestCasePage::tabFollowsReadingOrderAfterTheRowsChange()
{
    QFETCH(QString, change);
    KeyboardFocus::install();
    m_models->companySelectModel()->setSelectedCompanies({ kLawFirm, kMediation }, false);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("前"));
    column->addWidget(before);
    // Another tab's page before this one, behind it, whose control made
    // later (a row come in) stands last in the window's Tab chain.
    auto *otherTab = new QWidget;
    column->addWidget(otherTab);
    otherTab->hide();
    auto *page = new CasePage;
    column->addWidget(page, 1);
    auto *after = new QPushButton(QStringLiteral("后"));
    column->addWidget(after);
    uitest::showWindow(&window);
    new QPushButton(QStringLiteral("后来的行"), otherTab);
    // The second status tab is one that shows the search box, which is a stop in the expected
    // order.
    QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(1).center(); }));
    QVERIFY(page->isSearchBoxShown());
    const auto press = [](QAbstractButton *button) {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    if (change == u"shown") {
        // There and back: the chosen organisation ends as it began, but the top row has been made
        // anew twice, which is what could upset the Tab chain.
        m_models->companySelectModel()->upSelectedCompany(kMediation);
        m_models->companySelectModel()->upSelectedCompany(kLawFirm);
    } else if (change == u"behind") {
        // Out of sight it changes nothing; it is made again as it shows.
        for (const Company &chosen : { kMediation, kLawFirm }) {
            page->hide();
            m_models->companySelectModel()->upSelectedCompany(chosen);
            page->show();
            QCOMPARE(labels(page->kindTabs()).first(), chosen.isMediationType() ? "调解" : "诉讼");
        }
    } else if (change == u"panel") {
        auto *panel = new RightWindow(new QPushButton(QStringLiteral("面板")), &window, QStringLiteral("面板"), 2);
        panel->open();
        m_models->companySelectModel()->upSelectedCompany(kMediation);
        m_models->companySelectModel()->upSelectedCompany(kLawFirm);
        // The panel may be deleted once it has closed, so it is watched through a QPointer; both a
        // null pointer and a finished panel count as closed.
        QPointer<RightWindow> closing(panel);
        QVERIFY(testsupport::key(&window, Qt::Key_Escape));
        QTRY_VERIFY(!closing || closing->isFinished());
    } else {
        press(page->kindTabs().at(1));
        QCOMPARE(page->caseHandleType(), CaseHandleType::execution);
        press(page->kindTabs().at(0));
        QCOMPARE(page->caseHandleType(), CaseHandleType::litigation);
    }
    // Has to hold after each kind of change: 诉讼 comes back on the tab it was left on, and with it
    // the search box listed below.
    QCOMPARE(page->statusIndex(), 1);
    QList<QWidget *> expected(page->kindTabs().cbegin(), page->kindTabs().cend());
    // Seven stops: three kinds, chip, status bar, search box and the button after the page. The
    // late control in the hidden tab must not appear.
    expected << page->companyChip() << page->statusBar() << page->searchField() << after;
    // The click puts the focus on the button before the page, so the first Tab must land on the
    // first kind.
    QVERIFY(testsupport::click(before));
    QList<QWidget *> order;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QVERIFY(testsupport::key(&window, Qt::Key_Tab));
        order.append(QApplication::focusWidget());
    }
    QCOMPARE(order, expected);
}

void TestCasePage::organisationPickedByKeysKeepsTheKeyboardOnTheChip()
{
    KeyboardFocus::install();
    CasePage *page = open({ kLawFirm, kMediation });
    QVERIFY(testsupport::tabTo(page->companyChip()));
    QVERIFY(testsupport::keyClick(page->companyChip(), Qt::Key_Space));
    CompanyMenu *menu = nullptr;
    // The pointer is assigned within the condition, so each retry looks again and the value found
    // is kept for the lines below.
    QTRY_VERIFY((menu = page->findChild<CompanyMenu *>()) != nullptr);
    QCOMPARE(QApplication::focusWidget(), menu->entries().at(0));
    QVERIFY(testsupport::key(page, Qt::Key_Down));
    QVERIFY(testsupport::key(page, Qt::Key_Return));
    QTRY_COMPARE(page->caseHandleType(), CaseHandleType::mediate);
    QCOMPARE(page->companyChip()->accessibleName(), QStringLiteral("演示调解中心"));
    QTRY_COMPARE(QApplication::focusWidget(), page->companyChip());
}

void TestCasePage::tabRememberedPerKind()
{
    CasePage *page = open({ kLawFirm });
    // 诉讼 is left at 2, 执行 starts at 0 and is left at 1, then 诉讼 comes back at 2 and 执行 at 1: each
    // kind keeps a number of its own.
    page->statusBar()->setCurrentIndex(2);
    QVERIFY(testsupport::click(page->kindTabs().at(1))); // 执行
    QCOMPARE(page->statusIndex(), 0);
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("张"));
    QVERIFY(testsupport::click(page->kindTabs().at(0))); // 诉讼 again
    QCOMPARE(page->statusIndex(), 2);
    QCOMPARE(page->searchField()->text(), QString()); // the bar moved
    QCOMPARE(shown()->kind, CaseHandleType::litigation);
    QCOMPARE(shown()->index, 2);
    QVERIFY(testsupport::click(page->kindTabs().at(1)));
    QCOMPARE(page->statusIndex(), 1);
    QCOMPARE(shown()->host.isExecution, true);
}

void TestCasePage::searchBoxRule()
{
    CasePage *page = open({ kLawFirm });
    // Indexed by status tab, 0 to 3: the box is shown on the two middle tabs.
    const QList<bool> expected { false, true, true, false };
    for (int i = 0; i < 4; ++i) {
        page->statusBar()->setCurrentIndex(i);
        QCOMPARE(page->isSearchBoxShown(), expected.at(i));
        QCOMPARE(shown()->index, i);
    }
    // Starts from a tab that shows the box, so that its going is due to 还款 and not to the tab.
    page->statusBar()->setCurrentIndex(1);
    QVERIFY(testsupport::click(page->kindTabs().last()));
    QVERIFY(!page->isSearchBoxShown());
    QVERIFY(!page->statusBar()->isVisible());
}

void TestCasePage::tabChangeEmptiesTheBox()
{
    CasePage *page = open({ kMediation });
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("李四"));
    // getKeyword reads the box live: the text has only just been set and no search was run.
    QCOMPARE(shown()->host.getKeyword(), QStringLiteral("李四"));
    page->statusBar()->setCurrentIndex(2);
    QCOMPARE(page->searchField()->text(), QString());
    QCOMPARE(shown()->host.caseStatus, CaseStatus::completed);
    QCOMPARE(shown()->host.getKeyword(), QString());
}

void TestCasePage::searchReloadsTheShownList()
{
    CasePage *page = open({ kMediation });
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("王五"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QCOMPARE(shown()->keywords, QStringList { "王五" });
    shown()->host.clearKeyword();
    QCOMPARE(page->searchField()->text(), QString());
    QCOMPARE(shown()->keywords.size(), 1); // clearing does not rebuild
}

void TestCasePage::acceptedCasesMoveTheBar()
{
    CasePage *page = open({ kMediation });
    QCOMPARE(shown()->host.caseStatus, CaseStatus::pending);
    // Each call goes through shown() again, because moving the bar puts another list on show. The
    // index goes 0, 1, 2 and then stays at 2.
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 1);
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 2);
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 2);
}

void TestCasePage::statusTabPressedByReaderIsToldByItsName_data()
{
    QTest::addColumn<QString>("keys"); // where the keys are as the tab is pressed
    QTest::newRow("keys on a kind") << "kind";
    QTest::newRow("keys in the list the tab replaces") << "list";
}

// A reader's press on a status tab gives the keys to the bar, told by the
// tab pressed, never by the one it leaves; a reader that kept the bar's
// name hears the new one first. Then the tab itself.
void TestCasePage::statusTabPressedByReaderIsToldByItsName()
{
    QFETCH(QString, keys);
    KeyboardFocus::install();
    CasePage *page = open({ kLawFirm });
    QTabBar *bar = page->statusBar();
    QCOMPARE(bar->currentIndex(), 0);
    if (keys == u"kind") {
        QVERIFY(testsupport::tabTo(page->kindTabs().first()));
    } else {
        // The row is a child of the list that the press replaces, so the widget with the focus
        // goes away in the middle of the change.
        auto *row = new QPushButton(QStringLiteral("行"), shown());
        row->show();
        row->setFocus(Qt::OtherFocusReason);
    }
    testsupport::AccessibilityEvents events;
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(bar)->child(1);
    QVERIFY(tab && tab->actionInterface());
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("处置中"));
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), bar);
    // Kept in the order of arrival, unlike choicesTold. A rename counts only while nothing has
    // been told yet, so one that comes after the focus event is left out and the comparison fails
    // for want of it.
    QStringList told;
    for (const auto &event : events.all()) {
        if (event.role != QAccessible::PageTabList && event.role != QAccessible::PageTab)
            continue;
        const QString what = event.role == QAccessible::PageTabList ? QStringLiteral("list ") : QStringLiteral("tab ");
        if (event.type == QAccessible::Focus)
            told << QStringLiteral("focus ") + what + event.name;
        else if (event.type == QAccessible::NameChanged && told.isEmpty())
            told << QStringLiteral("renamed ") + what + event.name;
    }
    QCOMPARE(told, (QStringList { "renamed list 处置中", "focus list 处置中", "focus tab 处置中" }));
}

void TestCasePage::listsFollowThePager_data()
{
    QTest::addColumn<QString>("change");
    // True where the list leaves the screen, and so is deleted and made again; false where it
    // stays and must be the same object.
    QTest::addColumn<bool>("afresh");
    QTest::newRow("status tab and back") << "tab" << true;
    QTest::newRow("kind and back") << "kind" << true;
    QTest::newRow("search") << "search" << false;
    QTest::newRow("organisation") << "organisation" << false;
}

void TestCasePage::listsFollowThePager()
{
    QFETCH(QString, change);
    QFETCH(bool, afresh);
    // The same type as the first law firm, so the kinds do not change and the list can stay.
    const Company otherFirm = company("law2", QStringLiteral("2"), QStringLiteral("澄溪二所"));
    CasePage *page = open({ kLawFirm, otherFirm });
    QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(1).center(); }));
    // A QPointer goes null when the widget is deleted, which shows whether the old list is still
    // alive.
    QPointer<QWidget> before = page->shownList();
    QVERIFY(shown());
    QCOMPARE(shown()->index, 1);
    if (change == QLatin1String("tab")) {
        QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(2).center(); }));
        QCOMPARE(shown()->index, 2);
        // The list out of sight is gone.
        QTRY_VERIFY(!before);
        QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(1).center(); }));
    } else if (change == QLatin1String("kind")) {
        QVERIFY(testsupport::click(page->kindTabs().at(1))); // 执行
        QCOMPARE(shown()->kind, CaseHandleType::execution);
        QTRY_VERIFY(!before);
        QVERIFY(testsupport::click(page->kindTabs().at(0)));
    } else if (change == QLatin1String("search")) {
        page->searchField()->setText(QStringLiteral("张三"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
    } else {
        m_models->companySelectModel()->upSelectedCompany(otherFirm);
    }
    QVERIFY(shown());
    QCOMPARE(shown()->kind, CaseHandleType::litigation);
    QCOMPARE(shown()->index, 1);
    // The one on show is the only one alive.
    const auto lists = [page] {
        // findChildren cannot pick out RecordingList by type, as the class has no Q_OBJECT; all
        // widgets are taken and each is tried with dynamic_cast.
        const QList<QWidget *> widgets = page->findChildren<QWidget *>();
        return std::count_if(
            widgets.begin(), widgets.end(), [](QWidget *w) { return dynamic_cast<RecordingList *>(w); });
    };
    // Tried until it holds, as a replaced list may be deleted some turns of the loop later.
    QTRY_COMPARE(lists(), 1);
    if (afresh) {
        // Made anew: it loads as made, not as a list redrawn.
        QTRY_VERIFY(!before);
        QVERIFY(shown()->keywords.isEmpty());
    } else {
        // The same list, redrawn and reloaded once.
        QCOMPARE(page->shownList(), before.data());
        // One entry means one reload: 张三 after the search, an empty text after the change of
        // organisation.
        QCOMPARE(
            shown()->keywords, QStringList { change == QLatin1String("search") ? QStringLiteral("张三") : QString() });
    }
}

void TestCasePage::statusTabComingBackIsMadeAfresh()
{
    // Without a factory the page makes its real lists, here a LitigationListPage.
    CasePage::setStatusPageFactory({});
    // A failed check returns from the test at once, so the recording factory is put back by a
    // guard; initTestCase, which set it, runs just once.
    const auto restore = qScopeGuard([] {
        CasePage::setStatusPageFactory([](CaseHandleType kind, int index, CaseTabListHost host) -> QWidget * {
            return new RecordingList(kind, index, std::move(host));
        });
    });
    Json content = Json::array();
    // Package 1 holds the case of 张某 and package 2 that of 李某, so the debtor in the table tells
    // which package is shown.
    for (int i = 1; i <= 2; ++i)
        content.push_back(Json { { "id", "p" + std::to_string(i) }, { "pkgName", "包" + std::to_string(i) },
            { "pkgSize", 1 }, { "pkgMaxSize", 50 },
            { "caseInfoList",
                Json::array({ Json { { "caseId", "c" + std::to_string(i) }, { "partyACoName", "溪源金融" },
                    { "debtorName", i == 1 ? "张某" : "李某" }, { "litigationStatus", "412" } } }) } });
    m_service.replyData("POST", kPackagePage, Json { { "content", content } });
    m_service.replyData("POST", kPackageOptions,
        Json { { "areaNames", Json::array() }, { "partyACoIdAndName", Json::array() },
            { "processNumber", Json { { "412", 2 } } }, { "caseInfoNumber", 2 } });
    CasePage *page = open({ kLawFirm });
    page->resize(1200, 700);
    QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(1).center(); }));
    QPointer<LitigationListPage> first = qobject_cast<LitigationListPage *>(page->shownList());
    QVERIFY(first);
    // A status chip and the second package chosen.
    QTRY_COMPARE(first->toolbar()->chips().size(), 2);
    QVERIFY(testsupport::click(first->toolbar()->chips().at(1)));
    QTRY_COMPARE(first->toolbar()->selectedChipIndex(), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    // The chip goes into the request as its status and count, {"412":2}; the list made later must
    // send an empty object here.
    QCOMPARE(QString::fromStdString(m_service.lastTo(kPackagePage).json()["searchExample"]["processNumber"].dump()),
        QStringLiteral(R"({"412":2})"));
    QTRY_COMPARE(first->listView()->rowCount(), 2);
    const testsupport::RowPoint second = testsupport::rowPoint(first->listView(), 1);
    QVERIFY(testsupport::click(second.viewport, second.at));
    // 李某 is in package 2, so the click on row 1 has changed the table.
    QCOMPARE(first->caseTable()->entryTexts(0).at(1), QStringLiteral("李某"));

    QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(2).center(); }));
    QTRY_VERIFY(!first);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Counted once the old list is gone and the loads have ended, so the one request more below
    // can come from the new list alone.
    const int loaded = packageRequests(m_service);
    QVERIFY(testsupport::click(page->statusBar(), [page] { return page->statusBar()->tabRect(1).center(); }));
    // Back on 处置中: a new list, which asks for its packages without the chip.
    auto *list = qobject_cast<LitigationListPage *>(page->shownList());
    QVERIFY(list);
    QTRY_COMPARE(packageRequests(m_service), loaded + 1);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kPackagePage).json()["searchExample"]["processNumber"].dump()),
        QStringLiteral("{}"));
    QCOMPARE(list->toolbar()->selectedChipIndex(), 0);
    QTRY_COMPARE(list->listView()->rowCount(), 2);
    // Nothing has been picked by hand, yet the first package is shown: selected and shown are
    // separate values.
    QCOMPARE(list->selectedPackageIndex(), std::nullopt);
    QCOMPARE(list->shownPackageIndex(), 0);
    // Drawn and read with the first package chosen (named so).
    QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(list->listView()->listView());
    QTRY_COMPARE(entries->childCount(), 2);
    const QString chosen = QStringLiteral("，已选中");
    QVERIFY(entries->child(0)->text(QAccessible::Name).endsWith(chosen));
    QVERIFY(!entries->child(1)->text(QAccessible::Name).endsWith(chosen));
    QTRY_COMPARE(list->caseTable()->entryTexts(0).at(1), QStringLiteral("张某"));
}

} // namespace tst_case_page

CHENGXI_TEST(tst_case_page::TestCasePage);
#include "tst_case_page.moc"
