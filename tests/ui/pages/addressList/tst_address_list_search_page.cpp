/*
 * Drives the address list's search page and its member grid over canned replies: the width decides
 * how many members share a line, the search text decides what is requested, and a click or a key
 * opens a member in a side panel. The usual path is to register a reply, show the page, wait until
 * page->grid() exists, act, and then read the last request's body or the grid model's sections.
 * The reply must be registered before the page is built, because opening the page already sends
 * the first search. The column test needs no service, as it fills a grid directly.
 */
#include "../../click_through.h"
#include "address_book_fixtures.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/pages/addressList/address_list_search_page.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/pages/addressList/view_model/address_list_search_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tst_address_list_search_page {

using namespace addressfixtures;
using namespace Qt::StringLiterals;

namespace {

// Numbers the members from 1 and gives the first the role "-1" and the rest "1", so membersOf(3)
// has the roles "-1", "1", "1". Tests rely on this difference to tell a member's own role from the
// viewer's.
Json membersOf(int count)
{
    Json members = Json::array();
    for (int i = 1; i <= count; ++i)
        members.push_back(member(i, i == 1 ? "-1" : "1"));
    return members;
}

} // namespace

class TestAddressListSearchPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // With no transition time there is no animation for a test to wait out before it reads the
        // current page.
        Navigator::setTransitionDuration(0);
    }
    void init() { m_service.reset(); }

    void columnsForTheWidth_data();
    void columnsForTheWidth();
    void openingListsEverything();
    void pagingKeepsTheSearchOfPageOne();
    void memberOpensWithTheViewersRole();
    void pullingDownSearchesTheFieldsTextAgain();
    void anotherKeywordKeepsTheMembersUntilTheAnswer();
    void gridTakesTheKeys_data();
    void gridTakesTheKeys();

private:
    testsupport::FakeService m_service;
};

// The widths sit at the edges of a 270 pixel column: 540 and 810 are exactly two and three of
// them, while 269 falls short of even one and must still give one column, not zero.
void TestAddressListSearchPage::columnsForTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("269") << 269 << 1;
    QTest::newRow("540") << 540 << 2;
    QTest::newRow("810") << 810 << 3;
}

void TestAddressListSearchPage::columnsForTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    MemberGridView grid(MemberGridModel::Look::grid);
    grid.setSections(
        { { QStringLiteral("机构1"), AddressListItem::fromJson(organisation(1, "1", membersOf(5))).empList },
            { QStringLiteral("机构2"), {} } });
    // A vertical scroll bar could take part of the width, and the columns would then be counted
    // for a narrower viewport than the row names. The comparison after show() confirms that the
    // viewport has the full width.
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.resize(width, 600);
    grid.show();
    QCOMPARE(grid.viewport()->width(), width);
    MemberGridModel *model = grid.gridModel();
    QCOMPARE(model->columns(), columns);
    // A header, the member lines, and the second organisation's header alone.
    const int lines = (5 + columns - 1) / columns;
    // The division rounds up, so a last line that is not full still counts. Five members in 2
    // columns make (5 + 2 - 1) / 2 = 3 lines and 1 + 3 + 1 = 5 rows; in 3 columns they make 2
    // lines and 4 rows.
    QCOMPARE(model->rowCount(), 1 + lines + 1);
    QVERIFY(model->isHeaderRow(0));
    QVERIFY(model->isHeaderRow(1 + lines));
    QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("成员1，超级管理员"));
    // Row 0 is the header, so the first member is at row 1. The cell may be one pixel narrower
    // than its share to allow for rounding: at 810 with 3 columns at least 269.
    QVERIFY(grid.visualRect(model->index(1, 0)).width() >= width / columns - 1);
}

void TestAddressListSearchPage::openingListsEverything()
{
    m_service.replyData(
        "POST", kAddressList, Json { { "content", Json::array({ organisation(1, "1", membersOf(3)) }) } });
    // The page is opened by its route name rather than built directly, so the cast below also
    // checks that the route leads to this page.
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("addressListSelect"));
    navigator.resize(900, 600);
    navigator.show();
    auto *page = qobject_cast<AddressListSearchPage *>(navigator.currentPage());
    QVERIFY(page);
    QTRY_VERIFY(page->grid());
    // An empty searchName is what the page sends before anything is typed, and the full list
    // answers it.
    QCOMPARE(
        QString::fromStdString(m_service.last().json()["searchExample"]["searchName"].get<std::string>()), QString());
    QCOMPARE(page->grid()->gridModel()->sections().first().members.size(), 3);
}

