/*
 * Drives the repayment list page and the bill page against a fake service whose canned replies are
 * set before each load. The list tests open the page in a fresh window, wait for rows and
 * counters, then act through clicks, keys or direct calls and check both the widgets and the JSON
 * that was sent. The bill tests either build the bill page directly or reach it by opening a card.
 * Loads are asynchronous, so a check that something did not happen first waits for a sign that the
 * work has run. The service and toast sink are shared by the tests and reset before each one.
 */
#include "../../click_through.h"
#include "../../list_states.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/repayment/repayment_list_page.h"
#include "ui/pages/case/repayment/repayment_note_page.h"
#include "ui/pages/case/view_model/repayment_list_model.h"
#include "ui/pages/case/view_model/repayment_note_model.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/text_cell.h"
#include "view_model/base/refresh_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace tst_repayment_list_page {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

const QString kList = QStringLiteral("/order-service/repaymentInfo/getOwner");
const QString kCounters = QStringLiteral("/order-service/repaymentInfo/getConditionByOwner");
// The last path segment equals the default caseId of rows(), so a bill opened from such a card
// asks for this path.
const QString kBill = QStringLiteral("/order-service/repaymentInfo/getRepaymentBill/c1");

Company firm()
{
    Company company;
    company.id = QStringLiteral("501");
    company.businessType = QStringLiteral("2");
    return company;
}

// Builds one page of list data with identical rows, so a test that needs them to differ edits the
// result. Status "5" also sets isInvalid to "1". Wrapping status in std::string compares the
// characters, not the pointers. Passing a null Json as caseId gives rows without a case.
Json rows(int count, const char *status = "0", const Json &caseId = Json("c1"))
{
    Json content = Json::array();
    for (int i = 0; i < count; ++i)
        content.push_back(Json { { "caseId", caseId }, { "debtorName", "张某" }, { "repaymentStatus", status },
            { "isInvalid", std::string(status) == "5" ? "1" : "0" }, { "agreedRepaymentAmount", 5000 } });
    return Json { { "content", content } };
}

// The total feeds the chip of all states; numbers maps a status code to its count, and an empty
// object leaves just that first chip.
Json counters(int total, const Json &numbers)
{
    return Json { { "totalElements", total }, { "processNumber", numbers } };
}

// Wraps the data in the service's envelope and holds it back for ms milliseconds, which lets a
// test fix the order in which two answers arrive.
CannedReply delayedData(const Json &data, int ms)
{
    CannedReply reply;
    reply.body = FakeService::envelope(data);
    reply.delayMs = ms;
    return reply;
}

QStringList chipTexts(const RepaymentFilterToolbar *toolbar)
{
    QStringList texts;
    for (const QAbstractButton *chip : toolbar->chips())
        texts << chip->text();
    return texts;
}

// "title value" of each label/value row.
QStringList cellTexts(const QWidget *widget)
{
    // A cell without a content label still yields its title and a trailing space, so expected
    // texts for such rows must end in that space.
    QStringList texts;
    for (const TextCell *cell : widget->findChildren<TextCell *>())
        texts << cell->titleLabel()->text() + u' ' + (cell->contentLabel() ? cell->contentLabel()->text() : QString());
    return texts;
}

} // namespace

// The repayment list and the bill against the fake service.
class TestRepaymentListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the tests: the page's requests go to the fake service and toasts are
    // recorded in m_sink.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // Tests compare absolute request counts and expect an empty toast record, so both are reset
    // here. The 1000 pixel width matters too: columnsFollowTheWidth() derives its two columns from
    // it. The overlay host has to follow the new window, since the previous one is gone.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(1000, 700));
        LoadingOverlay::setHost(m_window.get());
    }
    // The overlay is dismissed while its host window still exists; only then is the window
    // destroyed, taking the pages parented to it along.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void noOrganisationSendsNothing();
    void countersArriveAfterTheRows();
    void olderCountersAreDropped();
    void columnsFollowTheWidth();
    void cardsOfOneDebtorReadApart();
    void tapOpensTheBill_data();
    void tapOpensTheBill();
    void searchChipAndPullDown();
    void failedReloadOfAnotherQueryShowsTheErrorView_data();
    void failedReloadOfAnotherQueryShowsTheErrorView();
    void chipOrSearchKeepsTheCardsUntilTheAnswer_data();
    void chipOrSearchKeepsTheCardsUntilTheAnswer();
    void bill_data();
    void bill();
    void billOpensWithTheKeysInSight_data();
    void billOpensWithTheKeysInSight();

