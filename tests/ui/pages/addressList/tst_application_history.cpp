/*
 * Follows a user's own applications, to create or to join an organisation, from the history's
 * cards to the result of one application and back. Two list requests feed one history; opening a
 * card fetches its detail into a side panel, whose bottom bar withdraws the application or submits
 * it again. Closing the panel loads the history anew, except when a resubmission moves on to the
 * address book. Each test gets a fresh window and an emptied service. Where the moment between
 * request and answer matters, a reply is held back, the focus, texts or accessibility events are
 * read, and the reply is then released.
 */
#include "address_book_fixtures.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/review/application_result_pages.h"
#include "ui/pages/addressList/review/join_company_review_list_page.h"
#include "ui/pages/addressList/view_model/company_apply_model.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace tst_application_history {

using namespace addressfixtures;
using testsupport::CannedReply;

namespace {

const QString kCreated = QStringLiteral("/user-service/todoCompany/searchSelfAllCreateCompanyList");
const QString kJoined = QStringLiteral("/user-service/employeeAppI/searchSelfAllApplyEmployeeCompanyList");
// This path and the next end in a slash because the tests append the application's id to them, as
// in getById/j1.
const QString kJoinDetail = QStringLiteral("/user-service/employeeAppI/getById/");
const QString kCreateDetail = QStringLiteral("/user-service/todoCompany/findById/");
const QString kCancelJoin = QStringLiteral("/user-service/todoemployeeI/updateStatus");
const QString kCancelCreate = QStringLiteral("/user-service/todoCompany/updateStatus");
const QString kApplyAgain = QStringLiteral("/user-service/todoEmployeeAppI/saveApplyInfo");

// A null status leaves the field out of the row altogether, which is how a reply without a status
// is tested. The id is part of the name, so a card's text tells which row it came from.
Json creation(const char *id, const char *status)
{
    Json row = Json { { "createId", id }, { "companyName", std::string("新建机构") + id } };
    if (status)
        row["status"] = status;
    return row;
}

// The same row for a joining, whose id and status travel under other keys: joinId and
// approveStatus instead of createId and status.
Json joining(const char *id, const char *status)
{
    Json row = Json { { "joinId", id }, { "companyName", std::string("加入机构") + id } };
    if (status)
        row["approveStatus"] = status;
    return row;
}

QString labelText(QWidget *root, const QString &name)
{
    auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// What the cards on show read as, in order; none while a state view stands in their place.
QStringList cardTexts(JoinCompanyReviewListPage *page)
{
    QStringList texts;
    if (page->resultView()->stateView())
        return texts;
    // The texts are read from the model, so cards scrolled out of view count as well.
    const QAbstractItemModel *cards = page->grid()->listView()->model();
    for (int item = 0; item < cards->rowCount(); ++item)
        texts << cards->index(item, 0).data(Qt::AccessibleTextRole).toString();
    return texts;
}

// Empty when the page has no bottom bar, since qobject_cast passes a null pointer through; the
// data rows use an empty string for that case.
QString barText(const ApplicationResultPage *page)
{
    auto *bar = qobject_cast<AppBottomButton *>(page->bottomBar());
    return bar ? bar->button()->text() : QString();
}

} // namespace

class TestApplicationHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // The real toast is installed here, not a recorder, so the tests read its messages through
        // LoadingOverlay::current().
        MyToast::installAsToastSink();
    }
    void init()
    {
        m_service.reset();
        m_window = overlayWindow(QSize(1000, 700));
    }
    void cleanup()
    {
        // A message can still be up when a test ends. It is dismissed while its window exists, so
        // the next test does not find it as the current overlay.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void creationsFirstWithTheirBadges();
    void eitherListFailingFailsTheLoad();
    void columnsForTheWidth_data();
    void columnsForTheWidth();
    void closedResultReloads();
    void reloadUnderTheKeysTellsNothingMore();
    void resubmissionGoesToTheAddressBook();
    void resultCardsAndBars_data();
    void resultCardsAndBars();
    void withdrawals_data();
    void withdrawals();
    void withdrawalIsOneTabAway();
    void resultOpensWithTheListedStatus_data();
    void resultOpensWithTheListedStatus();
    void withdrawalToldByTheNewState_data();
    void withdrawalToldByTheNewState();
    void applyAgain();

private:
    // The window owns the page, so the pointer is good until cleanup(). The lists may still be
    // loading on return, which is why callers wait for the number of cards they expect.
    JoinCompanyReviewListPage *openHistory()
    {
        auto *page = new JoinCompanyReviewListPage(m_window.get());
        page->resize(900, 600);
        page->show();
        return page;
    }
    // 申请历史 with its one card, opened by Enter: its 申请结果.
    void openTheOneCardByKeys(ApplicationResultPage **result)
    {
        // The page comes back through a pointer because the QTRY and QVERIFY macros return from
        // the enclosing function on failure and so need a void one. Such a return does not stop
        // the caller, which therefore starts with null and checks the pointer afterwards.
        JoinCompanyReviewListPage *history = openHistory();
        QTRY_COMPARE(cardTexts(history).size(), 1);
        QListView *list = history->grid()->listView();
        QVERIFY(testsupport::tabTo(list));
        QVERIFY(testsupport::key(list, Qt::Key_Return));
        QTRY_VERIFY((*result = m_window->findChild<ApplicationResultPage *>()));
    }
    // Opens one result directly, without a history behind it. The task goes to the caller, who has
    // to keep it while the window is open and can run it to the end to wait for the closing, as
    // applyAgain() does.
    template<typename Page> Page *openResult(const QString &id, QCoro::Task<QVariant> *closed)
    {
        auto *page = new Page(id);
        *closed = DialogHelper::showRightWindow(page, m_window.get(), QStringLiteral("申请结果"));
        return page;
    }

    testsupport::FakeService m_service;
    std::unique_ptr<QWidget> m_window;
};