void TestAddressListSearchPage::pagingKeepsTheSearchOfPageOne()
{
    // A full page of twenty is needed here, since a shorter one would mark the list as complete
    // and no second page would be requested.
    Json full = Json::array();
    for (int i = 1; i <= 20; ++i)
        full.push_back(organisation(i, "1", membersOf(1)));
    m_service.replyData("POST", kAddressList, Json { { "content", full } });
    AddressListSearchPage page;
    page.resize(900, 600);
    page.show();
    QTRY_VERIFY(page.grid());
    // The first load has to be out before the text changes, or the counts of 1 and 2 could not be
    // tied to the opening and to the search.
    QTRY_COMPARE(m_service.countOf(kAddressList), 1);
    page.searchField()->setText(QStringLiteral("张"));
    // What Enter runs, awaited so that the next page is not cut off by it.
    static_cast<void>(testsupport::runTask(page.model()->refresh(Reload::pull, page.searchField()->text())));
    QCOMPARE(m_service.countOf(kAddressList), 2);
    QCOMPARE(m_service.last().json()["searchExample"]["searchName"].get<std::string>(), std::string("张"));
    // Another text typed and not sent: the next page is still of "张".
    page.searchField()->setText(QStringLiteral("李"));
    // Three more organisations, numbered from 21, join the twenty already shown: 20 + 3 = 23
    // sections.
    m_service.replyData("POST", kAddressList, organisationPage(3, 21));
    testsupport::runTask(page.pullUpLoadMore());
    const Json body = m_service.last().json();
    QCOMPARE(body["pageNumber"].get<int>(), 2);
    QCOMPARE(body["searchExample"]["searchName"].get<std::string>(), std::string("张"));
    QCOMPARE(page.grid()->gridModel()->sections().size(), 23);
}

// The viewer's role belongs to the organisation, here "-1", while the clicked member has the role
// "1". The "-1" found in the opened page can therefore not be the member's own role.
void TestAddressListSearchPage::memberOpensWithTheViewersRole()
{
    m_service.replyData(
        "POST", kAddressList, Json { { "content", Json::array({ organisation(1, "-1", membersOf(2)) }) } });
    QWidget window;
    window.resize(900, 600);
    auto *page = new AddressListSearchPage(&window);
    page->resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(page->grid());
    MemberGridView *grid = page->grid();
    // Row 1 is the first line below the header and column 1 its second member, which exists
    // because 900 pixels hold more than one column.
    const QModelIndex second = grid->gridModel()->index(1, 1);
    // The click goes to the viewport, where an item view takes its mouse input and whose
    // coordinates visualRect() uses.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = window.findChild<RightWindow *>()));
    auto *member = panel->findChild<MemberInfoPage *>();
    QVERIFY(member);
    QCOMPARE(member->emp().employeeName, QStringLiteral("成员2"));
    QCOMPARE(member->emp().viewerRole, QStringLiteral("-1"));
    const auto labels = panel->findChildren<QLabel *>();
    QVERIFY(
        std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QStringLiteral("成员主页"); }));
}

void TestAddressListSearchPage::pullingDownSearchesTheFieldsTextAgain()
{
    m_service.replyData(
        "POST", kAddressList, Json { { "content", Json::array({ organisation(1, "1", membersOf(2)) }) } });
    AddressListSearchPage page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.grid());
    QTRY_COMPARE(m_service.countOf(kAddressList), 1);
    // Four members replace the two of the first reply, so the section's size shows when the second
    // answer has reached the grid.
    m_service.replyData(
        "POST", kAddressList, Json { { "content", Json::array({ organisation(1, "1", membersOf(4)) }) } });
    // The text is set without Enter, so the pull alone sends it. Paging differs: it keeps the text
    // of the last search sent.
    page.searchField()->setText(QStringLiteral("王"));
    QVERIFY(testsupport::drag(page.grid(), QPoint(0, 160)));
    QTRY_COMPARE(m_service.countOf(kAddressList), 2);
    QCOMPARE(m_service.last().json()["searchExample"]["searchName"].get<std::string>(), std::string("王"));
    QTRY_COMPARE(page.grid()->gridModel()->sections().first().members.size(), 4);
}