private:
    // The page is owned by m_window, so tests never delete it. It is created after the window is
    // already visible, hence the explicit show(). The default getter supplies firm(), whose id 501
    // and business type 2 reappear in the expected request bodies.
    RepaymentListPage *open(RepaymentListModel::CompanyGetter getter = [] { return std::optional(firm()); })
    {
        auto *page = new RepaymentListPage(std::move(getter), m_window.get());
        page->resize(m_window->size());
        page->show();
        return page;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
};

// With no company from the getter, the page must show its empty state without asking the service.
// Waiting for the loads to end comes before the request check, which would otherwise pass merely
// because nothing had been sent yet.
void TestRepaymentListPage::noOrganisationSendsNothing()
{
    RepaymentListPage *page = open([] { return std::optional<Company>(); });
    QTRY_VERIFY(page->listView()->stateView());
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QVERIFY(page->model()->list().isEmpty());
    QVERIFY(page->listView()->stateView()->findChild<QLabel *>());
    QStringList shown;
    for (const QLabel *label : page->listView()->stateView()->findChildren<QLabel *>())
        shown << label->text();
    QVERIFY(shown.contains(QStringLiteral("暂无数据")));
    QCOMPARE(chipTexts(page->toolbar()), QStringList { QStringLiteral("全部(0)") });
}

void TestRepaymentListPage::countersArriveAfterTheRows()
{
    m_service.replyData("POST", kList, rows(3));
    // The 300 ms delay makes the counters lose the race against the rows, so the state between the
    // two answers can be observed.
    m_service.reply("POST", kCounters, delayedData(counters(120, Json { { "0", 100 }, { "2", 3 } }), 300));
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->model()->list().size(), 3);
    // The rows came first: the chip of all states counts 0 meanwhile.
    QCOMPARE(chipTexts(page->toolbar()), QStringList { QStringLiteral("全部(0)") });
    // Counts above 99 are capped: 120 and 100 both read 99+, while 3 is printed as it is. Keys "0"
    // and "2" become the second and third chips.
    QTRY_COMPARE(chipTexts(page->toolbar()),
        QStringList({ QStringLiteral("全部(99+)"), QStringLiteral("待还款(99+)"), QStringLiteral("已结清(3)") }));
    // Bodies are compared as dumped text, so the order of the keys counts as well as their values.
    // With no chip chosen, process is sent as null rather than left out, and the first page is
    // number 1.
    QCOMPARE(QString::fromStdString(m_service.lastTo(kCounters).json().dump()),
        QStringLiteral(R"({"lawyerCoId":"501","businessType":"2"})"));
    QCOMPARE(QString::fromStdString(m_service.lastTo(kList).json().dump()),
        QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"process":null,"lawyerCoId":"501",)"
                       R"("businessType":"2","likeStr":""}})"));
}

// Two counter requests overlap: the first answers 5 after 400 ms, the second answers 7 at once.
// The chip must end at 7 although the 5 arrives last.
void TestRepaymentListPage::olderCountersAreDropped()
{
    m_service.replyData("POST", kList, rows(1));
    m_service.reply("POST", kCounters, delayedData(counters(5, Json::object()), 400));
    RepaymentListPage *page = open();
    // The first request must have reached the service before the reply is swapped, or it would
    // pick up the fast answer and no late one would exist.
    QTRY_COMPARE(m_service.countOf(kCounters), 1);
    m_service.replyData("POST", kCounters, counters(7, Json::object()));
    // Triggers the second counters request while the first is still pending.
    page->hostRebuilt();
    QTRY_COMPARE(chipTexts(page->toolbar()), QStringList { QStringLiteral("全部(7)") });
    // The late answer has come and gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(chipTexts(page->toolbar()), QStringList { QStringLiteral("全部(7)") });
}