void TestApplicationHistory::creationsFirstWithTheirBadges()
{
    // Between them the two replies cover the states a card can show here: no status and "0" read
    // as 审核中, "1" as 审核通过, "2" as 审核不通过, and both "3" and "8" as 已取消.
    m_service.replyData(
        "POST", kCreated, Json::array({ creation("c1", nullptr), creation("c2", "0"), creation("c3", "1") }));
    m_service.replyData("POST", kJoined, Json::array({ joining("j1", "2"), joining("j2", "3"), joining("j3", "8") }));
    JoinCompanyReviewListPage *page = openHistory();
    QTRY_COMPARE(cardTexts(page).size(), 6);
    // Two lists are requested, so the request is looked up by its path; the last one sent could
    // belong to either.
    QCOMPARE(m_service.lastTo(kCreated).json().dump(), std::string(R"({"clientBusinessType":"1"})"));
    const QStringList expected
        = { "创建机构，新建机构c1，审核中", "创建机构，新建机构c2，审核中", "创建机构，新建机构c3，审核通过",
              "加入机构，加入机构j1，审核不通过", "加入机构，加入机构j2，已取消", "加入机构，加入机构j3，已取消" };
    // The order matters as much as the texts: the creations come first, then the joinings, each
    // group in the order of its reply.
    QCOMPARE(cardTexts(page), expected);
}

void TestApplicationHistory::eitherListFailingFailsTheLoad()
{
    // One list succeeds and the other is refused. The creation that did arrive must not be shown
    // alone, as the user would take it for the whole history.
    m_service.replyData("POST", kCreated, Json::array({ creation("c1", "0") }));
    m_service.replyEnvelope("POST", kJoined, 500, QStringLiteral("服务繁忙"), nullptr);
    JoinCompanyReviewListPage *page = openHistory();
    QTRY_VERIFY(page->model()->isError());
    QVERIFY(cardTexts(page).isEmpty());
    // Both lists now answer with nothing, so the same page has to go from its error to the empty
    // state, with the hint on how to begin.
    m_service.replyData("POST", kJoined, Json::array());
    m_service.replyData("POST", kCreated, Json::array());
    testsupport::runTask(page->pullDownRefresh());
    QVERIFY(page->model()->isEmpty());
    const auto labels = page->resultView()->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
        [](QLabel *label) { return label->text() == QStringLiteral("暂无数据，请先创建或加入机构"); }));
}

