/*
 * Drives the address book page against a fake service and checks what it selects, shows and
 * requests. A test first sets the answer for the organisation list, because building the page
 * starts the load, then creates the page and waits until the answer has arrived. Later steps swap
 * that answer and trigger a reload, a pull or a click, so the next state shows which answer the
 * page used. Request counts tell a new load from a kept state. The service, the toast sink and the
 * tab model are shared through the fixture and set back before each test.
 */
#include "address_book_fixtures.h"
#include "support/row_buttons.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/create/create_company_page.h"
#include "ui/pages/addressList/create/main_info_widget.h"
#include "ui/pages/addressList/detail/company_info_page.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace tst_address_book_page {

using namespace addressfixtures;

// Requested when an organisation's page loads, so the number of these requests shows how often
// such a page has loaded.
const QString kCompanyInfo = QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById");

// Qt Test runs the private slots as tests. Q_OBJECT in a source file needs the moc include at the
// end of the file.
class TestAddressBookPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. The sink is registered by address and stays registered, so
    // later tests just empty it.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // Runs before each test and again before each data row.
    void init()
    {
        // The tests compare absolute request counts, such as 1 after the first load, so nothing
        // may carry over from the test before.
        m_service.reset();
        m_sink.shown.clear();
        // The organisation pages load too; they are not what these tests check.
        m_service.replyData("POST", kCompanyInfo, Json { { "id", "1" }, { "companyName", "机构1" } });
        m_service.replyData("POST", QStringLiteral("/user-service/employeeAppI/countNewEmployee"), 0);
        m_tabs = std::make_unique<TabModel>();
    }
    // Runs after each test and data row, also when a check has ended the test early.
    void cleanup()
    {
        // The page was built on a raw pointer to the tab model, so it has to go first. For tests
        // that already reset the page this does nothing.
        m_page.reset();
        m_tabs.reset();
    }

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void firstLoadChooses_data();
    void firstLoadChooses();
    void twentyFiveOrganisations();
    void tabAgainReloadsAndKeepsTheSelection();
    void shrunkListFallsBack();
    void organisationPageLoadsAnewCreationPagesStay();
    void typedDataAsksBeforeSwitching();
    void menuReloadedUnderTheQuestion_data();
    void menuReloadedUnderTheQuestion();
    void resubmissionOpensItsKindUntilTheNextSwitch();
    void failedPullDownToastsAndKeepsEntries();
    void failedFirstLoadShowsNoErrorAndNoWord();
    void secondOrganisationOpensItsMembers_data();
    void secondOrganisationOpensItsMembers();

private:
    // Builds and shows a page of its own window. The returned pointer doesn't own the page: it is
    // valid until m_page is reset. Set the list's answer before calling this.
    AddressBookPage *open()
    {
        m_page = std::make_unique<AddressBookPage>(m_tabs.get());
        m_page->resize(1100, 700);
        // The organisations' entries exist only while in view.
        m_page->show();
        // The result is dropped on purpose: a window that isn't exposed in time doesn't fail the
        // test here, and the callers wait for the states they need.
        static_cast<void>(QTest::qWaitForWindowExposed(m_page.get()));
        return m_page.get();
    }
    // The menu: the four fixed entries, then the organisations' rows.
    int entryCount() const { return int(m_page->menuEntries().size()) + m_page->companyRows()->model()->rowCount(); }
    // Texts in the order of the page's entry indices, so at(kFirstCompany + 1) is the second
    // organisation.
    QStringList entryTexts() const
    {
        QStringList texts;
        for (QAbstractButton *entry : m_page->menuEntries())
            texts.append(entry->text());
        // Read from the model and not from the view, so rows scrolled out of sight are included.
        const QAbstractItemModel *rows = m_page->companyRows()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            texts.append(rows->index(row, 0).data(Qt::DisplayRole).toString());
        return texts;
    }
    // Shown selected: a fixed entry selected, an organisation's the selected row.
    bool entryChecked(int index) const
    {
        // Fixed entries are buttons without a selection model, so their state is taken from what
        // they report to accessibility.
        if (index < AddressBookPage::kFirstCompany)
            return QAccessible::queryAccessibleInterface(m_page->menuEntries().at(index))->state().selected;
        // Entry indices run on from the fixed entries into the list: with four of them, entry 5 is
        // row 1.
        QListView *rows = m_page->companyRows();
        return rows->selectionModel()->isSelected(rows->model()->index(index - AddressBookPage::kFirstCompany, 0));
    }
    // A person's click on an entry, through the window.
    bool clickEntry(int index) const
    {
        if (index < AddressBookPage::kFirstCompany)
            return testsupport::click(m_page->menuEntries().at(index));
        // An organisation's entry is a place in the list, not a lasting button, so the click goes
        // to a point in the viewport.
        const testsupport::RowPoint at
            = testsupport::rowButtonPoint(m_page->companyRows(), index - AddressBookPage::kFirstCompany);
        return testsupport::click(at.viewport, at.at);
    }

    testsupport::FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    // Declared before m_page: members are destroyed in reverse order, so the page goes before the
    // model it uses.
    std::unique_ptr<TabModel> m_tabs;
    std::unique_ptr<AddressBookPage> m_page;
};

