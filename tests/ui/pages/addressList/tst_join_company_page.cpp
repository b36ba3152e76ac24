/*
 * Runs a company search page inside a real window against a fake HTTP service and checks both what
 * it sends and what it shows. A test registers canned replies, types a keyword and presses Return
 * through submit(), waits for rows, then clicks a row's button and reads the outcome from the
 * recorded requests and the loading overlay. A reply has to be registered before the action that
 * asks for it. The fake service lives as long as the test class, while window and page are built
 * anew around every test, so request counts start from zero.
 */
#include "../../click_through.h"
#include "address_book_fixtures.h"
#include "support/fake_service.h"
#include "support/row_buttons.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/addressList/join_company_page.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

namespace tst_join_company_page {

using namespace addressfixtures;

namespace {

// The same constants register the replies and count the requests, so a changed path has to be
// changed here only.
const QString kSearch = QStringLiteral("/user-service/companyI/searchInfoPageByCondition");
const QString kJoin = QStringLiteral("/user-service/todoEmployeeAppI/saveApplyInfo");

// Builds a page of search results with ids from 100 + first upwards: hits(2) gives 101 and 102,
// hits(5, 21) gives 121 to 125. Distinct ids and names let a test tell one row, or one page, from
// another.
Json hits(int rows, int first = 1)
{
    // Started as an array so that zero rows would still be sent as an empty list.
    Json content = Json::array();
    for (int i = first; i < first + rows; ++i)
        content.push_back(
            Json { { "id", std::to_string(100 + i) }, { "companyName", "澄溪机构" + std::to_string(i) } });
    return Json { { "content", content } };
}

// Reads the keyword from the recorded body, so the checks compare what really went out and not
// what the field shows.
std::string keywordOf(const testsupport::RecordedRequest &request)
{
    return request.json()["searchExample"]["companyCondition"].get<std::string>();
}

} // namespace

class TestJoinCompanyPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first page exists, so no page can send to another base address.
    void initTestCase() { m_service.installAsBaseUrl(); }
    void init()
    {
        // Forgets the requests and replies of the test before; the exact counts below rely on it.
        m_service.reset();
        m_window = overlayWindow(QSize(900, 600));
        // The window is the page's parent and deletes it. m_page is therefore a plain pointer that
        // is valid only between init() and cleanup().
        m_page = new JoinCompanyPage(m_window.get());
        m_page->resize(900, 600);
        m_page->show();
    }
    void cleanup()
    {
        // The overlay is reached through a static current(), so one left standing could be taken
        // for the result of the next test.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void openingSendsNothing();
    void keywordsAsTyped_data();
    void keywordsAsTyped();
    void nextPageIsOfTheSearchThatMadePageOne();
    void everyTapApplies();
    void doubleTapAppliesOnce_data();
    void doubleTapAppliesOnce();
    void refusalShowsTheServersMessage();
    void organisationsOfTheUserShowJoinedWithoutAButton();
    void anotherKeywordKeepsTheRowsUntilTheAnswer();

private:
    // The rows on show with their "申请加入".
    int joinButtonCount() const
    {
        QListView *rows = m_page->rows();
        // A state view stands in place of the list, so nothing counts as shown then, whatever rows
        // the model may still hold.
        if (m_page->list()->stateView())
            return 0;
        int count = 0;
        // A row counts only if this is its one and only button; a row without a button, or with a
        // further one, adds nothing.
        for (int row = 0; row < rows->model()->rowCount(); ++row)
            count += testsupport::rowButtonNames(rows, row) == QStringList { QStringLiteral("申请加入") } ? 1 : 0;
        return count;
    }
    // A person's click on a row's "申请加入", through the window.
    bool clickJoin(int row) const
    {
        const testsupport::RowPoint at = testsupport::rowButtonPoint(m_page->rows(), row, QStringLiteral("申请加入"));
        return testsupport::click(at.viewport, at.at);
    }
    // setText() replaces the old text, so a second submit() does not append to the first keyword.
    // The Return key is what starts the search.
    void submit(const QString &text)
    {
        m_page->searchField()->setText(text);
        QTest::keyClick(m_page->searchField(), Qt::Key_Return);
    }

    testsupport::FakeService m_service;
    std::unique_ptr<QWidget> m_window;
    JoinCompanyPage *m_page = nullptr;
};

// Opening alone must leave the service untouched: the check on the requests waits until loads have
// ended, so that a late one would be seen.
void TestJoinCompanyPage::openingSendsNothing()
{
    QTRY_VERIFY(m_page->model()->isEmpty());
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QVERIFY(joinButtonCount() == 0);
    QCOMPARE(m_page->searchField()->placeholderText(), QStringLiteral("机构名称/机构ID"));
}

void TestJoinCompanyPage::keywordsAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Counts the requests that come on top of the first search made by keywordsAsTyped().
    QTest::addColumn<int>("requests");
    QTest::newRow("empty: no request") << "" << 0;
    // Two blanks are a keyword like any other: they are neither trimmed nor treated as empty.
    QTest::newRow("blanks are sent") << "  " << 1;
    // The same text as the first search, so this row also shows that repeating a keyword asks
    // again.
    QTest::newRow("a name") << "澄溪" << 1;
}