// The widths sit at the edges of a 275 pixel column: 550 and 825 are exactly two and three of
// them, and 274, just short of one, still gives one column.
void TestApplicationHistory::columnsForTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("274") << 274 << 1;
    QTest::newRow("550") << 550 << 2;
    QTest::newRow("825") << 825 << 3;
}

void TestApplicationHistory::columnsForTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    m_service.replyData(
        "POST", kCreated, Json::array({ creation("c1", "0"), creation("c2", "0"), creation("c3", "0") }));
    m_service.replyData("POST", kJoined, Json::array());
    JoinCompanyReviewListPage *page = openHistory();
    // The page opens at 900 wide; the width under test is set once the three cards are in.
    QTRY_COMPARE(cardTexts(page).size(), 3);
    // The grid has the page's whole width.
    page->resize(width, 600);
    QCOMPARE(page->columns(), columns);
}

void TestApplicationHistory::closedResultReloads()
{
    m_service.replyData("POST", kCreated, Json::array());
    m_service.replyData("POST", kJoined, Json::array({ joining("j1", "1") }));
    m_service.replyData("GET", kJoinDetail + QStringLiteral("j1"), Json { { "approveStatus", "1" } });
    JoinCompanyReviewListPage *page = openHistory();
    QTRY_COMPARE(cardTexts(page).size(), 1);
    // A person clicks the card, through the window.
    const testsupport::RowPoint card = testsupport::cardPoint(page->grid(), 0);
    QVERIFY(testsupport::click(card.viewport, card.at));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = m_window->findChild<RightWindow *>()));
    // The detail is awaited before the panel is closed, so the test covers closing a result that
    // was really requested.
    QTRY_COMPARE(m_service.countOf(kJoinDetail + QStringLiteral("j1")), 1);
    QVERIFY(testsupport::click(panel->closeButton()));
    // One request came from opening the history and the second from closing the result. The panel
    // itself may go a little later, so its absence is waited for too.
    QTRY_COMPARE(m_service.countOf(kJoined), 2);
    QTRY_VERIFY(!m_window->findChild<RightWindow *>());
}

// A result closed by Esc gives the keys back to its card, told once; the
// history reloads behind them and the same card at the same place is not
// told again, nor are the keys dropped.
void TestApplicationHistory::reloadUnderTheKeysTellsNothingMore()
{
    KeyboardFocus::install();
    m_service.replyData("POST", kCreated, Json::array());
    // Kept in a variable because the reload is answered with the same rows: nothing on the cards
    // changes, so there is nothing new to tell.
    const Json joined = Json::array({ joining("j1", "1"), joining("j2", "1") });
    m_service.replyData("POST", kJoined, joined);
    m_service.replyData("GET", kJoinDetail + QStringLiteral("j2"), Json { { "approveStatus", "1" } });
    JoinCompanyReviewListPage *history = openHistory();
    QTRY_COMPARE(cardTexts(history).size(), 2);
    QListView *list = history->grid()->listView();
    QVERIFY(testsupport::tabTo(list));
    // The second card is chosen on purpose. A reload that put the current card back to the first
    // would go unnoticed at row 0.
    QVERIFY(testsupport::key(list, Qt::Key_Right));
    QCOMPARE(list->currentIndex().row(), 1);
    // The reload waits until the keys are back.
    CannedReply held;
    held.never = true;
    // Set before the card is opened, since the reload starts as soon as the panel closes. The
    // first load has already been answered, so this holds back the reload alone.
    m_service.reply("POST", kJoined, held);
    QVERIFY(testsupport::key(list, Qt::Key_Return));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = m_window->findChild<RightWindow *>()));
    QTRY_VERIFY(testsupport::loadsEnded());
    // Recording starts after the panel has opened and loaded, so the moves into the panel are not
    // among those counted.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Escape));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    // At this point the keys are back on the list and the reload is still open, which is the order
    // the test is about.
    QTRY_COMPARE(m_service.countOf(kJoined), 2);
    CannedReply answer;
    answer.body = testsupport::FakeService::envelope(joined);
    // The 1 stands for the single reload that was held back.
    QCOMPARE(m_service.release(kJoined, answer), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Lets events queued by the reload be delivered, so that a late second announcement or a lost
    // focus shows in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 1);
    const auto moves = events.moves();
    QStringList heard;
    for (const auto &move : moves)
        heard << move.name;
    // One move in the whole recording means that the card was told when the keys came back and not
    // again after the reload. On failure the message lists the names heard.
    QVERIFY2(
        moves.size() == 1 && moves.first().name.contains(QStringLiteral("加入机构j2")), qPrintable(heard.join(u'|')));
}