void TestRepaymentListPage::columnsFollowTheWidth()
{
    m_service.replyData("POST", kList, rows(3));
    m_service.replyData("POST", kCounters, counters(3, Json::object()));
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->model()->list().size(), 3);
    // (1000 - 2 × 20) ÷ 360: two columns; narrower than 360 + 40: one.
    QTRY_COMPARE(page->grid()->columns(), 2);
    // 380 - 2 × 20 leaves 340, less than one 360 wide card, so the grid falls back to a single
    // column.
    page->resize(380, 700);
    QTRY_COMPARE(page->grid()->columns(), 1);
    // In one column the three cards take three rows. The rectangles below confirm it: the second
    // card starts under the first, at the same left edge.
    QCOMPARE(page->listView()->rowCount(), 3);
    QTRY_VERIFY(page->grid()->cardRect(1).top() > page->grid()->cardRect(0).bottom());
    QCOMPARE(page->grid()->cardRect(1).left(), page->grid()->cardRect(0).left());
}

// Two agreements of one debtor: a reader tells the cards apart by the amount.
void TestRepaymentListPage::cardsOfOneDebtorReadApart()
{
    Json page = rows(2);
    // rows() gives both cards the same debtor and 5000; raising the second to 6200 leaves the
    // amount as the one thing that tells them apart.
    page["content"][1]["agreedRepaymentAmount"] = 6200;
    m_service.replyData("POST", kList, page);
    m_service.replyData("POST", kCounters, counters(2, Json::object()));
    RepaymentListPage *list = open();
    QTRY_COMPARE(list->grid()->itemCount(), 2);
    QStringList names;
    for (int item = 0; item < 2; ++item) {
        // The name and description are read through the accessibility interface, as a screen
        // reader gets them, not from the painted card.
        QAccessibleInterface *card = testsupport::cardAccessible(list->grid(), item);
        QVERIFY(card);
        QCOMPARE(card->role(), QAccessible::ListItem);
        names << card->text(QAccessible::Name);
        QVERIFY(card->text(QAccessible::Description).contains(QStringLiteral("约定还款时间：")));
    }
    QCOMPARE(names, (QStringList { QStringLiteral("张某 5000.0元"), QStringLiteral("张某 6200.0元") }));
}

void TestRepaymentListPage::tapOpensTheBill_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("withCase");
    QTest::addColumn<bool>("opens");
    QTest::newRow("to repay") << "0" << true << true;
    QTest::newRow("repaid") << "2" << true << true;
    // Status 5 also marks the row invalid through rows(), and its card must ignore the tap.
    QTest::newRow("abolished") << "5" << true << false;
    // The row carries a null caseId, so there is no bill to ask for although its status would
    // allow one.
    QTest::newRow("without a case") << "0" << false << false;
}

// Taps one card and checks whether the bill panel opens. For cards that must stay shut, the test
// first proves that the tap was handled, since an absent panel alone would also fit a tap still
// waiting for its timer.
void TestRepaymentListPage::tapOpensTheBill()
{
    QFETCH(QString, status);
    QFETCH(bool, withCase);
    QFETCH(bool, opens);
    m_service.replyData("POST", kList, rows(1, status.toStdString().c_str(), withCase ? Json("c1") : Json()));
    m_service.replyData("POST", kCounters, counters(1, Json::object()));
    m_service.replyData("GET", kBill, Json { { "repaymentStatus", "0" }, { "repaymentRecordList", Json::array() } });
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->grid()->itemCount(), 1);
    // The grid runs a card's tap when its splash timer fires.
    auto *splash = page->grid()->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(splash);
    // The spy is attached before the click so that the timeout cannot slip by unseen.
    QSignalSpy tapped(splash, &QTimer::timeout);
    const testsupport::RowPoint card = testsupport::cardPoint(page->grid(), 0);
    QVERIFY(testsupport::click(card.viewport, card.at));
    QTRY_COMPARE(tapped.count(), 1);
    if (opens) {
        RightWindow *panel = nullptr;
        // The assignment inside the macro is evaluated again on every retry, so panel holds the
        // overlay once it appears. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(m_window.get())));
        QVERIFY(panel->findChild<RepaymentNotePage *>());
        QTRY_COMPARE(m_service.countOf(kBill), 1);
        return;
    }
    // The tap has run and opened nothing.
    QVERIFY(!uitest::openOverlay<RightWindow>(m_window.get()));
    QCOMPARE(m_service.countOf(kBill), 0);
}