// Columns are the number of organisations served and the entry expected to be selected afterwards.
void TestAddressBookPage::firstLoadChooses_data()
{
    QTest::addColumn<int>("organisations");
    QTest::addColumn<int>("selected");
    // Qt Test checks each value against the type of its column, hence the casts to int.
    QTest::newRow("none: 加入机构") << 0 << int(AddressBookPage::kJoin);
    QTest::newRow("some: the first organisation") << 2 << int(AddressBookPage::kFirstCompany);
}

void TestAddressBookPage::firstLoadChooses()
{
    QFETCH(int, organisations);
    QFETCH(int, selected);
    m_service.replyData("POST", kAddressList, organisationPage(organisations));
    AddressBookPage *page = open();
    // The load starts with the page, before it is ever shown.
    QTRY_COMPARE(m_service.countOf(kAddressList), 1);
    // Compared as optionals, so a page that has not chosen anything yet doesn't match and the
    // check keeps polling.
    QTRY_COMPARE(page->selectedIndex(), std::optional<int>(selected));
    QCOMPARE(entryCount(), 4 + organisations);
    QCOMPARE(entryChecked(selected), true);
    if (organisations > 0) {
        auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
        QVERIFY(company);
        QCOMPARE(company->entry().company.companyName, QStringLiteral("机构1"));
    }
    // Without organisations there is nothing to pull up; with fewer than 20 the list has ended.
    testsupport::runTask(page->pullUpLoadMore());
    // Still the one request of the first load: the pull sent none.
    QCOMPARE(m_service.countOf(kAddressList), 1);
}

// Paging with 20 organisations to a page: a full first page allows a second request, and the 5 of
// the second page end the list. The third pull therefore sends nothing and the count stays at 2.
void TestAddressBookPage::twentyFiveOrganisations()
{
    m_service.replyData("POST", kAddressList, organisationPage(20));
    AddressBookPage *page = open();
    QTRY_COMPARE(page->companyList()->rowCount(), 20);
    // Numbered on from 21, so the second page holds 机构21 to 机构25 and can't be mistaken for the
    // first.
    m_service.replyData("POST", kAddressList, organisationPage(5, 21));
    testsupport::runTask(page->pullUpLoadMore());
    QCOMPARE(page->companyList()->rowCount(), 25);
    // The appended rows show in the list, no reload.
    QListView *rows = page->companyRows();
    // Row 24 is the 25th organisation, the last of the appended ones.
    const QModelIndex last = rows->model()->index(24, 0);
    rows->scrollTo(last);
    // Both rectangles are in viewport coordinates. The whole row has to be inside, and a row
    // without a place in the view gives a null rectangle, which contains() rejects.
    QTRY_VERIFY(rows->viewport()->rect().contains(rows->visualRect(last)));
    QCOMPARE(entryTexts().last(), QStringLiteral("机构25"));
    QCOMPARE(m_service.lastTo(kAddressList).json()["pageNumber"].get<int>(), 2);
    testsupport::runTask(page->pullUpLoadMore());
    QCOMPARE(m_service.countOf(kAddressList), 2);
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany));
}