void TestApplicationHistory::resubmissionGoesToTheAddressBook()
{
    // With no organisations in the reply the address book starts on its join entry, which the test
    // waits for before it goes on.
    m_service.replyData("POST", kAddressList, organisationPage(0));
    TabModel tabs;
    auto *book = new AddressBookPage(&tabs, m_window.get());
    book->resize(1000, 700);
    book->show();
    QTRY_COMPARE(book->selectedIndex(), std::optional<int>(AddressBookPage::kJoin));
    m_service.replyData("POST", kCreated, Json::array({ creation("c9", "2") }));
    m_service.replyData("POST", kJoined, Json::array());
    // The detail decides where the resubmission leads and what it carries: in this test
    // businessType "1" ends at kCreateMediation, and adminType "1" gives a selectedCurrentCreator
    // of false.
    m_service.replyData("GET", kCreateDetail + QStringLiteral("c9"),
        Json { { "id", "c9" }, { "status", "2" }, { "businessType", "1" }, { "companyName", "溪南调解中心" },
            { "refuseReason", "资料不清晰" }, { "adminType", "1" } });
    // The history's replies are registered before this call, because selecting the entry shows the
    // page that requests them.
    book->select(AddressBookPage::kHistory);
    auto *history = qobject_cast<JoinCompanyReviewListPage *>(book->currentPage());
    QVERIFY(history);
    QTRY_COMPARE(cardTexts(history).size(), 1);
    // The task lasts as long as the result is open, so it is kept and not awaited here; the test
    // has to press the panel's button first.
    auto task = history->open(history->model()->list().first());
    CompanyReviewDetailPage *result = nullptr;
    QTRY_VERIFY((result = m_window->findChild<CompanyReviewDetailPage *>()));
    QTRY_COMPARE(barText(result), QStringLiteral("重新提交"));
    QCOMPARE(labelText(result, QStringLiteral("reason")), QStringLiteral("资料不清晰"));
    qobject_cast<AppBottomButton *>(result->bottomBar())->button()->click();
    // Running the task to its end waits for the panel to close and for the address book to move
    // on, so the checks after it need no retry. The task is moved because it cannot be copied.
    testsupport::runTask(std::move(task));
    QCOMPARE(book->selectedIndex(), std::optional<int>(AddressBookPage::kCreateMediation));
    QCOMPARE(book->resubmission()->companyName, QStringLiteral("溪南调解中心"));
    QVERIFY(book->resubmission()->reSubmit);
    QCOMPARE(book->resubmission()->selectedCurrentCreator, std::optional<bool>(false));
    // Still the one request of the first load: leaving for the form does not reload the history,
    // unlike a plain close.
    QCOMPARE(m_service.countOf(kCreated), 1);
}

void TestApplicationHistory::resultCardsAndBars_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title"); // empty: an empty body
    // Compared as a prefix, because what follows 等待时间： is not fixed by the test. An empty bar
    // means that the page has no bottom bar: nothing is offered once an application has passed or
    // been cancelled.
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("bar");
    QTest::newRow("join under review") << true << "0"
                                       << "审核中"
                                       << "等待时间："
                                       << "取消申请";
    QTest::newRow("join passed") << true << "1"
                                 << "审核通过"
                                 << "审核时间：2026-12-01 10:00:00"
                                 << "";
    QTest::newRow("join rejected") << true << "2"
                                   << "审核不通过"
                                   << "审核时间：2026-12-01 10:00:00"
                                   << "重新提交";
    QTest::newRow("join cancelled") << true << "3"
                                    << "已取消"
                                    << "取消时间：2026-12-02 09:00:00"
                                    << "";
    QTest::newRow("join revoked") << true << "8"
                                  << "已取消"
                                  << "取消时间：2026-12-02 09:00:00"
                                  << "";
    QTest::newRow("join unknown") << true << "5"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("creation under review") << false << "0"
                                           << "审核中"
                                           << "等待时间："
                                           << "取消申请";
    QTest::newRow("creation rejected") << false << "2"
                                       << "审核不通过"
                                       << "审核时间：2026-12-01 10:00:00"
                                       << "重新提交";
    QTest::newRow("creation cancelled") << false << "3"
                                        << "已取消"
                                        << "取消时间：2026-12-02 09:00:00"
                                        << "";
    QTest::newRow("creation unknown") << false << "x"
                                      << ""
                                      << ""
                                      << "";
}