void TestAddressListSearchPage::anotherKeywordKeepsTheMembersUntilTheAnswer()
{
    m_service.replyData(
        "POST", kAddressList, Json { { "content", Json::array({ organisation(1, "1", membersOf(3)) }) } });
    AddressListSearchPage page;
    page.resize(900, 600);
    page.show();
    QTRY_VERIFY(page.grid());
    QTRY_VERIFY(testsupport::loadsEnded());
    // A reply marked never leaves the request open, which gives the test as long as it needs to
    // look at the page between the search and its answer.
    testsupport::CannedReply held;
    held.never = true;
    m_service.reply("POST", kAddressList, held);
    uitest::typeText(page.searchField(), QStringLiteral("张"));
    QTest::keyClick(page.searchField(), Qt::Key_Return);
    QTRY_COMPARE(m_service.countOf(kAddressList), 2);
    QCOMPARE(m_service.last().json()["searchExample"]["searchName"].get<std::string>(), std::string("张"));
    // No busy view: the members found before stay until the answer.
    QVERIFY(!page.model()->isBusy());
    QVERIFY(page.grid());
    QCOMPARE(page.grid()->gridModel()->sections().first().members.size(), 3);
}

// The rows run over this layout: row 0 the first organisation's header, row 1 its members 1 and 2,
// row 2 the second header, row 3 that organisation's one member. Both organisations have a 成员1, so
// the viewer's role tells which was opened. ↓ from row 1 lands on row 3; ↓ from column 1 has no
// member below it in row 3, so 成员2 stays current.
void TestAddressListSearchPage::gridTakesTheKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    // The viewer's role in the member's organisation: "-1" in the first, "1" in the second.
    QTest::addColumn<QString>("viewerRole");
    QTest::newRow("Tab in, Enter") << QList<int> { Qt::Key_Return } << u"成员1"_s << u"-1"_s;
    QTest::newRow("→ moves along the line") << QList<int> { Qt::Key_Right, Qt::Key_Space } << u"成员2"_s << u"-1"_s;
    QTest::newRow("↓ passes over the next organisation's name")
        << QList<int> { Qt::Key_Down, Qt::Key_Return } << u"成员1"_s << u"1"_s;
    QTest::newRow("↓ from a column the next line lacks stays")
        << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Return } << u"成员2"_s << u"-1"_s;
}

// Keys only: Tab from the search field into the grid; the arrows move among
// the members, over the organisations' names; Enter or Space opens "成员主页".
void TestAddressListSearchPage::gridTakesTheKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    QFETCH(QString, viewerRole);
    m_service.replyData("POST", kAddressList,
        Json {
            { "content", Json::array({ organisation(1, "-1", membersOf(2)), organisation(2, "1", membersOf(1)) }) } });
    QWidget window;
    window.resize(1024, 640);
    auto *page = new AddressListSearchPage(&window);
    page->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(page->grid());
    MemberGridView *grid = page->grid();
    QTRY_COMPARE(grid->gridModel()->sections().size(), 2);
    // Two members side by side at this width.
    QVERIFY(testsupport::settle(grid));
    // In a single column each line would hold one member, and the rows that press → would test
    // nothing.
    QTRY_VERIFY(grid->gridModel()->columns() >= 2);
    QVERIFY(testsupport::tabTo(grid));
    for (const int key : keys)
        QVERIFY(testsupport::key(grid, key));
    // Looked up without a retry, unlike after the mouse click: the panel has to be there once the
    // last key has been handled.
    RightWindow *panel = window.findChild<RightWindow *>();
    QVERIFY(panel);
    auto *member = panel->findChild<MemberInfoPage *>();
    QVERIFY(member);
    QCOMPARE(member->emp().employeeName, name);
    QCOMPARE(member->emp().viewerRole, viewerRole);
}

} // namespace tst_address_list_search_page

CHENGXI_TEST(tst_address_list_search_page::TestAddressListSearchPage);
#include "tst_address_list_search_page.moc"