void TestJoinCompanyPage::keywordsAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, requests);
    m_service.replyData("POST", kSearch, hits(2));
    // Puts two rows on show first, so that the empty keyword has something to clear.
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(joinButtonCount(), 2);
    submit(typed);
    // The total includes the first search: an empty text stays at 1, blanks and a name come to 2.
    QTRY_COMPARE(m_service.countOf(kSearch), 1 + requests);
    // After an empty keyword the last request is still the first search, so its keyword proves
    // nothing; there the rows must vanish instead.
    if (requests > 0)
        QCOMPARE(QString::fromStdString(keywordOf(m_service.last())), typed);
    else
        QTRY_VERIFY(joinButtonCount() == 0);
}

void TestJoinCompanyPage::nextPageIsOfTheSearchThatMadePageOne()
{
    // Twenty rows leave the footer idle, meaning more can be loaded; the five of the next page
    // bring it to noMore.
    m_service.replyData("POST", kSearch, hits(20));
    submit(QStringLiteral("分中心"));
    QTRY_COMPARE(m_page->list()->rowCount(), 20);
    QCOMPARE(m_page->model()->refreshController()->footerState(), RefreshController::FooterState::idle);
    // A persistent index follows its row through insertions but turns invalid when the model is
    // reset, which is how the end of this test tells an append from a reload.
    const QPersistentModelIndex first = m_page->rows()->model()->index(0, 0);
    QVERIFY(first.isValid());
    // Another text typed, not sent; then the list scrolled to its end.
    m_page->searchField()->selectAll();
    // Typed key by key and without Return, so the field and the running search now differ.
    uitest::typeText(m_page->searchField(), QStringLiteral("律师"));
    QCOMPARE(m_page->searchField()->text(), QStringLiteral("律师"));
    QCOMPARE(m_service.countOf(kSearch), 1);
    // Registered before the drag, since reaching the end sends the request. It takes the place of
    // the first reply and carries ids 121 to 125.
    m_service.replyData("POST", kSearch, hits(5, 21));
    // The list's scroll bar dragged to its end.
    QScrollBar *bar = m_page->list()->listView()->verticalScrollBar();
    // The handle has no useful place until the layout has given the bar a range.
    QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
    // The option is filled by hand because QScrollBar keeps its own initStyleOption() protected.
    // Range, value and page step together decide where the style puts the handle.
    QStyleOptionSlider handle;
    handle.initFrom(bar);
    handle.orientation = Qt::Vertical;
    handle.minimum = bar->minimum();
    handle.maximum = bar->maximum();
    handle.sliderPosition = bar->sliderPosition();
    handle.sliderValue = bar->value();
    handle.pageStep = bar->pageStep();
    const QRect grip = bar->style()->subControlRect(QStyle::CC_ScrollBar, &handle, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(testsupport::drag(bar, QPoint(0, bar->height()), grip.center()));
    QTRY_COMPARE(m_service.countOf(kSearch), 2);
    // Page 2 of "分中心": its whole result, nothing of "律师".
    QCOMPARE(keywordOf(m_service.last()), std::string("分中心"));
    QCOMPARE(m_service.last().json()["pageNumber"].get<int>(), 2);
    QTRY_COMPARE(m_page->list()->rowCount(), 25);
    // Waiting for noMore first gives the count at the end its meaning: with the list still at its
    // end, no third request may follow.
    QTRY_COMPARE(m_page->model()->refreshController()->footerState(), RefreshController::FooterState::noMore);
    // The shown rows were kept, the next page added after them (no reset).
    QVERIFY(first.isValid());
    QCOMPARE(first.row(), 0);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kSearch), 2);
}

void TestJoinCompanyPage::everyTapApplies()
{
    m_service.replyData("POST", kSearch, hits(1));
    m_service.replyData("POST", kJoin, nullptr);
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(joinButtonCount(), 1);
    QVERIFY(clickJoin(0));
    QTRY_COMPARE(m_service.countOf(kJoin), 1);
    // hits(1) numbers its only row 100 + 1, and that id travels in the query, not in the body.
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("companyId")), QStringLiteral("101"));
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == QStringLiteral("申请成功！"));
    // Clears the message before the second click, so that it can't stand between the mouse and the
    // row.
    LoadingOverlay::dismiss();
    QVERIFY(clickJoin(0));
    QTRY_COMPARE(m_service.countOf(kJoin), 2);
    // In the tab nothing closes: the page and its rows stay once the answer
    // is handled and the close that follows a success has run.
    QTRY_VERIFY(testsupport::loadsEnded());
    // The timer is looked up by its object name; once none is left, a close that was due would
    // already have happened.
    QTRY_VERIFY(m_page->findChildren<QTimer *>(QStringLiteral("closeAfterJoin")).isEmpty());
    QCOMPARE(joinButtonCount(), 1);
}