// Follows one page through a chain of list requests, whose running total identifies each step: 1
// on opening, 2 for the search, 3 for the next page, 4 for the chip, 5 for the reload and 6 for
// the pull-down. A new step that loads the list shifts all later counts.
void TestRepaymentListPage::searchChipAndPullDown()
{
    m_service.replyData("POST", kList, rows(20));
    m_service.replyData("POST", kCounters, counters(40, Json { { "0", 40 } }));
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->model()->list().size(), 20);
    // These read the newest list request at the time of the call, so they must be called after the
    // count check has shown that the expected request arrived.
    auto likeStr = [this] { return m_service.lastTo(kList).json()["searchExample"]["likeStr"]; };
    auto pageNumber = [this] { return m_service.lastTo(kList).json()["pageNumber"].get<int>(); };
    // A search, then its further pages carry the text.
    page->searchField()->setText(QStringLiteral("张"));
    // Waits for the controller to report the search's outcome, not just for the request to go out,
    // so that loading more starts after the search has finished.
    QSignalSpy searched(page->model()->refreshController(), &RefreshController::told);
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_VERIFY(!searched.isEmpty());
    QCOMPARE(m_service.countOf(kList), 2);
    QVERIFY(likeStr() == "张");
    // The fake service returns the same 20 rows for page 2. They are appended, so the list grows
    // from 20 to 40, the total the counters announced.
    page->listView()->requestLoadMore();
    QTRY_COMPARE(m_service.countOf(kList), 3);
    QCOMPARE(pageNumber(), 2);
    QVERIFY(likeStr() == "张");
    QTRY_COMPARE(page->model()->list().size(), 40);
    // A chip reloads without the text and leaves it in the field.
    QTRY_COMPARE(page->toolbar()->chips().size(), 2);
    QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    QTRY_COMPARE(m_service.countOf(kList), 4);
    QVERIFY(likeStr() == "");
    QVERIFY(m_service.lastTo(kList).json()["searchExample"]["process"] == "0");
    QCOMPARE(page->searchField()->text(), QStringLiteral("张"));
    QCOMPARE(page->toolbar()->selectedStatus(), std::optional(CaseRepaymentStatus::unRepay));
    // A reload (what a rebuild of the case tab runs) takes the field's text and the chip's state.
    testsupport::runTask(page->refresh(Reload::pull));
    QCOMPARE(m_service.countOf(kList), 5);
    QVERIFY(likeStr() == "张");
    QVERIFY(m_service.lastTo(kList).json()["searchExample"]["process"] == "0");
    // A pull-down empties the field.
    page->listView()->requestRefresh();
    QTRY_COMPARE(m_service.countOf(kList), 6);
    QVERIFY(likeStr() == "");
    QCOMPARE(page->searchField()->text(), QString());
}

// The likeStr and process columns hold JSON text to match dump(): the string 0 is written with its
// quotes, while null stands bare. This keeps a missing filter distinct from a filter with the text
// "null".
void TestRepaymentListPage::failedReloadOfAnotherQueryShowsTheErrorView_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("likeStr");
    QTest::addColumn<QString>("process");
    QTest::newRow("chip") << "chip"
                          << R"("")"
                          << R"("0")";
    QTest::newRow("search text") << "search"
                                 << R"("王")"
                                 << "null";
}