void TestAddressBookPage::tabAgainReloadsAndKeepsTheSelection()
{
    m_service.replyData("POST", kAddressList, organisationPage(2));
    AddressBookPage *page = open();
    QTRY_COMPARE(entryCount(), 6);
    page->select(AddressBookPage::kFirstCompany + 1);
    // One organisation more than before, so the step from 6 to 7 entries proves that the new
    // answer was loaded.
    m_service.replyData("POST", kAddressList, organisationPage(3));
    m_tabs->changeSelectPage(1);
    m_tabs->changeSelectPage(2);
    // The second load has to land before the tab is announced again, so that the third request is
    // clearly the repeated announcement's.
    QTRY_COMPARE(entryCount(), 7);
    // Announcing the tab again, while it is the current one, reloads too.
    m_tabs->changeSelectPage(2);
    // Three requests: the first load, the return to the tab and the repeated announcement. Leaving
    // the tab adds none.
    QTRY_COMPARE(m_service.countOf(kAddressList), 3);
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany + 1));
    auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
    QCOMPARE(company->entry().company.companyName, QStringLiteral("机构2"));
}

// The selected organisation disappears in two steps: from the third of three to the only one left,
// then to none, where the page falls back to the join entry.
void TestAddressBookPage::shrunkListFallsBack()
{
    m_service.replyData("POST", kAddressList, organisationPage(3));
    AddressBookPage *page = open();
    QTRY_COMPARE(entryCount(), 7);
    page->select(AddressBookPage::kFirstCompany + 2);
    m_service.replyData("POST", kAddressList, organisationPage(1));
    testsupport::runTask(page->model()->refresh());
    // Checked without waiting: the selection has already moved when the refresh is finished.
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany));
    m_service.replyData("POST", kAddressList, organisationPage(0));
    testsupport::runTask(page->model()->refresh());
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kJoin));
    QCOMPARE(entryTexts(), QStringList({ "加入机构", "创建律所", "创建调解机构", "申请历史" }));
}

void TestAddressBookPage::organisationPageLoadsAnewCreationPagesStay()
{
    m_service.replyData("POST", kAddressList, organisationPage(2));
    AddressBookPage *page = open();
    QTRY_VERIFY(qobject_cast<CompanyInfoPage *>(page->currentPage()));
    QTRY_COMPARE(m_service.countOf(kCompanyInfo), 1);
    // A QPointer turns null when its widget is deleted, so comparing with it later can't match a
    // new page that happens to get the old address.
    QPointer<QWidget> before = page->currentPage();
    // Kept just to be compared with the later model. Don't dereference it after the refresh.
    const CompanyInfoModel *loaded = qobject_cast<CompanyInfoPage *>(before.data())->model();
    // The same organisation loaded again: its widgets stay, its state does not.
    testsupport::runTask(page->model()->refresh());
    auto *again = qobject_cast<CompanyInfoPage *>(page->currentPage());
    QVERIFY(again);
    QVERIFY(again->model() != loaded);
    QTRY_COMPARE(m_service.countOf(kCompanyInfo), 2);

    page->select(AddressBookPage::kCreateMediation);
    QCOMPARE(page->currentPage()->objectName(), QStringLiteral("mediation"));
    before = page->currentPage();
    testsupport::runTask(page->model()->refresh());
    // The very same widget has to survive the refresh, or data typed into a creation page would be
    // lost with every reload of the menu.
    QCOMPARE(page->currentPage(), before.data());
}