void TestApplicationHistory::resultCardsAndBars()
{
    QFETCH(bool, join);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, time);
    QFETCH(QString, bar);
    const std::string status = code.toStdString();
    // The two kinds name the time of the decision differently, approvalTime and reviewTime, but
    // carry the same value, so the rows can expect the same text. Each detail holds all its times
    // at once, and the status has to pick the right one: "2" shows 10:00:00 of the first day, "3"
    // the cancelTime of the next.
    Json detail = join
        ? Json { { "companyId", "501" }, { "approveStatus", status }, { "createTime", "2026-12-01 08:00:00" },
              { "approvalTime", "2026-12-01 10:00:00" }, { "cancelTime", "2026-12-02 09:00:00" } }
        : Json { { "id", "c1" }, { "status", status }, { "createTime", "2026-12-01 08:00:00" },
              { "reviewTime", "2026-12-01 10:00:00" }, { "cancelTime", "2026-12-02 09:00:00" },
              { "companyName", "澄溪新所" }, { "businessType", "2" }, { "adminType", "2" },
              { "corporateIdCardExpireDate", "不是日期" } };
    m_service.replyData("GET", (join ? kJoinDetail : kCreateDetail) + QStringLiteral("a1"), detail);
    QCoro::Task<QVariant> closed;
    // The branches have different page types, so one is cast to the shared base to give the
    // conditional a common type.
    ApplicationResultPage *page = join
        ? static_cast<ApplicationResultPage *>(openResult<CompanyJoinReviewPage>(QStringLiteral("a1"), &closed))
        : openResult<CompanyReviewDetailPage>(QStringLiteral("a1"), &closed);
    // The request is awaited before the idle state, so that the idle state belongs to a load that
    // was really sent.
    QTRY_COMPARE(m_service.countOf((join ? kJoinDetail : kCreateDetail) + QStringLiteral("a1")), 1);
    QTRY_COMPARE(page->resultModel()->viewState(), ViewState::idle);
    if (title.isEmpty()) {
        // An unknown state: an empty body and no bar.
        QVERIFY(page->body()->findChildren<QWidget *>().isEmpty());
        QVERIFY(!page->bottomBar());
        return;
    }
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("statusCard")));
    QCOMPARE(barText(page), bar);
    QCOMPARE(labelText(page, QStringLiteral("statusTitle")), title);
    QVERIFY(labelText(page, QStringLiteral("statusTime")).startsWith(time));
    // The reason card belongs to a rejection: it must be there for "2" and absent for the other
    // known states.
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("reasonCard")) != nullptr, code == QLatin1String("2"));
    if (!join) {
        // The data cards: no short name shows the name; an unreadable date shows empty.
        const auto labels = page->findChildren<QLabel *>();
        QVERIFY(
            std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QStringLiteral("创建人"); }));
        QVERIFY(std::any_of(
            labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QStringLiteral("服务区域（多选）"); }));
    }
}

void TestApplicationHistory::withdrawals_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("fails");
    QTest::newRow("join") << true << false;
    QTest::newRow("join, refused") << true << true;
    QTest::newRow("creation") << false << false;
    QTest::newRow("creation, refused") << false << true;
}