// After a good first load, the query is changed by chip or by search text and that reload fails.
// The old cards answer a different query, so they must give way to the error view.
void TestRepaymentListPage::failedReloadOfAnotherQueryShowsTheErrorView()
{
    QFETCH(QString, change);
    QFETCH(QString, likeStr);
    QFETCH(QString, process);
    m_service.replyData("POST", kList, rows(3));
    m_service.replyData("POST", kCounters, counters(120, Json { { "0", 100 }, { "2", 3 } }));
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->model()->list().size(), 3);
    QTRY_COMPARE(page->toolbar()->chips().size(), 3);
    // A chip can exist before it is laid out and shown; clicking it too early would miss.
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    // Replaces the good list reply only after the first load has succeeded, so the failure hits
    // the changed query alone.
    m_service.replyEnvelope("POST", kList, 500, QStringLiteral("服务繁忙"), nullptr);
    const int before = m_service.countOf(kList);
    if (change == u"chip") {
        // Index 0 is the chip of all states; index 1 is status "0", which the process column
        // expects.
        QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    } else {
        uitest::typeText(page->searchField(), QStringLiteral("王"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
    }
    QTRY_COMPARE(m_service.countOf(kList), before + 1);
    const Json example = m_service.lastTo(kList).json()["searchExample"];
    QCOMPARE(QString::fromStdString(example["likeStr"].dump()), likeStr);
    QCOMPARE(QString::fromStdString(example["process"].dump()), process);
    // The error view in place of the cards, and no toast telling it again.
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    QVERIFY(!page->listView()->listView()->isVisible());
    // Gives an already queued toast the chance to be shown before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
}

void TestRepaymentListPage::chipOrSearchKeepsTheCardsUntilTheAnswer_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("likeStr");
    QTest::newRow("chip") << "chip"
                          << R"("")";
    QTest::newRow("search text") << "search"
                                 << R"("王")";
}

// Same two changes of query, but the answer is withheld, which freezes the page in the waiting
// state so it can be examined without a race.
void TestRepaymentListPage::chipOrSearchKeepsTheCardsUntilTheAnswer()
{
    QFETCH(QString, change);
    QFETCH(QString, likeStr);
    m_service.replyData("POST", kList, rows(3));
    m_service.replyData("POST", kCounters, counters(120, Json { { "0", 100 }, { "2", 3 } }));
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->model()->list().size(), 3);
    QTRY_COMPARE(page->toolbar()->chips().size(), 3);
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    // The opening loads must be over before the reply is swapped and the count taken; a leftover
    // request could otherwise be mistaken for the one under test.
    QTRY_VERIFY(testsupport::loadsEnded());
    // A reply that never comes: the request is received and counted, yet the page stays waiting.
    CannedReply held;
    held.never = true;
    m_service.reply("POST", kList, held);
    const int before = m_service.countOf(kList);
    if (change == u"chip") {
        QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    } else {
        uitest::typeText(page->searchField(), QStringLiteral("王"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
    }
    QTRY_COMPARE(m_service.countOf(kList), before + 1);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kList).json()["searchExample"]["likeStr"].dump()), likeStr);
    // No busy view: the cards stay on show until the answer replaces them.
    QVERIFY(!page->model()->isBusy());
    QVERIFY(!page->listView()->stateView());
    QCOMPARE(page->grid()->itemCount(), 3);
}

// The records travel as JSON text, which bill() parses back. The shown column lists lines that
// must be among the cells, not the full set, and is spelled as cellTexts() joins them.
void TestRepaymentListPage::bill_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("records");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QStringList>("shown");
    const Json none = Json::array();
    const Json withCertificate = Json::array({ Json { { "repaymentAmount", 6000 }, { "repaymentDate", "2026-12-01" },
        { "certificateUrl", "f-settle" }, { "reviewStatus", "1" } } });
    const Json withoutCertificate = Json::array({ Json { { "repaymentAmount", 1200.5 },
        { "repaymentDate", "2026-11-20" }, { "certificateUrl", nullptr }, { "reviewStatus", nullptr } } });
    // bill() sends an instalmentCount of 6 for all rows, yet mode 1 must read as 1 instalment;
    // mode 2 shows the 6. The certificate line ends in a space because the file appears as a link,
    // not as the cell's text.
    QTest::newRow("repaid, settled") << "2"
                                     << "1" << QString::fromStdString(withCertificate.dump()) << false
                                     << QStringList { "还款方式 一次性还款/1期", "还款金额 ¥6000.0元",
                                            "收款（结清）证明 " };
    QTest::newRow("abolished, no records")
        << "5"
        << "2" << QString::fromStdString(none.dump()) << false << QStringList { "还款方式 分期还款/6期" };
    // An unsettled bill keeps its repay button, and a null certificateUrl reads 无 in place of a
    // link. The amount 1200.5 keeps its decimal.
    QTest::newRow("repaying, no certificate")
        << "1"
        << "2" << QString::fromStdString(withoutCertificate.dump()) << true
        << QStringList { "剩余未还金额 ¥3600.0", "还款金额 ¥1200.5元", "收款（结清）证明 无" };
    QTest::newRow("timed out") << "3"
                               << "1" << QString::fromStdString(none.dump()) << true
                               << QStringList { "起诉金额 ¥12800.0" };
}

