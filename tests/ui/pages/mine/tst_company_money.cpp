/*
 * Drives the payables, payment history, repayment and ranking pages in windows against a fake HTTP
 * service. A page test typically sets canned replies by method and path, shows the page, polls
 * until its asynchronous load has landed, then clicks, types, drags or turns the wheel. It then
 * checks what the model holds, what the rows say and which requests the service recorded. The
 * service, session and optional navigator are fixture members, renewed around each test, so
 * replies must be set before the action that asks for them. Tests that follow a route use a
 * recording navigator; the others use the session's root. A few static label and layout functions
 * are checked from data tables without a window.
 */
#include "mine_test_support.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include "model/entity/case_litigation_status.h"
#include "support/row_input.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/pages/mine/company/company_bill_detail_court_page.h"
#include "ui/pages/mine/company/company_payable_log_page.h"
#include "ui/pages/mine/company/company_payable_page.h"
#include "ui/pages/mine/company/company_repayment_detail_page.h"
#include "ui/pages/mine/company/view_model/company_payable_log_model.h"
#include "ui/pages/mine/company/view_model/company_repayment_detail_model.h"
#include "ui/pages/mine/company/view_model/payable_model.h"
#include "ui/pages/mine/company/widget/payable_bill_item.h"
#include "ui/pages/mine/organ_bill_page.h"
#include "ui/pages/mine/view_model/organ_bill_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/money_tabs.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

namespace tst_company_money {

using namespace minetest;
using testsupport::runTask;

namespace {

// Each path is used both to set a reply and to count or read back the requests, so the two cannot
// drift apart.
const QString kPayablesPath = QStringLiteral("/order-service/withdrawalApply/findByPayerCoId");
const QString kPaymentPath = QStringLiteral("/order-service/withdrawalApply/payment");
const QString kLogPath = QStringLiteral("/order-service/withdrawalApply/getByStatusAndPayerCoId");
const QString kStatisticsPath = QStringLiteral("/order-service/repaymentInfo/incomeExpensesStatistics");
const QString kRepaymentPath = QStringLiteral("/order-service/repaymentInfo/getByDebtorName");
const QString kRankPath = QStringLiteral("/order-service/withdrawalApply/getCompanyBill");
const QString kMyOrganisationsPath = QStringLiteral("/user-service/employeeAppI/getNormalEmployeeCompanyList");

// The case id is derived from the line's id, so line("l2", ...) belongs to case "case-l2", which
// the detail test expects as the route argument. The fixed 1234.5 must come out on a card as
// 1,234.50元.
Json line(const std::string &id, const char *costCode, Json annexes = Json::array())
{
    return Json { { "id", id }, { "caseId", "case-" + id }, { "debtorName", "张某" }, { "billType", "1" },
        { "subBillType", "2" }, { "costCode", costCode }, { "payableAmount", 1234.5 }, { "areaIdAndName", annexes } };
}

// The type goes into billType, "1" for the court list and "2" for the agent list in these tests.
// With the default empty bill list a court card has no detail to open, so a test that follows a
// card must pass at least one line.
Json payable(const std::string &id, const char *type, Json lines = Json::array())
{
    return Json { { "id", id }, { "applierName", "林澄" }, { "applyAmount", 100.0 }, { "applyTime", "2026-12-01" },
        { "bankCardNo", "6222021202001231234" }, { "bankName", "招商银行" }, { "payerCoName", "澄溪" },
        { "status", "0" }, { "billType", type }, { "billList", std::move(lines) } };
}

// Ids run on from first, so page(0, 20) followed by page(20, 3) gives p0 to p22 with no duplicate.
// The reply carries no total, and the tests expect totalCount() to equal the rows held.
Json page(int first, int count, const char *type = "1")
{
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i)
        rows.push_back(payable("p" + std::to_string(i), type));
    return Json { { "content", rows } };
}

// One route as the navigator was asked for it, before its page is built.
struct Pushed
{
    QString name;
    QVariant arguments;
};

// A root navigator that records what is pushed on it.
std::unique_ptr<Navigator> recordingNavigator(QList<Pushed> *pushed)
{
    // The callback keeps the caller's pointer, so the list must outlive the last push on this
    // navigator. The route still goes through AppRouter, so the page that opens is the real one
    // and can be clicked further.
    auto navigator = std::make_unique<Navigator>(
        [pushed](const RouteSettings &settings) {
            pushed->append(Pushed { settings.name, settings.arguments });
            return AppRouter::generateRoute(settings);
        },
        QStringLiteral("unknown"));
    // Toasts and the loading overlay find their window through static hosts, so all three must
    // point at this navigator before a page is shown on it. The caller keeps the returned pointer
    // for as long as pages use them.
    Navigator::setRoot(navigator.get());
    MyToast::setHost(navigator.get());
    LoadingOverlay::setHost(navigator.get());
    navigator->resize(1000, 700);
    navigator->show();
    // The result is dropped on purpose: a timeout here does not fail the helper, and the test goes
    // on to its own checks.
    static_cast<void>(QTest::qWaitForWindowExposed(navigator.get()));
    return navigator;
}

// Clicks through the window on a payable card's tick, or elsewhere on the card.
[[nodiscard]] bool clickCard(PayableListPage *tab, int row, bool onTick)
{
    // The tick's place is computed from the row's current rectangle, so the list must have come to
    // rest first. A false result fails the caller's QVERIFY instead of clicking on a stale spot.
    if (!testsupport::settle(tab->list()))
        return false;
    // Left empty when the tick is not wanted, so that rowPoint picks the place on the card itself.
    std::optional<QPoint> at;
    if (onTick)
        at = PayableBillItem::tickRect(tab->list()->rowRect(row)).center();
    const testsupport::RowPoint point = testsupport::rowPoint(tab->list(), row, at);
    return testsupport::click(point.viewport, point.at);
}

// Clicks through the window on the header of an organisation's block.
[[nodiscard]] bool clickHeader(OrganBillPage *page, int organisation)
{
    // The header's row depends on which blocks above it are open, so it is looked up for each
    // click. With six member rows open in the first block, the second header is row 7; with that
    // block closed it is row 1.
    const testsupport::RowPoint point = testsupport::rowPoint(page->list(), page->headerRow(organisation));
    return testsupport::click(point.viewport, point.at);
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data fills a table. init() and cleanup() run around each of those rows, so a test can count
// requests from zero.
class TestCompanyMoney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // Without a transition a pushed or popped page is in place at once, and clicks do not meet
        // a page that is still moving.
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        // The request counts are compared with exact numbers, so nothing may be left over from the
        // test before.
        m_service.reset();
        m_session.open();
    }
    void cleanup()
    {
        // Qt Test calls this after a failed check too, when the body has stopped halfway and an
        // overlay may still be up. The overlay goes first, while the navigator that hosts it still
        // exists.
        LoadingOverlay::dismiss();
        // Set just by the tests that call recordingNavigator(); for the others the pointer is null
        // and the session's root is used.
        if (m_navigator)
            signintest::closeNavigator(m_navigator);
        m_session.close();
    }

