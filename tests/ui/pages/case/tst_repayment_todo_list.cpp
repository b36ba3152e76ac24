/*
 * Drives the repayment to-do page for one day against canned replies and checks its request, its
 * rows and what it paints. A test sets the reply, then builds and shows the page, and waits with
 * the QTRY_ macros because the reply arrives through the event loop. Card content is read from a
 * row's accessible name, while places and colours come from row rectangles and a grab of the
 * list's viewport.
 */
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/repayment/repayment_todo_list_page.h"
#include "ui/pages/case/view_model/repayment_todo_list_model.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_repayment_todo_list {

using testsupport::FakeService;

namespace {

const QString kRepayments = QStringLiteral("/order-service/calendar/repaymentDate");

// The cards differ only in caseId (c0, c1 and so on). A count of 20 makes a full page, as the page
// asks for 20 at a time.
Json repayments(int count)
{
    // Json::array() keeps content a list when count is 0; a default Json would go out as null
    // instead of [].
    Json content = Json::array();
    for (int i = 0; i < count; ++i) {
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "debtorName", "张某" },
            { "creditorName", "某银行" }, { "agreedRepaymentAmount", 5000 }, { "agreedRepaymentDate", "2026-12-14" },
            { "repaymentStatus", "0" }, { "sourceType", "2" } });
    }
    return Json { { "content", content } };
}

QStringList texts(const QWidget *widget)
{
    QStringList all;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        all << label->text();
    return all;
}

// What a reader hears for a row: its node in the list's table.
QString rowName(RepaymentTodoListPage *page, int row)
{
    // A missing list or row gives an empty string, so the caller's comparison fails instead of the
    // test crashing on a null node.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(page->listView()->listView());
    QAccessibleInterface *node = list ? list->child(row) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

} // namespace

// The repayment cards due on one day, against the fake service.
class TestRepaymentTodoList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }
    void init() { m_service.reset(); }

    void asksForTheDayAndShowsItsCards();
    void dayWithoutRepaymentsSaysSo();
    void fullPageLeavesLoadingMoreOpen();
    void cardShowsTheAgreement_data();
    void cardShowsTheAgreement();
    void theKeysRingStandsClearOfTheBadge();

private:
    FakeService m_service;
};

void TestRepaymentTodoList::asksForTheDayAndShowsItsCards()
{
    m_service.replyData("POST", kRepayments, repayments(2));
    RepaymentTodoListPage page(QDate(2026, 12, 14));
    page.resize(600, 600);
    page.show();
    QTRY_COMPARE(page.model()->list().size(), 2);
    // Compared as text, so the order of the keys counts too: a renamed, moved or added field fails
    // here.
    QCOMPARE(m_service.last().json().dump(),
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"selectDate":"2026-12-14","pc":false}})");
    // The list shows the page's model, a card per row, 8 above each.
    QListView *list = page.listView()->listView();
    QCOMPARE(list->model(), static_cast<QAbstractItemModel *>(page.model()));
    QVERIFY(testsupport::settle(list));
    const QRect first = list->visualRect(list->model()->index(0, 0));
    // Row 0 starts at the very top, so the space above a card is part of its row and not spacing
    // of the list.
    QCOMPARE(first.top(), 0);
    QCOMPARE(first.height(), RepaymentTodoListPage::kCardTop + 142);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first line after the row: the
    // rows touch.
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(), first.bottom() + 1);
    QVERIFY(rowName(&page, 1).startsWith(QStringLiteral("债务人：张某 待还款 债权方：某银行")));
}

void TestRepaymentTodoList::dayWithoutRepaymentsSaysSo()
{
    m_service.replyData("POST", kRepayments, repayments(0));
    RepaymentTodoListPage page(QDate(2026, 12, 15));
    page.resize(600, 600);
    page.show();
    QTRY_VERIFY(page.model()->isEmpty());
    QTRY_VERIFY(page.listView()->stateView());
    QVERIFY(texts(page.listView()->stateView()).contains(QStringLiteral("暂无数据")));
}

void TestRepaymentTodoList::fullPageLeavesLoadingMoreOpen()
{
    // 20 cards equal the pageSize asked for, so more may follow and the footer has to stay idle.
    // The 3 cards sent later fall short of 20, which ends in noMore.
    m_service.replyData("POST", kRepayments, repayments(20));
    RepaymentTodoListPage page(QDate(2026, 12, 14));
    page.resize(600, 600);
    page.show();
    QTRY_COMPARE(page.model()->list().size(), 20);
    QCOMPARE(page.model()->refreshController()->footerState(), RefreshController::FooterState::idle);
    m_service.replyData("POST", kRepayments, repayments(3));
    page.listView()->requestLoadMore();
    QScrollBar *bar = page.listView()->listView()->verticalScrollBar();
    QVERIFY(testsupport::settle(page.listView()));
    // Halfway down, short of the end (which would load the next page itself).
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    // At 0 the later comparison would also pass for a list that had jumped back to the top.
    QVERIFY(scrolled > 0);
    m_service.replyData("POST", kRepayments, repayments(3));
    page.listView()->requestLoadMore();
    QTRY_COMPARE(page.model()->list().size(), 23);
    QCOMPARE(m_service.last().json().value("pageNumber", 0), 2);
    // The new rows come after the others, where the list stood.
    QCOMPARE(page.listView()->listView()->model()->rowCount(), 23);
    QCOMPARE(bar->value(), scrolled);
    QVERIFY(page.listView()->listView()->visualRect(page.model()->index(22, 0)).isValid());
    QCOMPARE(page.model()->refreshController()->footerState(), RefreshController::FooterState::noMore);
}