// Walks through both answers to the question and then a switch without typed data, where none is
// asked.
void TestAddressBookPage::typedDataAsksBeforeSwitching()
{
    const testsupport::SignedInStore store(employee());
    m_service.replyData("POST", kAddressList, organisationPage(0));
    m_service.replyData("POST", QStringLiteral("/user-service/employeeI/judgeRealNameAuthentication"), false);
    m_service.replyData("GET", QStringLiteral("/user-service/todoCompany/getTodoCompanyByPhone"), nullptr);
    QWidget window;
    window.resize(1100, 700);
    // The page sits in a window here because the question is looked up among that window's
    // children.
    m_page = std::make_unique<AddressBookPage>(m_tabs.get(), &window);
    AddressBookPage *page = m_page.get();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kJoin));
    // Looked up anew on each call, since the current page changes during the test. Gives null
    // while another page is shown, and the form itself may come later, hence the waits on it.
    const auto form = [page] {
        auto *creation = qobject_cast<CreateCompanyPage *>(page->currentPage());
        return creation ? creation->form() : nullptr;
    };
    page->select(AddressBookPage::kCreateLawFirm);
    QTRY_VERIFY(form());
    // Opening the form doesn't count as editing. The typed name below does, and that is what
    // brings up the question.
    QVERIFY(!page->controller(CompanyType::lawFirm)->isEditing());
    form()->field(MainInfoWidget::companyName)->setText(QStringLiteral("澄溪"));
    QVERIFY(page->controller(CompanyType::lawFirm)->isEditing());

    // "否" keeps the form and what was typed, also when the other creation entry was tapped.
    page->menuEntries().at(AddressBookPage::kCreateMediation)->click();
    auto *alert = window.findChild<CenterAlert *>();
    QVERIFY(alert);
    const auto labels = alert->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
        [](QLabel *label) { return label->text() == QStringLiteral("当前页面存在未提交的数据，是否要切换页面。"); }));
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
    // The alert may outlive the click for a moment. It has to be gone before the next findChild,
    // which could otherwise return the old one.
    QTRY_VERIFY(!window.findChild<CenterAlert *>());
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kCreateLawFirm));
    QVERIFY(entryChecked(AddressBookPage::kCreateLawFirm));
    // The tapped entry must not stay marked when the switch was refused.
    QVERIFY(!entryChecked(AddressBookPage::kCreateMediation));
    QCOMPARE(form()->field(MainInfoWidget::companyName)->text(), QStringLiteral("澄溪"));

    // "是" switches, and the form that went takes its question with it.
    page->menuEntries().at(AddressBookPage::kHistory)->click();
    alert = window.findChild<CenterAlert *>();
    QVERIFY(alert);
    QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kHistory));
    QVERIFY(!page->controller(CompanyType::lawFirm)->isEditing());

    // An empty form: no question.
    page->menuEntries().at(AddressBookPage::kCreateMediation)->click();
    QTRY_VERIFY(form());
    page->menuEntries().at(AddressBookPage::kJoin)->click();
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kJoin));
    QVERIFY(!window.findChild<CenterAlert *>());
    // The window is the page's parent and would delete it as well. Destroying the page while the
    // window still exists takes it out of the window's children, so it is deleted once.
    m_page.reset();
}

// The first two columns describe the reloaded list, passed on as organisationPage(countAfter,
// firstAfter). The third is the entry expected after the question is confirmed.
void TestAddressBookPage::menuReloadedUnderTheQuestion_data()
{
    QTest::addColumn<int>("firstAfter");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<int>("selected");
    // 机构3 was tapped, the third organisation when asked.
    QTest::newRow("shrunk to one: 机构3 is gone, the form stays") << 1 << 1 << int(AddressBookPage::kCreateLawFirm);
    QTest::newRow("shrunk to none") << 1 << 0 << int(AddressBookPage::kCreateLawFirm);
    // Two organisations from number 3 are 机构3 and 机构4, so 机构3 moves from the third place to the
    // first.
    QTest::newRow("机构3 now first: it opens there") << 3 << 2 << int(AddressBookPage::kFirstCompany);
}