    // Ticking cards one by one must light the select-all box when the ticked count reaches the
    // total: two of three leave it off, the third turns it on. The ids are kept in the order of
    // the ticks, not of the rows, hence p2, p0, p1.
    void singleTicksLightTheBoxAtTheHeldCount()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 3));
        auto *tab = new PayableCourtPage(root);
        tab->resize(600, 700);
        tab->show();
        // The load is started by the page and answered later, so the list is polled until it is
        // filled.
        QTRY_COMPARE(tab->model()->list().size(), 3);
        QCOMPARE(tab->model()->totalCount(), 3);
        for (int row : { 2, 0 })
            QVERIFY(clickCard(tab, row, true));
        QVERIFY(!tab->allCheck()->isChecked());
        QVERIFY(clickCard(tab, 1, true));
        QVERIFY(tab->allCheck()->isChecked());
        QCOMPARE(tab->model()->checkIds(), (QStringList { "p2", "p0", "p1" }));
        // After a pull-down the count starts over.
        m_service.replyData("POST", kPayablesPath, page(0, 2));
        // runTask returns when the refresh has finished, so the checks need no polling. Two rows
        // replace the three, and the three old ticks must be gone: two fresh ticks are then the
        // whole count.
        runTask(tab->model()->refresh());
        QVERIFY(!tab->allCheck()->isChecked());
        QVERIFY(tab->model()->checkIds().isEmpty());
        QVERIFY(clickCard(tab, 0, true));
        QVERIFY(clickCard(tab, 1, true));
        QVERIFY(tab->allCheck()->isChecked());
    }

    // The box has to follow a single untick after select-all, 20 down to 19, and the tick that
    // restores it. A further page then changes the total without touching the box.
    void untickingAfterSelectAllAndAFurtherPageArrivingUnticked()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 20));
        auto *tab = new PayableCourtPage(root);
        tab->resize(600, 700);
        tab->show();
        QTRY_COMPARE(tab->model()->list().size(), 20);
        tab->allCheck()->click();
        QCOMPARE(tab->model()->checkIds().size(), 20);
        QVERIFY(clickCard(tab, 5, true));
        QVERIFY(!tab->allCheck()->isChecked());
        QCOMPARE(tab->model()->checkIds().size(), 19);
        QVERIFY(!tab->model()->checkIds().contains(QStringLiteral("p5")));
        QVERIFY(clickCard(tab, 5, true));
        QVERIFY(tab->allCheck()->isChecked());
        // Three more rows make 23 while 20 are ticked. The new ones arrive unticked even though
        // the box is lit.
        m_service.replyData("POST", kPayablesPath, page(20, 3));
        runTask(tab->model()->loadMore());
        QCOMPARE(tab->model()->list().size(), 23);
        QCOMPARE(tab->model()->totalCount(), 23);
        QVERIFY(!tab->model()->list().at(21).isChecked);
        // Left as it was until the next tick.
        QVERIFY(tab->allCheck()->isChecked());
        // This tick makes the count be compared again: 21 of 23, so the box goes out.
        QVERIFY(clickCard(tab, 21, true));
        QVERIFY(!tab->allCheck()->isChecked());
    }

    void paidWithNothingTickedSendsNothing()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 2));
        auto *tab = new PayableCourtPage(root);
        tab->show();
        QTRY_COMPARE(tab->model()->list().size(), 2);
        tab->paidButton()->click();
        // Nothing visible happens on this path, so the test waits for pending loads to end before
        // it counts. Counting at once would pass even if a request were on its way.
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(kPaymentPath), 0);
        QVERIFY(!LoadingOverlay::current());
    }

    void paidSendsTheIdsInTickOrderOnceAndReloads()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 3));
        // The delay keeps the payment unanswered while the second click arrives. With an instant
        // reply the two clicks might be handled as two separate payments and the test would prove
        // nothing.
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(nullptr);
        slow.delayMs = 100;
        m_service.reply("POST", kPaymentPath, slow);
        auto *tab = new PayableCourtPage(root);
        tab->show();
        QTRY_COMPARE(tab->model()->list().size(), 3);
        QVERIFY(clickCard(tab, 2, true));
        QVERIFY(clickCard(tab, 0, true));
        tab->paidButton()->click();
        tab->paidButton()->click();
        // The second payables request is the reload after a successful payment, the first being
        // the page's own load. Waiting for it means the payment is over, so the count of one
        // checked next covers both clicks.
        QTRY_COMPARE(m_service.countOf(kPayablesPath), 2);
        QCOMPARE(m_service.countOf(kPaymentPath), 1);
        // The body is a bare array of ids in tick order, p2 before p0, although p0 stands higher
        // in the list.
        QCOMPARE(
            QString::fromStdString(m_service.lastTo(kPaymentPath).json().dump()), QStringLiteral(R"(["p2","p0"])"));
        QTRY_COMPARE(signintest::overlayText(), QStringLiteral("确认成功"));
        QTRY_VERIFY(tab->model()->checkIds().isEmpty());
        // The whole body is compared as text, so an added or missing field fails as well. The
        // reload asks for page 1 again, with the bill type of the court list.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kPayablesPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"billType":"1"}})"));
    }

    // A refused payment must leave the user able to try again: the tick stays both in checkIds()
    // and on the row, and the list is not reloaded. The toast looked for is the page's own 确认失败,
    // not the message inside the envelope.
    void failedPaymentKeepsEverything()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 2));
        m_service.replyEnvelope("POST", kPaymentPath, 500, QStringLiteral("余额不足"), nullptr);
        auto *tab = new PayableCourtPage(root);
        tab->show();
        QTRY_COMPARE(tab->model()->list().size(), 2);
        QVERIFY(clickCard(tab, 1, true));
        // submit() is run directly instead of through the button, so the whole task has ended when
        // the checks begin.
        runTask(tab->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("确认失败")));
        QCOMPARE(tab->model()->checkIds(), QStringList { "p1" });
        QVERIFY(tab->model()->list().at(1).isChecked);
        QCOMPARE(m_service.countOf(kPayablesPath), 1);
    }

    // The wheel at the top of the list: two quick notches, or a long turn
    // that scrolled up to the top, only scroll; a long turn that began at
    // the top reloads once the wheel rests.
    void wheelAtTheTopReloadsOnlyWhenMeant_data()
    {
        // The scroll bar's value before the wheel turns, 0 being the top of the list.
        QTest::addColumn<int>("scrolledBy");
        QTest::addColumn<int>("notches");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("two quick notches at the top") << 0 << 2 << false;
        // Twelve notches cover the 100 units with turn to spare, so the wheel goes on turning at
        // the top. It must not reload even so, although the eight notches of the next row do,
        // because this turn began lower down.
        QTest::newRow("a long turn that scrolled up to the top") << 100 << 12 << false;
        QTest::newRow("a long turn at the top") << 0 << 8 << true;
    }
    void wheelAtTheTopReloadsOnlyWhenMeant()
    {
        QFETCH(int, scrolledBy);
        QFETCH(int, notches);
        QFETCH(bool, reloads);
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPayablesPath, page(0, 20));
        auto *tab = new PayableCourtPage(root);
        tab->resize(600, 700);
        tab->show();
        QTRY_COMPARE(tab->model()->list().size(), 20);
        // The two ticks serve as a second witness beside the request count: a reload clears them,
        // mere scrolling leaves them in the same order.
        QVERIFY(clickCard(tab, 1, true));
        QVERIFY(clickCard(tab, 0, true));
        QCOMPARE(tab->model()->checkIds(), (QStringList { "p1", "p0" }));
        QScrollBar *bar = tab->list()->listView()->verticalScrollBar();
        bar->setValue(scrolledBy);
        // A scroll bar clamps a value beyond its range, so this makes sure the list is long enough
        // for the starting point to be the one in the table.
        QCOMPARE(bar->value(), scrolledBy);
        QVERIFY(testsupport::wheel(tab->list()->listView()->viewport(), notches));
        QCOMPARE(bar->value(), 0);
        if (reloads) {
            QTRY_COMPARE(m_service.countOf(kPayablesPath), 2);
            QTRY_VERIFY(tab->model()->checkIds().isEmpty());
        } else {
            // The header has to come to rest before the count is read; a reload decided late would
            // otherwise be missed.
            QTRY_COMPARE(tab->list()->headerState(), RefreshListView::HeaderState::idle);
            QVERIFY(!tab->list()->isRefreshing());
            QCOMPARE(m_service.countOf(kPayablesPath), 1);
            QCOMPARE(tab->model()->checkIds(), (QStringList { "p1", "p0" }));
        }
        QTRY_COMPARE(tab->list()->headerView()->height(), 0);
    }

    // A court card opens its detail if it has bill lines; an agent card answers neither to its
    // tick nor to the rest of the card.
    void agentCardsAreInertAndACourtCardOpensItsDetail()
    {
        QList<Pushed> pushed;
        m_navigator = recordingNavigator(&pushed);
        m_service.replyData("POST", kPayablesPath,
            Json { { "content",
                Json::array({ payable("c1", "1", Json::array({ line("l1", "412") })), payable("c2", "1") }) } });
        // The push is not awaited; the test picks up the page by polling currentPage() until the
        // cast succeeds.
        startDetached(m_navigator->pushNamed(QStringLiteral("companyPayable")));
        CompanyPayablePage *payables = nullptr;
        QTRY_VERIFY((payables = qobject_cast<CompanyPayablePage *>(m_navigator->currentPage())) != nullptr);
        // The tabs are reached by index: 0 is the court list and 1 the agent list, and the static
        // casts rely on both being a PayableListPage.
        auto *court = static_cast<PayableListPage *>(payables->tabs()->page(0));
        QTRY_COMPARE(court->model()->list().size(), 2);
        QVERIFY(PayableBillItem::opensDetail(court->model()->list().at(0), false));
        QVERIFY(!PayableBillItem::opensDetail(court->model()->list().at(1), false));
        // The list already holds the push of the payables page itself, so it is emptied before
        // pushes are counted.
        pushed.clear();
        // The card without lines is clicked first, so the single push counted afterwards belongs
        // to the card with lines.
        QVERIFY(clickCard(court, 1, false));
        QCOMPARE(pushed.size(), 0);
        QVERIFY(clickCard(court, 0, false));
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().name, QStringLiteral("companyBillDetailCourt"));
        QCOMPARE(pushed.first().arguments.value<WithdrawalBillInfo>().id, QStringLiteral("c1"));
        QTRY_VERIFY(qobject_cast<CompanyBillDetailCourtPage *>(m_navigator->currentPage()));
        m_navigator->pop();

        // Both tabs ask the same path, so the reply is changed before the agent tab is opened; it
        // would otherwise be given the two court cards.
        m_service.replyData("POST", kPayablesPath,
            Json { { "content", Json::array({ payable("a1", "2", Json::array({ line("l2", "412") })) }) } });
        payables->tabs()->setCurrentIndex(1);
        auto *agent = static_cast<PayableListPage *>(payables->tabs()->page(1));
        QTRY_COMPARE(agent->model()->list().size(), 1);
        QVERIFY(!agent->bottomBar());
        pushed.clear();
        // This record has a bill line just as c1 had, so it is not a lack of lines that keeps the
        // card from opening.
        QVERIFY(clickCard(agent, 0, true));
        QVERIFY(clickCard(agent, 0, false));
        QCOMPARE(pushed.size(), 0);
        QVERIFY(!agent->model()->list().at(0).isChecked);
        QVERIFY(PayableBillItem::text(agent->model()->list().at(0), true).startsWith(QStringLiteral("代理费账单")));
    }

    void billDetailLabelsAndTaps()
    {
        QList<Pushed> pushed;
        m_navigator = recordingNavigator(&pushed);
        const Json annex { { "id", "an1" }, { "billId", "l1" }, { "fileId", "f-1" }, { "fileName", "凭证" },
            { "fileSuffix", "png" }, { "fileUrl", "" }, { "fileSize", 10 } };
        // The two lines differ where the cards should: l1 has an annex and an empty cost code, l2
        // has no annex and the code 999. Both codes are expected to read 公告费.
        const Json record
            = payable("c1", "1", Json::array({ line("l1", "", Json::array({ annex })), line("l2", "999") }));
        startDetached(m_navigator->pushNamed(
            QStringLiteral("companyBillDetailCourt"), QVariant::fromValue(WithdrawalBillInfo::fromJson(record))));
        CompanyBillDetailCourtPage *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<CompanyBillDetailCourtPage *>(m_navigator->currentPage())) != nullptr);
        const QList<QWidget *> cards = detail->cards();
        QCOMPARE(cards.size(), 2);
        // The lines carry no litigation status, and pending is what each card is expected to show.
        // The text is pinned as well, so the comparison below does not merely check the function
        // against itself.
        const QString pending = getLitigationStatusDescription(LitigationStatus::pending);
        QCOMPARE(pending, QStringLiteral("已接单"));
        for (QWidget *card : cards) {
            // Each field is a named widget with its text in a child label called "value". The
            // object names are therefore part of what the test relies on.
            QCOMPARE(card->findChild<QWidget *>(QStringLiteral("caseStatus"))
                         ->findChild<QLabel *>(QStringLiteral("value"))
                         ->text(),
                pending);
            QCOMPARE(card->findChild<QWidget *>(QStringLiteral("costType"))
                         ->findChild<QLabel *>(QStringLiteral("value"))
                         ->text(),
                QStringLiteral("公告费"));
            QCOMPARE(card->findChild<QWidget *>(QStringLiteral("amount"))
                         ->findChild<QLabel *>(QStringLiteral("value"))
                         ->text(),
                QStringLiteral("1,234.50元"));
        }
        QVERIFY(cards.at(0)->findChild<QLabel *>(QStringLiteral("annexLabel")));
        QCOMPARE(cards.at(0)->findChildren<QWidget *>(QStringLiteral("thumbnail")).size(), 1);
        QVERIFY(!cards.at(1)->findChild<QLabel *>(QStringLiteral("annexLabel")));
        // The thumbnail takes its own click: the picture, not the case.
        pushed.clear();
        QVERIFY(testsupport::click(cards.at(0)->findChild<QWidget *>(QStringLiteral("thumbnail"))));
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.at(0).name, QStringLiteral("bigImagePreview"));
        // The preview lies over the detail page, so it is popped and the detail page awaited
        // before the next click.
        m_navigator->pop();
        QTRY_VERIFY(qobject_cast<CompanyBillDetailCourtPage *>(m_navigator->currentPage()));
        // The click lands on a field inside the card, not on the card's own surface, and must
        // still open the case. The pushes were not cleared, so this one is the second.
        QVERIFY(testsupport::click(cards.at(1)->findChild<QWidget *>(QStringLiteral("caseStatus"))));
        QTRY_COMPARE(pushed.size(), 2);
        QCOMPARE(pushed.at(1).name, QStringLiteral("litigationCaseDetail"));
        QCOMPARE(pushed.at(1).arguments.toString(), QStringLiteral("case-l2"));
    }

    // The sum and the list come from two requests, and a failure of the first must not hide the
    // second. The sum then stays at 0, with no error view and no toast.
    void historyWithAFailingSumShowsTheListUnderZero()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyEnvelope("GET", kStatisticsPath, 500, QStringLiteral("统计失败"), nullptr);
        m_service.replyData(
            "POST", kLogPath, Json { { "content", Json::array({ payable("h1", "1"), payable("h2", "2") }) } });
        auto *log = new CompanyPayableLogPage(root);
        log->resize(600, 700);
        log->show();
        // Two bills give three rows, so one row of the list is not a bill.
        QTRY_COMPARE(log->list()->rowCount(), 3);
        QCOMPARE(log->model()->payAmount(), 0.0);
        QVERIFY(!log->list()->stateView());
        QCOMPARE(signintest::toasts(root), QStringList());
        m_service.replyData("GET", kStatisticsPath, Json { { "settle", 88.5 } });
        m_service.replyData("POST", kLogPath, Json { { "content", Json::array() } });
        // Now the other way round: the sum arrives and the list is empty, which brings up the
        // empty view while payAmount() still takes the 88.5.
        runTask(log->model()->refresh());
        QCOMPARE(log->model()->payAmount(), 88.5);
        QVERIFY(qobject_cast<ViewStateEmptyWidget *>(log->list()->stateView()));
    }

    void repaymentsSendANullCreditorAndTellNoResultFromEmpty()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kRepaymentPath, Json { { "content", Json::array() } });
        auto *page = new CompanyRepaymentDetailPage(root);
        page->resize(600, 700);
        page->show();
        // The request must have arrived before its body can be read back.
        QTRY_COMPARE(m_service.countOf(kRepaymentPath), 1);
        // Both search fields are always in this first request: the creditor as an explicit null
        // and the name as an empty string, not left out.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kRepaymentPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"creditorId":null,"debtorName":""}})"));
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(page->list()->stateView()));
        // The service answers with the same empty list as before; the name searched for is what
        // turns the empty view into the no-result view. Clearing the name turns it back.
        page->search(QStringLiteral("王"));
        QTRY_COMPARE(m_service.countOf(kRepaymentPath), 2);
        QTRY_VERIFY(qobject_cast<ViewStateNoSearchWidget *>(page->list()->stateView()));
        page->search(QString());
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(page->list()->stateView()));
    }

    // The strip is the list's first row, a real field: typing and Enter search
    // by the name typed; the cards after it read as their debtor and state,
    // and a further page comes in after them with no reload of the list.
    void repaymentsListTheStripThenTheCards()
    {
        // Read as under a screen reader, which the list keeps up to date.
        testsupport::AccessibilityEvents reader;
        Navigator *root = m_session.showRoot();
        // The first entry gets status "1" and reads 还款中, the rest get "0" and read 未还款. Names end
        // in their index, so a card's text tells which reply it came from and its place in it.
        const auto repayments = [](int count, const std::string &debtor) {
            Json content = Json::array();
            for (int i = 0; i < count; ++i)
                content.push_back(Json { { "debtorName", debtor + std::to_string(i) }, { "creditorName", "澄溪律所" },
                    { "repaymentStatus", i == 0 ? "1" : "0" }, { "disposalAmount", 1000 },
                    { "agreedRepaymentAmount", 800 }, { "repaymentAmount", 200.5 } });
            return Json { { "content", content } };
        };
        m_service.replyData("POST", kRepaymentPath, repayments(20, "王"));
        auto *page = new CompanyRepaymentDetailPage(root);
        page->resize(600, 700);
        page->show();
        // Twenty cards and the strip make 21 rows, so in the accessible table child(0) is the
        // strip and child(n) is card n - 1.
        QTRY_COMPARE(page->list()->rowCount(), 21);
        QListView *view = page->list()->listView();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("债务人姓名"));
        QCOMPARE(table->child(1)->text(QAccessible::Name), QStringLiteral("债务人：王0 澄溪律所 还款中"));
        QCOMPARE(table->child(2)->text(QAccessible::Name), QStringLiteral("债务人：王1 澄溪律所 未还款"));
        QCOMPARE(table->child(1)->text(QAccessible::Description),
            QStringLiteral("起诉金额 1,000.00元 约定还款金额 800.00元 已还金额 200.50元"));

        // The spy is attached after the first load, so just the further page is watched. Its two
        // rows take the list from 21 to 23, and child(21) is the first of them.
        QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
        m_service.replyData("POST", kRepaymentPath, repayments(2, "李"));
        page->list()->requestLoadMore();
        QTRY_COMPARE(page->list()->rowCount(), 23);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(table->child(21)->text(QAccessible::Name), QStringLiteral("债务人：李0 澄溪律所 还款中"));

        QVERIFY(testsupport::settle(view));
        view->scrollToTop();
        // A QPointer turns null when its widget is destroyed. That lets the check after the search
        // tell a kept field from one that was rebuilt.
        QPointer<QLineEdit> field = view->indexWidget(view->model()->index(0, 0))->findChild<QLineEdit *>();
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), QStringLiteral("债务人姓名"));
        QVERIFY(testsupport::click(field));
        m_service.replyData("POST", kRepaymentPath, repayments(1, "Zhao"));
        QTest::keyClicks(field, QStringLiteral("Zhao"));
        // The click and the typing may have moved the focus; clearing here leaves just the events
        // that follow the Enter key.
        reader.clear();
        QVERIFY(testsupport::key(field, Qt::Key_Return));
        // The strip and the one repayment found.
        QTRY_COMPARE(page->list()->rowCount(), 2);
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(m_service.lastTo(kRepaymentPath).json()["searchExample"]["debtorName"] == "Zhao");
        QCOMPARE(table->child(1)->text(QAccessible::Name), QStringLiteral("债务人：Zhao0 澄溪律所 还款中"));
        // The strip stays through the new rows: the same field, the name as
        // typed and the keys in it, with no move told to a reader.
        QVERIFY(field);
        QCOMPARE(view->indexWidget(view->model()->index(0, 0))->findChild<QLineEdit *>(), field.data());
        QCOMPARE(field->text(), QStringLiteral("Zhao"));
        QCOMPARE(QApplication::focusWidget(), field.data());
        QCOMPARE(reader.told(QAccessible::Focus).size(), 0);
    }

    void repaymentStatusLabels_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("colour");
        // Qt Test turns these narrow literals into QString values, read as UTF-8, to suit the
        // column type. The colours include the alpha byte, since rgba() is compared whole.
        QTest::newRow("0") << "0"
                           << "未还款" << 0xFF999999u;
        QTest::newRow("1") << "1"
                           << "还款中" << 0xFFFA8C16u;
        QTest::newRow("2") << "2"
                           << "已结清" << 0xFF5DDBD3u;
        // An empty status reads as settled, with the same label and colour as "2".
        QTest::newRow("empty") << ""
                               << "已结清" << 0xFF5DDBD3u;
    }
    void repaymentStatusLabels()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(quint32, colour);
        QCOMPARE(CompanyRepaymentDetailPage::statusLabel(status), label);
        QCOMPARE(CompanyRepaymentDetailPage::statusColor(status).rgba(), colour);
    }

    // Places up to 3 have a picture and no text; from 4 on the number is written with at least two
    // digits, 04 and 09 but plain 10 and 12. The rows sit on both sides of each change.
    void rankingMarksByPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "assets/images/icon_ranking_1.svg"
                           << "";
        QTest::newRow("3") << 3 << "assets/images/icon_ranking_3.svg"
                           << "";
        QTest::newRow("4") << 4 << ""
                           << "04";
        QTest::newRow("9") << 9 << ""
                           << "09";
        QTest::newRow("10") << 10 << ""
                            << "10";
        QTest::newRow("12") << 12 << ""
                            << "12";
    }
    void rankingMarksByPosition()
    {
        QFETCH(int, position);
        QFETCH(QString, icon);
        QFETCH(QString, text);
        QCOMPARE(OrganBillPage::rankText(position), text);
        if (!icon.isEmpty()) {
            QCOMPARE(OrganBillPage::rankIcon(position), icon);
            // The icon is also looked up among the compiled-in resources, so a correct path whose
            // picture was not packed fails here.
            QVERIFY(QFile::exists(QStringLiteral(":/") + icon));
        }
    }

    // The expected values agree with one column for each full 340 pixels and at least one in any
    // case: 1020 gives 3, 700 gives 2, 339 and 0 give 1.
    void rankingColumnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("700") << 700 << 2;
        QTest::newRow("339") << 339 << 1;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1020") << 1020 << 3;
    }
    void rankingColumnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(OrganBillPage::columnsFor(width), columns);
    }

    void rankingOpensTheFirstBlockAndNumbersEach()
    {
        Navigator *root = m_session.showRoot();
        // Twelve members in two columns fill six rows. The amounts are sent as strings and must
        // still be formatted as numbers, while the member of the second block has no amount and
        // reads 0.00元.
        Json members = Json::array();
        for (int i = 0; i < 12; ++i)
            members.push_back(Json { { "employeeName", "成员" + std::to_string(i + 1) }, { "totalAmount", "1234.5" } });
        m_service.replyData("GET", kRankPath,
            Json::array({ Json { { "companyName", "甲所" }, { "list", members } },
                Json {
                    { "companyName", "乙所" }, { "list", Json::array({ Json { { "employeeName", "无额" } } }) } } }));
        auto *page = new OrganBillPage(root);
        page->resize(732, 700);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 2);
        QVERIFY(page->model()->list().at(0).isExpanded);
        QVERIFY(!page->model()->list().at(1).isExpanded);
        QCOMPARE(page->columns(), 2);
        // The open first block counts its header and six member rows; the closed second one just
        // its header, eight in all.
        QCOMPARE(page->rowCount(), 1 + 6 + 1);
        QCOMPARE(page->rowText(1), QStringLiteral("第1名 成员1 1,234.50元；第2名 成员2 1,234.50元"));
        // A block opened or closed brings or takes its rows (Qt's row signals),
        // the others stay as they are.
        QAbstractItemModel *rows = page->list()->listView()->model();
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        // The second block has one member, so opening it adds one row. Its numbering starts again
        // at 第1名.
        QVERIFY(clickHeader(page, 1));
        QCOMPARE(page->rowCount(), 1 + 6 + 1 + 1);
        QCOMPARE(page->rowText(page->headerRow(1) + 1), QStringLiteral("第1名 无额 0.00元"));
        QCOMPARE(page->rowText(page->headerRow(1)), QStringLiteral("乙所，已展开"));
        // Closing the first block takes its six rows away, 9 down to 3, leaving two headers and
        // the one member. The six go in a single removal, which is why one signal is expected.
        QVERIFY(clickHeader(page, 0));
        QCOMPARE(page->rowCount(), 3);
        QCOMPARE(page->rowText(0), QStringLiteral("甲所，已收起"));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 0);
        // A reload opens the first block again and closes the others.
        runTask(page->model()->refresh());
        // At this point the first block was closed and the second open, so the reload has to
        // change both.
        QVERIFY(page->model()->list().at(0).isExpanded);
        QVERIFY(!page->model()->list().at(1).isExpanded);
        QCOMPARE(page->rowCount(), 1 + 6 + 1);
    }

    void payablesOfferedToAnAdministratorOfTheSelectedOrganisation_data()
    {
        QTest::addColumn<QString>("selected"); // "" for no organisation
        QTest::addColumn<QString>("role"); // the user's role in "c1"
        QTest::addColumn<bool>("offered");
        QTest::newRow("no organisation") << QString() << "0" << false;
        QTest::newRow("member") << "c1"
                                << "1" << false;
        QTest::newRow("administrator") << "c1"
                                       << "0" << true;
        QTest::newRow("super administrator") << "c1"
                                             << "-1" << true;
        // The role "0" is held in c1 while c2 is selected, and the reply below makes the user a
        // plain member there. The role has to be looked up for the selected organisation, not for
        // whichever comes first.
        QTest::newRow("administrator elsewhere") << "c2"
                                                 << "0" << false;
    }

    void payablesOfferedToAnAdministratorOfTheSelectedOrganisation()
    {
        QFETCH(QString, selected);
        QFETCH(QString, role);
        QFETCH(bool, offered);
        QList<Pushed> pushed;
        m_navigator = recordingNavigator(&pushed);
        m_service.replyData("GET", kRankPath, Json::array());
        m_service.replyData("POST", kMyOrganisationsPath,
            Json { { "content",
                Json::array({ Json { { "companyId", "c1" }, { "role", role.toStdString() },
                                  { "company", Json { { "id", "c1" }, { "companyName", "甲所" } } } },
                    Json { { "companyId", "c2" }, { "role", "1" },
                        { "company", Json { { "id", "c2" }, { "companyName", "乙所" } } } } }) } });
        // The selection is made before the page exists, because the page decides on the entry when
        // it loads.
        if (!selected.isEmpty()) {
            Company company;
            company.id = selected;
            company.companyName = QStringLiteral("机构");
            CompanySelectModel::instance()->setSelectedCompanies({ company }, false);
        }
        auto *page = new OrganBillPage(m_navigator.get());
        QSignalSpy decided(page, &OrganBillPage::payablesOffered);
        page->resize(900, 600);
        page->show();
        // The decision may be signalled while show() is still running or after the reply, so a
        // signal already recorded is accepted before waiting; wait() alone would miss it and time
        // out.
        QVERIFY(decided.count() || decided.wait());
        QCOMPARE(decided.last().first().toBool(), offered);
        QCOMPARE(page->payablesEntry()->isVisible(), offered);
        // With no organisation selected there is no role to look up, so the list of organisations
        // must not even be requested.
        QCOMPARE(m_service.countOf(kMyOrganisationsPath), selected.isEmpty() ? 0 : 1);
        if (offered) {
            QVERIFY(testsupport::click(page->payablesEntry()));
            QTRY_VERIFY(!pushed.isEmpty() && pushed.last().name == QStringLiteral("companyPayable"));
        }
    }

    // The error view has to replace rows that were already shown, and the failure is told there
    // and not in a toast as well.
    void rankingFailedPullDownShowsTheErrorViewWithoutAToast()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kRankPath,
            Json::array({ Json { { "companyName", "甲所" },
                { "list", Json::array({ Json { { "employeeName", "成员1" }, { "totalAmount", "1" } } }) } } }));
        auto *page = new OrganBillPage(root);
        page->resize(732, 700);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 1);
        QVERIFY(!page->list()->stateView());
        m_service.replyEnvelope("GET", kRankPath, 500, QStringLiteral("账单服务繁忙"), nullptr);
        // A drag downwards from the top of the list pulls the header far enough to reload; the
        // count of two is the first load and this one.
        QVERIFY(testsupport::drag(page->list(), QPoint(0, 160)));
        QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(page->list()->stateView()));
        QCOMPARE(m_service.countOf(kRankPath), 2);
        QVERIFY(!page->list()->stateView()->isHidden());
        QVERIFY(signintest::toasts(root).isEmpty());
    }

    void rankingWithoutOrganisationsShowsItsEmptyText()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kRankPath, Json::array());
        auto *page = new OrganBillPage(root);
        page->show();
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(page->list()->stateView()));
        bool found = false;
        // The text is looked for among all labels of the state view, so the test does not depend
        // on how that view is laid out.
        for (QLabel *label : page->list()->stateView()->findChildren<QLabel *>())
            found |= label->text() == QStringLiteral("暂无账单");
        QVERIFY(found);
    }

private:
    // Members are destroyed in reverse order: the navigator with its pages first, then the
    // session, and the service they send requests to last.
    testsupport::FakeService m_service;
    Session m_session;
    std::unique_ptr<Navigator> m_navigator;
};

} // namespace tst_company_money

// The class is named in full because this stands outside its namespace. The moc file included
// after it is needed since a Q_OBJECT class is declared in a .cpp file, not in a header.
CHENGXI_TEST(tst_company_money::TestCompanyMoney);
#include "tst_company_money.moc"