// Builds the bill page directly, without the list, and compares its cells, record blocks,
// certificate link and repay button with the data row. Fields not in the row are fixed in the
// reply, such as the remaining 3600.
void TestRepaymentListPage::bill()
{
    QFETCH(QString, status);
    QFETCH(QString, mode);
    QFETCH(QString, records);
    QFETCH(bool, button);
    QFETCH(QStringList, shown);
    const Json recordList = Json::parse(records.toStdString());
    m_service.replyData("GET", kBill,
        Json { { "disposalAmount", 12800 }, { "agreedRepaymentAmount", 6000 },
            { "repaymentStatus", status.toStdString() }, { "repaymentAmount", 2400 }, { "remainingAmount", 3600 },
            { "repaymentMode", mode.toStdString() }, { "instalmentCount", 6 },
            { "agreedRepaymentDate", "2026-12-20 00:00:00" }, { "repaymentRecordList", recordList } });
    auto *page = new RepaymentNotePage(QStringLiteral("c1"), m_window.get());
    page->resize(500, 700);
    page->show();
    // The model receiving the bill and the widgets being built from it are waited for separately,
    // because the cells are read once below without retrying.
    QTRY_VERIFY(page->model()->repaymentBill());
    QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("bill")));
    const QStringList cells = cellTexts(page);
    for (const QString &line : shown)
        QVERIFY2(cells.contains(line), qPrintable(line + QStringLiteral(" in ") + cells.join(u'|')));
    // The reply carries 2026-12-20 00:00:00; the page drops the time of day.
    QVERIFY(cells.contains(QStringLiteral("约定还款时间 2026-12-20")));
    QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("record")).size(), qsizetype(recordList.size()));
    // The emptiness test must come first, as indexing a constant empty array is not allowed. A
    // null certificateUrl is not a string and so counts as no certificate.
    const bool certificate = !recordList.empty() && recordList[0]["certificateUrl"].is_string();
    auto *link = page->findChild<LinkText *>(QStringLiteral("certificate"));
    QCOMPARE(bool(link), certificate);
    if (link)
        QCOMPARE(link->text(), QStringLiteral("结清证明.pdf"));
    QCOMPARE(bool(page->repayButton()), button);
    if (button) {
        // Repaying is not offered on the desktop: the click leads to an overlay with a message
        // pointing to the phone, which cleanup() dismisses.
        QVERIFY(testsupport::click(page->repayButton()->findChild<QAbstractButton *>()));
        QTRY_VERIFY(LoadingOverlay::current());
        QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("此功能仅手机端支持，请到手机端操作。"));
    }
}

// The bill opened in a short window, by the keys or the mouse, opens at
// its head (还款单, 起诉金额, 剩余未还金额 in sight): the keys go to the first
// control in sight there, 还款, wholly in view, not to a record's
// 结清证明.pdf low on the page, which would scroll the head away.
void TestRepaymentListPage::billOpensWithTheKeysInSight_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("Enter") << true;
    QTest::newRow("click") << false;
}