void TestJoinCompanyPage::doubleTapAppliesOnce_data()
{
    QTest::addColumn<bool>("reader");
    QTest::newRow("double click through the window") << false;
    // A screen reader's press passes by the spinner that takes the mouse.
    QTest::newRow("two presses of a reader") << true;
}

void TestJoinCompanyPage::doubleTapAppliesOnce()
{
    QFETCH(bool, reader);
    m_service.replyData("POST", kSearch, hits(1));
    // The answer comes after the second tap, while the first still runs.
    testsupport::CannedReply late;
    late.body = testsupport::FakeService::envelope(nullptr);
    // Long enough for the second tap to arrive while the first request is open; an instant answer
    // would make it an ordinary repeat, which everyTapApplies() allows.
    late.delayMs = 300;
    m_service.reply("POST", kJoin, late);
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(joinButtonCount(), 1);
    if (reader) {
        // The row's button, a child of the row's node.
        QAccessibleInterface *node = testsupport::rowButtonAccessible(m_page->rows(), 0);
        QVERIFY(node && node->actionInterface());
        // The spoken name joins the button's text with the company's name and id, so that equal
        // buttons in different rows can be told apart by ear.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("申请加入 澄溪机构1 机构ID：101"));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Nothing waits between the two presses, so the second meets the page with the first
        // request still pending.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        const testsupport::RowPoint at = testsupport::rowButtonPoint(m_page->rows(), 0, QStringLiteral("申请加入"));
        QVERIFY(testsupport::doubleClick(at.viewport, at.at));
    }
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == QStringLiteral("申请成功！"));
    QTRY_VERIFY(testsupport::loadsEnded());
    // Counted only after the loads have ended, when a second request would have been recorded too.
    QCOMPARE(m_service.countOf(kJoin), 1);
}

void TestJoinCompanyPage::refusalShowsTheServersMessage()
{
    m_service.replyData("POST", kSearch, hits(1));
    m_service.replyEnvelope("POST", kJoin, 500, QStringLiteral("您已是该机构成员"), nullptr);
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(joinButtonCount(), 1);
    QVERIFY(clickJoin(0));
    // Waits for the error kind and not just for an overlay, since the spinner of the running
    // request is one as well.
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::error);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("您已是该机构成员"));
}

void TestJoinCompanyPage::organisationsOfTheUserShowJoinedWithoutAButton()
{
    // The signed-in user is set up before the models and, as locals go in reverse order, outlives
    // them.
    testsupport::SignedInStore store(employee());
    AppModels models;
    Company mine;
    // Matches the second of the three rows from hits(3), whose ids are 101, 102 and 103.
    mine.id = QStringLiteral("102");
    mine.companyName = QStringLiteral("澄溪机构2");
    models.companySelectModel()->setSelectedCompanies({ mine }, false);
    m_service.replyData("POST", kSearch, hits(3));
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(m_page->list()->rowCount(), 3);
    QStringList rows;
    QAbstractItemModel *model = m_page->rows()->model();
    for (int row = 0; row < 3; ++row) {
        const QStringList buttons = testsupport::rowButtonNames(m_page->rows(), row);
        const QString mark = model->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
        // Exactly one of the two must be there: a button, or the mark that replaces it. A row with
        // both or neither fails.
        QVERIFY(buttons.isEmpty() != mark.isEmpty());
        rows << (buttons.isEmpty() ? mark : buttons.join(u' '));
    }
    QCOMPARE(rows, (QStringList { "申请加入", "已加入", "申请加入" }));
    QCOMPARE(joinButtonCount(), 2);
}

void TestJoinCompanyPage::anotherKeywordKeepsTheRowsUntilTheAnswer()
{
    m_service.replyData("POST", kSearch, hits(2));
    submit(QStringLiteral("澄溪"));
    QTRY_COMPARE(joinButtonCount(), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    testsupport::CannedReply held;
    // The answer never comes, which freezes the page in the state between request and result for
    // the checks below.
    held.never = true;
    m_service.reply("POST", kSearch, held);
    submit(QStringLiteral("律所"));
    // Only once the service has seen the second search do the unchanged rows say anything about
    // waiting.
    QTRY_COMPARE(m_service.countOf(kSearch), 2);
    QCOMPARE(keywordOf(m_service.last()), std::string("律所"));
    // No busy view: the area keeps what it showed until the answer.
    QVERIFY(!m_page->model()->isBusy());
    QVERIFY(!m_page->list()->stateView());
    QCOMPARE(joinButtonCount(), 2);
}

} // namespace tst_join_company_page

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
CHENGXI_TEST(tst_join_company_page::TestJoinCompanyPage);
#include "tst_join_company_page.moc"
