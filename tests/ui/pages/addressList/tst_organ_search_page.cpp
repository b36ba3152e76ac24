/*
 * Runs the organization search against a fake service that answers POSTs with canned replies and
 * records what was asked. Two tests drive SearchOrganizationModel directly; the others open the
 * page through a Navigator, submit a keyword and wait with the QTRY macros until the rows or an
 * error view appear. The service and the toast recorder are shared by the whole class and reset
 * before each test. A reply has to be set before the action that sends the request, because the
 * page asks as soon as a keyword is submitted.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_buttons.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/app_router.h"
#include "ui/pages/addressList/organ_search_page.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tst_organ_search_page {

namespace {

// The model picks one of these two paths by its signed-in flag; the page tests below register
// replies for the open one.
const QString kOpenPath = QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin");
const QString kSignedInPath = QStringLiteral("/user-service/companyI/searchInfoPageByCondition");

// Builds the data part of a reply with consecutive ids: page(19, 21) holds ids 21 to 39, named
// 机构21 to 机构39. Ids are sent as strings, as the rows compare them. There is no total count in it,
// so the end of the list can be told just from the number of rows.
Json page(int rows, int firstId = 1)
{
    Json content = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json item = Json::object();
        item["id"] = QString::number(firstId + i).toStdString();
        item["companyName"] = "机构" + std::to_string(firstId + i);
        content.push_back(item);
    }
    Json data = Json::object();
    data["content"] = content;
    return data;
}

// The exact text of a search request. It is compared as a string, so the key order and the absence
// of spaces matter. The page size of 20 is what makes page(20) a full page and page(19) a short
// one. The keyword is put in without JSON escaping, so it must hold no quote or backslash.
QString body(const QString &keyword, int pageNumber)
{
    return QStringLiteral(
        R"({"pageNumber":%1,"pageSize":20,"searchExample":{"clientBusinessType":"1","companyCondition":"%2"}})")
        .arg(pageNumber)
        .arg(keyword);
}

// A refusal made inside the reply's envelope: code 500, a message and null data. The other fields
// of the canned reply keep their defaults.
testsupport::CannedReply refused(const QString &message)
{
    testsupport::CannedReply reply;
    reply.body = testsupport::FakeService::envelope(nullptr, 500, message);
    return reply;
}

} // namespace

class TestOrganSearchPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done once for the class: the fake service stays the base URL while its replies and
        // records are reset for each test.
        m_service.installAsBaseUrl();
        // With no transition time, a page pushed by a test does not have to be waited for while it
        // slides in.
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        // Tests count requests and toasts from zero, so what an earlier test left must go first.
        m_service.reset();
        m_toasts.shown.clear();
        setToastSink(&m_toasts);
    }
    // The sink is held by plain pointer, so it is taken out again after each test and set anew by
    // init().
    void cleanup() { setToastSink(nullptr); }

    void emptyKeywordSendsNothing();
    void keywordGoesToTheServiceOfTheSignedInState_data();
    void keywordGoesToTheServiceOfTheSignedInState();
    void fullPageLeavesLoadingMoreOpen();
    void failedSearchShowsTheErrorView();
    void pullDownSearchesTheFieldsTextAndToastsFailure();
    void failedNextPageAskedAgain();
    void searchFieldDropsDeniedCharacters();
    void anotherKeywordKeepsTheRowsUntilTheAnswer();
    void readerPressOnARowChoosesIt();

private:
    // Submits the keyword 所 on the navigator's current page and waits for `rows` results. A test
    // that wants a pushed page must push it before this call.
    OrganSearchPage *openWithRows(Navigator &navigator, int rows);

    testsupport::FakeService m_service;
    testsupport::RecordingToastSink m_toasts;
};

void TestOrganSearchPage::emptyKeywordSendsNothing()
{
    // The initial route is the search page itself, so currentPage() can be cast to it without any
    // navigation.
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    QVERIFY(picker);
    QTRY_VERIFY(picker->model()->isEmpty());
    // Return on an empty field must leave the page in its empty state and send no request.
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_VERIFY(picker->model()->isEmpty());
    QVERIFY(m_service.requests().isEmpty());
    const auto texts = picker->resultView()->findChildren<QLabel *>();
    QVERIFY(std::any_of(
        texts.begin(), texts.end(), [](const QLabel *label) { return label->text() == QStringLiteral("无查询结果"); }));
    // The error view has a retry button, so finding no button tells the empty view apart from it.
    QVERIFY(!picker->resultView()->findChild<QAbstractButton *>());
}

void TestOrganSearchPage::keywordGoesToTheServiceOfTheSignedInState_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("path");
    QTest::newRow("before sign-in") << false << "临江" << kOpenPath;
    // Blanks are not trimmed: the expected body carries both spaces as the keyword.
    QTest::newRow("blanks are a search") << false << "  " << kOpenPath;
    QTest::newRow("signed in") << true << "20001" << kSignedInPath;
}

void TestOrganSearchPage::keywordGoesToTheServiceOfTheSignedInState()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, keyword);
    QFETCH(QString, path);
    // The reply is registered for the expected path alone, and the recorded path is compared as
    // well, so a request to the other service fails the row.
    m_service.replyData("POST", path, page(2));
    SearchOrganizationModel model(signedIn);
    const QList<OrganizationItem> rows = testsupport::runTask(model.refresh(Reload::query, keyword));
    QCOMPARE(rows.size(), 2);
    // page(2) numbers its rows 1 and 2, so the second row has id 2. This shows that the order of
    // the reply is kept.
    QCOMPARE(rows.at(1).id, QStringLiteral("2"));
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(m_service.last().path, path);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(keyword, 1));
}

void TestOrganSearchPage::fullPageLeavesLoadingMoreOpen()
{
    // 20 rows fill the page size of 20, so there may be more and the footer must go back to idle.
    m_service.replyData("POST", kOpenPath, page(20));
    SearchOrganizationModel model(false);
    static_cast<void>(testsupport::runTask(model.refresh(Reload::query, QStringLiteral("所"))));
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::idle);
    // The next page starts at id 21 and is one row short of 20. That ends the list: 20 + 19 = 39
    // rows and a footer of noMore.
    m_service.replyData("POST", kOpenPath, page(19, 21));
    static_cast<void>(testsupport::runTask(model.loadMore()));
    QCOMPARE(model.list().size(), 39);
    // loadMore() takes no keyword; the model must repeat the one given to refresh() and raise the
    // page number to 2.
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("所"), 2));
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::noMore);
}

void TestOrganSearchPage::failedSearchShowsTheErrorView()
{
    // A hit without an id fails the whole page.
    Json data = Json::object();
    // The envelope itself reports success; the failure comes from reading the item, which has a
    // name but no id.
    data["content"] = Json::array({ Json::object({ { "companyName", "无编号" } }) });
    m_service.replyData("POST", kOpenPath, data);
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    QTest::keyClicks(picker->searchField(), QStringLiteral("x"));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_VERIFY(picker->model()->isError());
    auto *retry = picker->resultView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    // The error view stands in place of the list, not beside it.
    QVERIFY(!picker->rows()->isVisible());
}

void TestOrganSearchPage::anotherKeywordKeepsTheRowsUntilTheAnswer()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    OrganSearchPage *picker = openWithRows(navigator, 3);
    // Waits until the first search is fully over, so that no late request of it is counted in
    // `before`.
    QTRY_VERIFY(testsupport::loadsEnded());
    testsupport::CannedReply held;
    // The second search is left unanswered, which freezes the page in the state between request
    // and answer.
    held.never = true;
    m_service.reply("POST", kOpenPath, held);
    const int before = int(m_service.requests().size());
    // Typing over the selection replaces 所; without it the new text would be added to the old
    // keyword.
    picker->searchField()->selectAll();
    uitest::typeText(picker->searchField(), QStringLiteral("调解"));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_COMPARE(int(m_service.requests().size()), before + 1);
    QCOMPARE(QString::fromUtf8(m_service.last().body), body(QStringLiteral("调解"), 1));
    // No busy view: the rows found before stay until the answer replaces them.
    QVERIFY(!picker->model()->isBusy());
    QVERIFY(!picker->listView()->stateView());
    QCOMPARE(picker->rows()->model()->rowCount(), 3);
    QVERIFY(picker->rows()->isVisible());
}

// Fills the page through its own search field, as a user would, so the page is left with 所 as the
// submitted keyword and page 1 loaded. Calling show() again on a navigator already shown changes
// nothing.
OrganSearchPage *TestOrganSearchPage::openWithRows(Navigator &navigator, int rows)
{
    m_service.replyData("POST", kOpenPath, page(rows));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    picker->searchField()->insert(QStringLiteral("所"));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    // QTRY_COMPARE returns without a value when it fails, which this function may not do as it
    // returns a pointer. The lambda takes that return; the failure is still recorded, and the page
    // is returned either way.
    [&] { QTRY_COMPARE(picker->listView()->rowCount(), rows); }();
    return picker;
}

void TestOrganSearchPage::pullDownSearchesTheFieldsTextAndToastsFailure()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    OrganSearchPage *picker = openWithRows(navigator, 20);
    QCOMPARE(picker->rows()->model()->rowCount(), 20);
    QVERIFY(picker->rows()->isVisible());
    // Typed but not submitted: the pull-down searches it anyway.
    picker->searchField()->setText(QStringLiteral("律所"));
    // Ids from 100 on and a different count: the 20 old rows must be replaced by 3, not added to.
    m_service.replyData("POST", kOpenPath, page(3, 100));
    picker->listView()->requestRefresh();
    QTRY_COMPARE(picker->listView()->rowCount(), 3);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("律所"), 1));
    // The first pull-down has to be finished before the next one is requested.
    QTRY_COMPARE(picker->listView()->headerState(), RefreshListView::HeaderState::idle);

    // Unlike a failed next page, a failed refresh swaps the rows for the error view and also
    // toasts the server's message, once.
    m_service.reply("POST", kOpenPath, refused(QStringLiteral("服务繁忙")));
    picker->listView()->requestRefresh();
    QTRY_VERIFY(picker->model()->isError());
    QTRY_COMPARE(m_toasts.shown, QStringList { QStringLiteral("服务繁忙") });
    auto *retry = picker->resultView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    m_service.replyData("POST", kOpenPath, page(2, 200));
    retry->click();
    QTRY_COMPARE(picker->listView()->rowCount(), 2);
    QTRY_VERIFY(!picker->listView()->stateView());
    // Retry asks for page 1 of the text last searched by the pull-down, not for the 所 submitted at
    // the start.
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("律所"), 1));
}

void TestOrganSearchPage::failedNextPageAskedAgain()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    // The pushed page's result is the id of the chosen row. Pushing comes before openWithRows(),
    // which works on whatever page is current.
    auto chosen = navigator.pushNamed(QStringLiteral("organization"));
    OrganSearchPage *picker = openWithRows(navigator, 20);
    m_service.reply("POST", kOpenPath, refused(QStringLiteral("服务繁忙")));
    // Reaching the end asks for the next page by itself; the refused reply must already be in
    // place.
    picker->listView()->scrollToEnd();
    QTRY_COMPARE(picker->listView()->footerState(), RefreshListView::FooterState::failed);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("所"), 2));
    // The page number moves on only after a success. Left at 1, it makes the next attempt ask for
    // page 2 again instead of skipping to page 3.
    QCOMPARE(picker->model()->currentPage(), 1);
    QCOMPARE(picker->listView()->rowCount(), 20);
    // Failing more quietly keeps the rows and no toast shows.
    QVERIFY(m_toasts.shown.isEmpty());
    m_service.replyData("POST", kOpenPath, page(5, 21));
    // Taken before the retry to prove that it sends exactly one request. Its 5 rows bring the list
    // to 25 and, being fewer than 20, end it.
    const int asked = int(m_service.requests().size());
    picker->listView()->requestLoadMore();
    QTRY_COMPARE(picker->listView()->rowCount(), 25);
    QCOMPARE(m_service.requests().size(), asked + 1);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("所"), 2));
    QCOMPARE(picker->listView()->footerState(), RefreshListView::FooterState::noMore);
    // A tap on a row picks its id.
    QListView *rows = picker->rows();
    // Row 24 counts from zero, so it is the 25th: the last of ids 21 to 25 that came with the
    // second page.
    QCOMPARE(testsupport::rowAccessible(rows, 24)->text(QAccessible::Name), QStringLiteral("机构25 机构ID:25"));
    rows->scrollTo(rows->model()->index(24, 0));
    // The point is passed as a function, so the row's rectangle is read when the helper asks for
    // it, after the scroll.
    QVERIFY(testsupport::click(
        rows->viewport(), [rows] { return rows->visualRect(rows->model()->index(24, 0)).topLeft() + QPoint(5, 5); }));
    // Waiting for the pushed route to finish yields its result; the task is moved in because it is
    // awaited once.
    const QVariant id = testsupport::runTask(std::move(chosen));
    QCOMPARE(id.toString(), QStringLiteral("25"));
}

void TestOrganSearchPage::readerPressOnARowChoosesIt()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto chosen = navigator.pushNamed(QStringLiteral("organization"));
    OrganSearchPage *picker = openWithRows(navigator, 3);
    // The row is one button, a child of the row's node, named as the row.
    QAccessibleInterface *row = testsupport::rowButtonAccessible(picker->rows(), 1);
    QVERIFY(row && row->actionInterface());
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("机构2 机构ID:2"));
    QCOMPARE(row->role(), QAccessible::Button);
    // Pressing through the accessibility interface must end the page with the same result as a
    // mouse click: row 1 has id 2.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QVariant id = testsupport::runTask(std::move(chosen));
    QCOMPARE(id.toString(), QStringLiteral("2"));
}

void TestOrganSearchPage::searchFieldDropsDeniedCharacters()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    // The emoji takes two UTF-16 units in a QString and both must go. The characters around it
    // stay, so the insertion is filtered and not refused as a whole.
    picker->searchField()->insert(QStringLiteral("律😀所"));
    QCOMPARE(picker->searchField()->text(), QStringLiteral("律所"));
}

} // namespace tst_organ_search_page

CHENGXI_TEST(tst_organ_search_page::TestOrganSearchPage);
#include "tst_organ_search_page.moc"