void TestApplicationHistory::withdrawals()
{
    QFETCH(bool, join);
    QFETCH(bool, fails);
    const QString cancel = join ? kCancelJoin : kCancelCreate;
    m_service.replyData("POST", kCreated, Json::array({ creation("c1", "0") }));
    // Both lists have a card whichever kind is withdrawn. Creations come first, so the creation is
    // at index 0 and the joining at index 1 when the card is opened below.
    m_service.replyData("POST", kJoined, Json::array({ joining("j1", "0") }));
    m_service.replyData("GET", kCreateDetail + QStringLiteral("c1"), Json { { "id", "c1" }, { "status", "0" } });
    m_service.replyData("GET", kJoinDetail + QStringLiteral("j1"), Json { { "approveStatus", "0" } });
    if (fails)
        m_service.replyEnvelope("POST", cancel, 500, QStringLiteral("已在审核"), nullptr);
    else
        m_service.replyData("POST", cancel, nullptr);
    JoinCompanyReviewListPage *history = openHistory();
    QTRY_COMPARE(cardTexts(history).size(), 2);
    auto task = history->open(history->model()->list().at(join ? 1 : 0));
    ApplicationResultPage *page = nullptr;
    QTRY_VERIFY((page = m_window->findChild<ApplicationResultPage *>()));
    QTRY_COMPARE(barText(page), QStringLiteral("取消申请"));
    qobject_cast<AppBottomButton *>(page->bottomBar())->button()->click();
    // Waits until the result has closed and the history has loaded again, so the panel and the
    // request counts can be checked directly.
    testsupport::runTask(std::move(task));
    const auto request = m_service.lastTo(cancel);
    QCOMPARE(queryValue(request, QStringLiteral("id")), join ? QStringLiteral("j1") : QStringLiteral("c1"));
    // The two services mark a withdrawal with different codes, "8" for a joining and "3" for a
    // creation; the cards show both as 已取消.
    QCOMPARE(queryValue(request, QStringLiteral("status")), join ? QStringLiteral("8") : QStringLiteral("3"));
    // Closed and reloaded whatever the outcome; a refusal's message stays.
    QVERIFY(!m_window->findChild<RightWindow *>());
    QCOMPARE(m_service.countOf(kCreated), 2);
    if (fails) {
        // The refusal's text has to survive the closing of the panel and the reload, or the user
        // would not learn why the application is still there.
        QVERIFY(LoadingOverlay::current());
        QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("已在审核"));
    }
}

// 申请结果 opened by Enter on a card under review holds the keys itself:
// the next Enter withdraws nothing; Tab reaches 取消申请, which Enter runs.
void TestApplicationHistory::withdrawalIsOneTabAway()
{
    KeyboardFocus::install();
    // One card in all, as openTheOneCardByKeys() waits for exactly one.
    m_service.replyData("POST", kCreated, Json::array({ creation("c1", "0") }));
    m_service.replyData("POST", kJoined, Json::array());
    m_service.replyData("GET", kCreateDetail + QStringLiteral("c1"), Json { { "id", "c1" }, { "status", "0" } });
    m_service.replyData("POST", kCancelCreate, nullptr);
    ApplicationResultPage *page = nullptr;
    openTheOneCardByKeys(&page);
    QVERIFY(page);
    QTRY_COMPARE(barText(page), QStringLiteral("取消申请"));
    QTRY_VERIFY(testsupport::loadsEnded());
    // The panel itself has the focus, not the button, so that an Enter pressed once too often on
    // the card cannot withdraw the application.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ModalOverlay::enclosing(page)));
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Return));
    // A withdrawal sent by that Enter would have ended by now, so the count of 0 below is not
    // merely read too early.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kCancelCreate), 0);
    // Past the result's scroll box, where it scrolls: a stop named as the panel.
    QWidget *withdraw = qobject_cast<AppBottomButton *>(page->bottomBar())->button();
    // The first Tab stops at the scroll area around the result, so that its text can be scrolled
    // by keys before the button is reached.
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Tab));
    QWidget *body = QApplication::focusWidget();
    QVERIFY(qobject_cast<QScrollArea *>(body) && page->isAncestorOf(body));
    QCOMPARE(QAccessible::queryAccessibleInterface(body)->text(QAccessible::Name), QStringLiteral("申请结果"));
    QVERIFY(testsupport::tabTo(withdraw, 1));
    QCOMPARE(m_service.countOf(kCancelCreate), 0);
    QVERIFY(testsupport::key(withdraw, Qt::Key_Return));
    // The same key that did nothing on the panel sends one request from the button.
    QTRY_COMPARE(m_service.countOf(kCancelCreate), 1);
}