// The answer to the question applies to the organisation that was tapped, not to its position: if
// it has moved, it opens at its new place, and if it is gone, the form stays with its typed data.
void TestAddressBookPage::menuReloadedUnderTheQuestion()
{
    QFETCH(int, firstAfter);
    QFETCH(int, countAfter);
    QFETCH(int, selected);
    const testsupport::SignedInStore store(employee());
    m_service.replyData("POST", kAddressList, organisationPage(3));
    m_service.replyData("POST", QStringLiteral("/user-service/employeeI/judgeRealNameAuthentication"), false);
    m_service.replyData("GET", QStringLiteral("/user-service/todoCompany/getTodoCompanyByPhone"), nullptr);
    QWidget window;
    window.resize(1100, 700);
    m_page = std::make_unique<AddressBookPage>(m_tabs.get(), &window);
    AddressBookPage *page = m_page.get();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(entryCount(), 7);
    QVERIFY(clickEntry(AddressBookPage::kCreateLawFirm));
    auto *creation = qobject_cast<CreateCompanyPage *>(page->currentPage());
    // QTRY_VERIFY evaluates its expression repeatedly, so the assignment inside fetches the
    // current page each time and leaves creation set once the form exists.
    QTRY_VERIFY((creation = qobject_cast<CreateCompanyPage *>(page->currentPage())) && creation->form());
    creation->form()->field(MainInfoWidget::companyName)->setText(QStringLiteral("澄溪"));

    QVERIFY(clickEntry(AddressBookPage::kFirstCompany + 2));
    CenterAlert *alert = nullptr;
    QTRY_VERIFY((alert = window.findChild<CenterAlert *>()));
    // The menu is reloaded while the question is open.
    m_service.replyData("POST", kAddressList, organisationPage(countAfter, firstAfter));
    // The alert stays open through this refresh, so its pointer is still used for the confirmation
    // below.
    testsupport::runTask(page->model()->refresh());
    QCOMPARE(entryCount(), 4 + countAfter);
    QVERIFY(testsupport::click(alert->confirmButton()));
    QTRY_VERIFY(!window.findChild<CenterAlert *>());
    QCOMPARE(page->selectedIndex(), std::optional<int>(selected));
    if (selected >= AddressBookPage::kFirstCompany) {
        auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
        QVERIFY(company);
        QCOMPARE(company->entry().company.companyName, QStringLiteral("机构3"));
    } else {
        // Confirming has led nowhere, so the typed name must still count as unsaved.
        QVERIFY(page->controller(CompanyType::lawFirm)->isEditing());
    }
    m_page.reset();
}

// An application handed in for resubmission selects the creation entry of its company type.
// Leaving that entry drops the application, so coming back opens without it.
void TestAddressBookPage::resubmissionOpensItsKindUntilTheNextSwitch()
{
    m_service.replyData("POST", kAddressList, organisationPage(1));
    AddressBookPage *page = open();
    // Waits for the first load's own choice, so that it can't come after the selections made
    // below.
    QTRY_VERIFY(page->selectedIndex());
    QCOMPARE(AddressBookPage::addressBookPageKey(), page);
    page->select(AddressBookPage::kHistory);
    CompanyInfo application;
    application.companyType = CompanyType::mediation;
    application.companyName = QStringLiteral("溪南调解中心");
    application.reSubmit = true;
    AddressBookPage::addressBookPageKey()->showCreateCompany(application);
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kCreateMediation));
    QCOMPARE(page->currentPage()->objectName(), QStringLiteral("mediation"));
    QCOMPARE(page->resubmission()->companyName, QStringLiteral("溪南调解中心"));
    page->select(AddressBookPage::kJoin);
    page->select(AddressBookPage::kCreateMediation);
    QVERIFY(!page->resubmission());
    // Destroyed here and not in cleanup, because the next check needs the page gone: the static
    // accessor must not keep pointing to it.
    m_page.reset();
    QVERIFY(!AddressBookPage::addressBookPageKey());
}

void TestAddressBookPage::failedPullDownToastsAndKeepsEntries()
{
    m_service.replyData("POST", kAddressList, organisationPage(2));
    AddressBookPage *page = open();
    QTRY_COMPARE(entryCount(), 6);
    // Answers with an error code and a message but no data, and the message is what the toast has
    // to show.
    m_service.replyEnvelope("POST", kAddressList, 500, QStringLiteral("服务繁忙"), nullptr);
    testsupport::runTask(page->pullDownRefresh());
    // Comparing the whole list also rules out a second toast for the same failure.
    QTRY_COMPARE(m_sink.shown, QStringList { QStringLiteral("服务繁忙") });
    QCOMPARE(entryCount(), 6);
    QCOMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany));
}