// Opens the bill from the list by Enter or by a click and expects the same focus either way. It
// then checks that the head of the bill is in view, and that stepping back by keyboard scrolls to
// a link lower down.
void TestRepaymentListPage::billOpensWithTheKeysInSight()
{
    QFETCH(bool, byKeys);
    KeyboardFocus::install();
    // The height is reduced from 700 to 640 before the page opens, since open() copies the
    // window's size.
    m_window->resize(1024, 640);
    m_service.replyData("POST", kList, rows(1));
    m_service.replyData("POST", kCounters, counters(1, Json::object()));
    // The same record is used twice, giving two certificate links that could wrongly attract the
    // focus. Status "0" in the bill provides the repay button that should get it.
    const Json record { { "repaymentAmount", 1200 }, { "repaymentDate", "2026-12-01" },
        { "certificateUrl", "f-settle" }, { "reviewStatus", "1" } };
    m_service.replyData("GET", kBill,
        Json { { "disposalAmount", 12800 }, { "agreedRepaymentAmount", 6000 }, { "repaymentStatus", "0" },
            { "repaymentAmount", 2400 }, { "remainingAmount", 3600 }, { "repaymentMode", "1" },
            { "instalmentCount", 6 }, { "agreedRepaymentDate", "2026-12-20 00:00:00" },
            { "repaymentRecordList", Json::array({ record, record }) } });
    RepaymentListPage *page = open();
    QTRY_COMPARE(page->grid()->itemCount(), 1);
    QListView *list = page->grid()->listView();
    if (byKeys) {
        QVERIFY(testsupport::tabTo(list));
        QVERIFY(testsupport::key(list, Qt::Key_Return));
    } else {
        const testsupport::RowPoint card = testsupport::cardPoint(page->grid(), 0);
        QVERIFY(testsupport::click(card.viewport, card.at));
    }
    RepaymentNotePage *note = nullptr;
    QTRY_VERIFY((note = m_window->findChild<RepaymentNotePage *>()));
    QTRY_VERIFY(note->findChild<LinkText *>(QStringLiteral("certificate")));
    // Focus and scroll position are judged after loading has ended, when the records that make the
    // page long are in place.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(note->repayButton());
    QWidget *repay = note->repayButton()->findChild<QAbstractButton *>();
    QTRY_COMPARE(QApplication::focusWidget(), repay);
    QVERIFY(testsupport::settle(repay));
    auto *scroll = note->findChild<QScrollArea *>();
    QVERIFY(scroll);
    // Wholly in sight: within the window, and within the box it stands in.
    const auto inSight = [scroll](const QWidget *widget) {
        // Mapped to the window first, because a widget can fit its scroll viewport while that
        // viewport itself reaches past the window. Widgets outside the scroll area, which may
        // include a fixed button, need just this first test.
        const QRect area(widget->mapTo(widget->window(), QPoint()), widget->size());
        if (!widget->window()->rect().contains(area))
            return false;
        if (!scroll->isAncestorOf(widget))
            return true;
        // In viewport coordinates a widget scrolled above the top has a negative y, so contains()
        // rejects it, as it does one that is partly cut off.
        return scroll->viewport()->rect().contains(QRect(widget->mapTo(scroll->viewport(), QPoint()), widget->size()));
    };
    QVERIFY(inSight(repay));
    // Being inside the visible area does not rule out another widget covering the button, so that
    // is checked as well. The point is an output of the helper and is not used further.
    QPoint centre;
    QVERIFY(testsupport::liesOnTop(repay, centre));
    for (const TextCell *cell : note->findChildren<TextCell *>()) {
        const QString title = cell->titleLabel()->text();
        if (title == u"还款单" || title == u"起诉金额" || title == u"剩余未还金额")
            QVERIFY2(inSight(cell), qPrintable(title));
    }
    // The record's link is one Shift+Tab away, brought into sight then.
    auto *link = note->findChildren<LinkText *>(QStringLiteral("certificate")).last();
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(link));
    // Scrolling the focused link into view may take a moment, so its position is checked after it
    // has settled.
    QVERIFY(testsupport::settle(link));
    QVERIFY(inSight(link));
}

} // namespace tst_repayment_list_page

// The test class with Q_OBJECT is defined in this source file, so the generated .moc has to be
// included below, after the full class definition.
CHENGXI_TEST(tst_repayment_list_page::TestRepaymentListPage);
#include "tst_repayment_list_page.moc"