// 申请结果 opened on a card: the panel, as it takes the keys, carries the
// status the card listed as its description (a reader speaks it with the
// panel then, and no change of it later), before the application loads;
// the loaded status follows.
void TestApplicationHistory::resultOpensWithTheListedStatus_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("loaded");
    // The one row whose status changes between the list and the detail. It shows that the
    // description follows the load; the others show that an unchanged status stays as it was.
    QTest::newRow("creation under review, then rejected")
        << false << QStringLiteral("0") << QStringLiteral("审核中") << QStringLiteral("审核不通过");
    QTest::newRow("creation passed") << false << QStringLiteral("1") << QStringLiteral("审核通过")
                                     << QStringLiteral("审核通过");
    QTest::newRow("joining rejected") << true << QStringLiteral("2") << QStringLiteral("审核不通过")
                                      << QStringLiteral("审核不通过");
    QTest::newRow("joining withdrawn") << true << QStringLiteral("8") << QStringLiteral("已取消")
                                       << QStringLiteral("已取消");
}

void TestApplicationHistory::resultOpensWithTheListedStatus()
{
    QFETCH(bool, join);
    QFETCH(QString, code);
    QFETCH(QString, listed);
    QFETCH(QString, loaded);
    KeyboardFocus::install();
    // Held in a local because creation() and joining() take a plain character pointer, which is
    // good only while this string lives.
    const std::string status = code.toStdString();
    // The other list is left empty, so the history has the single card that openTheOneCardByKeys()
    // waits for.
    m_service.replyData("POST", kCreated, join ? Json::array() : Json::array({ creation("c1", status.c_str()) }));
    m_service.replyData("POST", kJoined, join ? Json::array({ joining("j1", status.c_str()) }) : Json::array());
    const QString detail = join ? kJoinDetail + QStringLiteral("j1") : kCreateDetail + QStringLiteral("c1");
    // With the detail held back, the description read below can come from nothing but the card.
    CannedReply held;
    held.never = true;
    m_service.reply("GET", detail, held);
    ApplicationResultPage *page = nullptr;
    openTheOneCardByKeys(&page);
    QVERIFY(page);
    ModalOverlay *panel = ModalOverlay::enclosing(page);
    QVERIFY(panel);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel));
    QTRY_COMPARE(m_service.countOf(detail), 1);
    // Read while the detail is requested but unanswered, and with the focus already on the panel:
    // the status has to be in place by then.
    QCOMPARE(panel->accessibleDescription(), listed);
    CannedReply answer;
    // Turns the expected text back into a code for the reply. The first row goes from "0" to "2",
    // the rejected joining is "2" already, and the remaining rows keep their own code.
    const QString loadedCode = loaded == QStringLiteral("审核不通过") ? QStringLiteral("2") : code;
    answer.body = testsupport::FakeService::envelope(join
            ? Json { { "approveStatus", loadedCode.toStdString() } }
            : Json { { "id", "c1" }, { "status", loadedCode.toStdString() } });
    QCOMPARE(m_service.release(detail, answer), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    QTRY_COMPARE(panel->accessibleDescription(), loaded);
}

// The codes sent differ, "3" and "8", but both kinds have to be told with the same words.
void TestApplicationHistory::withdrawalToldByTheNewState_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QString>("state");
    QTest::newRow("creation") << false << QStringLiteral("已取消");
    QTest::newRow("join") << true << QStringLiteral("已取消");
}