void TestRepaymentTodoList::cardShowsTheAgreement_data()
{
    // Pairs a raw amount and status code with the texts and badge colour expected. Amounts keep at
    // least one decimal: 5000.0 reads 5000.0元, and 1234.56 keeps both of its own.
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("amountLine");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("whole amount, to repay") << 5000.0 << "0" << "约定还款金额：5000.0元" << "待还款"
                                            << QColor::fromRgba(0xFFFA8C16);
    QTest::newRow("cents, timed out") << 1234.56 << "3" << "约定还款金额：1234.56元" << "已超时"
                                      << QColor::fromRgba(0xFFFF4D4F);
    // A status without a label still has a badge, in grey. The label is empty, so the name holds
    // two spaces after the debtor, which the startsWith check in the test builds the same way.
    QTest::newRow("unknown state") << 0.5 << "9" << "约定还款金额：0.5元" << "" << QColor::fromRgba(0xFFBBBBBB);
}

void TestRepaymentTodoList::cardShowsTheAgreement()
{
    QFETCH(double, amount);
    QFETCH(QString, status);
    QFETCH(QString, amountLine);
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    // The date carries a time here, unlike the one in repayments(); the check looks for its day
    // part.
    Json content = Json::array({ Json { { "debtorName", "张某" }, { "agreedRepaymentAmount", amount },
        { "agreedRepaymentDate", "2026-12-14 10:00:00" }, { "repaymentStatus", status.toStdString() },
        { "sourceType", "6" } } });
    m_service.replyData("POST", kRepayments, Json { { "content", content } });
    RepaymentTodoListPage page(QDate(2026, 12, 14));
    page.resize(600, 600);
    page.show();
    QTRY_COMPARE(page.model()->list().size(), 1);
    const QString shown = rowName(&page, 0);
    QVERIFY2(shown.contains(amountLine), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("账单来源：执行")));
    QVERIFY(shown.contains(QStringLiteral("约定还款时间：2026-12-14")));
    QVERIFY(shown.startsWith(QStringLiteral("债务人：张某 ") + label + u' '));
    // The badge in the card's top right corner, in the state's colour.
    QListView *list = page.listView()->listView();
    QVERIFY(testsupport::settle(list));
    // Cuts the row down to the card. The bottom stays as it is, because the row ends where its
    // card ends.
    const QRect card = list->visualRect(list->model()->index(0, 0))
                           .adjusted(RepaymentTodoListPage::kCardSide, RepaymentTodoListPage::kCardTop,
                               -RepaymentTodoListPage::kCardSide, 0);
    // The grab is in device pixels, so logical points are multiplied by the scale: at a ratio of
    // 2, (100, 14) is read at (200, 28).
    const QImage screen = list->viewport()->grab().toImage();
    const qreal scale = screen.devicePixelRatio();
    const QPoint inBadge = card.topRight() + QPoint(-4, 14);
    QCOMPARE(screen.pixelColor((QPointF(inBadge) * scale).toPoint()), colour);
    // The card itself is white below it.
    QCOMPARE(screen.pixelColor((QPointF(card.topRight() + QPoint(-4, 40)) * scale).toPoint()), QColor(Qt::white));
}

// The keys' ring on a card runs round it, crossing none of its state badge
// in the top right corner.
void TestRepaymentTodoList::theKeysRingStandsClearOfTheBadge()
{
    m_service.replyData("POST", kRepayments, repayments(2));
    RepaymentTodoListPage page(QDate(2026, 12, 14));
    page.resize(600, 600);
    page.show();
    QTRY_COMPARE(page.model()->list().size(), 2);
    QListView *list = page.listView()->listView();
    QVERIFY(testsupport::tabTo(list));
    QTRY_VERIFY(list->currentIndex().row() == 0);
    const QRect row = list->visualRect(list->model()->index(0, 0));
    const QRect card = row.adjusted(
        RepaymentTodoListPage::kCardSide, RepaymentTodoListPage::kCardTop, -RepaymentTodoListPage::kCardSide, 0);
    // QRect::right() is the last column inside, so starting at right() - 47 with a width of 48
    // ends exactly on the card's edge.
    const QRect badge(card.right() - 47, card.top(), 48, 20);
    const QImage screen = list->viewport()->grab().toImage();
    const qreal scale = screen.devicePixelRatio();
    // Samples one pixel per logical point and counts exact matches only, so blended edge pixels
    // are left out.
    const auto ringed = [&screen, scale](const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += screen.pixelColor((QPointF(x, y) * scale).toPoint()) == AppStyle::primary;
        }
        return count;
    };
    // Has to hold first: with no ring painted at all, a count of 0 in the badge would prove
    // nothing.
    QVERIFY(ringed(row) > 0);
    QCOMPARE(ringed(badge), 0);
}

} // namespace tst_repayment_todo_list

CHENGXI_TEST(tst_repayment_todo_list::TestRepaymentTodoList);
#include "tst_repayment_todo_list.moc"