// Unlike a failed pull-down, a failed first load is silent: the page is left with the four fixed
// entries and selects the join entry.
void TestAddressBookPage::failedFirstLoadShowsNoErrorAndNoWord()
{
    m_service.replyEnvelope("POST", kAddressList, 500, QStringLiteral("服务繁忙"), nullptr);
    AddressBookPage *page = open();
    // Without waiting for the error first, the checks for no error view and no toast could pass
    // simply because the load was still running.
    QTRY_VERIFY(page->model()->isError());
    QTRY_COMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kJoin));
    QCOMPARE(entryCount(), 4);
    QVERIFY(page->findChildren<ViewStateErrorWidget *>().isEmpty());
    QVERIFY(m_sink.shown.isEmpty());
}

// Both rows have to end in the same state, whichever way the entry is activated.
void TestAddressBookPage::secondOrganisationOpensItsMembers_data()
{
    QTest::addColumn<bool>("accessible");
    QTest::newRow("mouse") << false;
    QTest::newRow("accessible press") << true;
}

void TestAddressBookPage::secondOrganisationOpensItsMembers()
{
    QFETCH(bool, accessible);
    // The two organisations have different members, numbered 1 to 2 and 3 to 5, so the names at
    // the end show whose list is open. Roles -1, 0 and 1 cover the three ways a member is
    // labelled.
    Json content = Json::array({ organisation(1, "1", Json::array({ member(1, "-1"), member(2, "1") })),
        organisation(2, "1", Json::array({ member(3, "-1"), member(4, "0"), member(5, "1") })) });
    m_service.replyData("POST", kAddressList, Json { { "content", content } });
    AddressBookPage *page = open();
    QTRY_COMPARE(entryCount(), 6);
    QTRY_VERIFY(qobject_cast<CompanyInfoPage *>(page->currentPage()));
    // The first organisation's request must be in before the second is opened, so that the later
    // count of 2 belongs to the second.
    QTRY_COMPARE(m_service.countOf(kCompanyInfo), 1);
    QCOMPARE(m_service.lastTo(kCompanyInfo).rawQuery, QByteArray("companyId=1"));

    QListView *rows = page->companyRows();
    QCOMPARE(entryTexts().at(AddressBookPage::kFirstCompany + 1), QStringLiteral("机构2"));
    if (accessible) {
        // What a screen reader offers: the entry's row, named by it, and its press.
        QAccessibleInterface *row = testsupport::rowAccessible(rows, 1);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("机构2"));
        QVERIFY(!row->state().selected);
        QAccessibleInterface *entry = testsupport::rowButtonAccessible(rows, 1);
        QVERIFY(entry && entry->actionInterface());
        QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("机构2"));
        const QStringList actions = entry->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        // Performs the first action the entry offers, as assistive software would, without any
        // mouse event.
        entry->actionInterface()->doAction(actions.constFirst());
    } else {
        QVERIFY(clickEntry(AddressBookPage::kFirstCompany + 1));
    }
    QTRY_COMPARE(page->selectedIndex(), std::optional<int>(AddressBookPage::kFirstCompany + 1));
    QTRY_COMPARE(m_service.countOf(kCompanyInfo), 2);
    QCOMPARE(m_service.lastTo(kCompanyInfo).rawQuery, QByteArray("companyId=2"));
    auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
    QVERIFY(company);
    QTRY_VERIFY(company->memberList()->isVisible());
    QStringList members;
    // The accessible text joins name and role: role -1 adds 超级管理员, role 0 adds 管理员, and role 1
    // leaves the name alone.
    const MemberGridModel *grid = company->memberList()->gridModel();
    for (int row = 0; row < grid->rowCount(); ++row)
        members << grid->index(row, 0).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(members, (QStringList { "成员3，超级管理员", "成员4，管理员", "成员5" }));
    QVERIFY(entryChecked(AddressBookPage::kFirstCompany + 1));
    QVERIFY(!entryChecked(AddressBookPage::kFirstCompany));
    // The row is looked up again and must now report itself selected, so the change reaches
    // accessibility as well as the selection model.
    QVERIFY(testsupport::rowAccessible(rows, 1)->state().selected);
    QVERIFY(!testsupport::rowAccessible(rows, 0)->state().selected);
}

} // namespace tst_address_book_page

CHENGXI_TEST(tst_address_book_page::TestAddressBookPage);
#include "tst_address_book_page.moc"