// 取消申请 by the keys: the keys come back to the card, whose reload is
// still on its way, and the card is told once, by its new state.
void TestApplicationHistory::withdrawalToldByTheNewState()
{
    QFETCH(bool, join);
    QFETCH(QString, state);
    KeyboardFocus::install();
    m_service.replyData("POST", kCreated, join ? Json::array() : Json::array({ creation("c1", "0") }));
    m_service.replyData("POST", kJoined, join ? Json::array({ joining("j1", "0") }) : Json::array());
    m_service.replyData("GET", kCreateDetail + QStringLiteral("c1"), Json { { "id", "c1" }, { "status", "0" } });
    m_service.replyData("GET", kJoinDetail + QStringLiteral("j1"), Json { { "approveStatus", "0" } });
    m_service.replyData("POST", join ? kCancelJoin : kCancelCreate, nullptr);
    JoinCompanyReviewListPage *history = openHistory();
    QTRY_COMPARE(cardTexts(history).size(), 1);
    QListView *list = history->grid()->listView();
    QVERIFY(testsupport::tabTo(list));
    // The card starts as 审核中, so the 已取消 heard later is a real change and not the text it had all
    // along.
    QVERIFY(list->currentIndex().data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral("审核中")));
    QVERIFY(testsupport::key(list, Qt::Key_Return));
    ApplicationResultPage *page = nullptr;
    QTRY_VERIFY((page = m_window->findChild<ApplicationResultPage *>()));
    QTRY_COMPARE(barText(page), QStringLiteral("取消申请"));
    QTRY_VERIFY(testsupport::loadsEnded());
    QWidget *withdraw = qobject_cast<AppBottomButton *>(page->bottomBar())->button();
    QVERIFY(testsupport::tabTo(withdraw));
    // The list that holds the card stays unanswered from here on. The new state heard below can
    // therefore not come from the reload; the page has to know it from the withdrawal itself.
    CannedReply held;
    held.never = true;
    m_service.reply("POST", join ? kJoined : kCreated, held);
    // Recording starts with the keys on the button, so the card's earlier announcement, when the
    // list was entered, is not counted.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(withdraw, Qt::Key_Return));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCoreApplication::processEvents();
    // The card, heard once (the panel's own moves aside), by its new state.
    QStringList heard;
    // The card is recognised by its id, which is part of its name: 新建机构c1 contains "c1".
    for (const auto &move : events.moves()) {
        if (move.name.contains(join ? QStringLiteral("j1") : QStringLiteral("c1")))
            heard << move.name;
    }
    QCOMPARE(heard.size(), 1);
    QVERIFY2(heard.first().endsWith(state), qPrintable(heard.join(u'|')));
    CannedReply answer;
    // An empty list is enough, as the card has been checked already; the answer serves to end the
    // open load before the window is destroyed.
    answer.body = testsupport::FakeService::envelope(Json::array());
    QTRY_COMPARE(m_service.countOf(join ? kJoined : kCreated), 2);
    QCOMPARE(m_service.release(join ? kJoined : kCreated, answer), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
}

void TestApplicationHistory::applyAgain()
{
    // A rejected joining whose detail has no companyId, so the page offers 重新提交 but has no
    // organisation to apply to.
    m_service.replyData("GET", kJoinDetail + QStringLiteral("j1"), Json { { "approveStatus", "2" } });
    QCoro::Task<QVariant> closed;
    auto *page = openResult<CompanyJoinReviewPage>(QStringLiteral("j1"), &closed);
    QTRY_COMPARE(barText(page), QStringLiteral("重新提交"));
    // Without the organisation's id nothing is sent and the window stays.
    qobject_cast<AppBottomButton *>(page->bottomBar())->button()->click();
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kApplyAgain), 0);
    QVERIFY(m_window->findChild<RightWindow *>());

    // The same state with a companyId. It is opened as another application in a second window, as
    // the first one is still open and its task has not ended.
    m_service.replyData(
        "GET", kJoinDetail + QStringLiteral("j2"), Json { { "approveStatus", "2" }, { "companyId", "501" } });
    m_service.replyData("POST", kApplyAgain, nullptr);
    // A task of its own, because assigning to the first would drop the one that belongs to the
    // window still open.
    QCoro::Task<QVariant> second;
    auto *again = openResult<CompanyJoinReviewPage>(QStringLiteral("j2"), &second);
    QTRY_COMPARE(barText(again), QStringLiteral("重新提交"));
    qobject_cast<AppBottomButton *>(again->bottomBar())->button()->click();
    // A successful application closes the window by itself, which ends this task; the test closes
    // nothing.
    testsupport::runTask(std::move(second));
    // The id sent is the organisation's "501" from the detail, not the application's "j2" with
    // which the page was opened.
    QCOMPARE(queryValue(m_service.lastTo(kApplyAgain), QStringLiteral("companyId")), QStringLiteral("501"));
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("申请成功"));
}

} // namespace tst_application_history

CHENGXI_TEST(tst_application_history::TestApplicationHistory);
#include "tst_application_history.moc"
