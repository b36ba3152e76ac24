#include "support/test_main.h"
#include "support/fake_service.h"
#include "ui/pages/case/repayment/repayment_list_item.h"
#include "ui/pages/case/view_model/repayment_todo_list_model.h"
#include "ui/pages/case/repayment/repayment_todo_list_page.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_repayment_todo_list {

using testsupport::FakeService;

namespace {

const QString kRepayments = QStringLiteral("/order-service/calendar/repaymentDate");

Json repayments(int count)
{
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
    QCOMPARE(m_service.last().json().dump(),
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"selectDate":"2026-12-14","pc":false}})");
    QTRY_VERIFY(page.listView()->rowWidget(0));
    QVERIFY(page.listView()->rowWidget(0)->findChild<RepaymentListItem *>());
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
    m_service.replyData("POST", kRepayments, repayments(20));
    RepaymentTodoListPage page(QDate(2026, 12, 14));
    page.resize(600, 600);
    page.show();
    QTRY_COMPARE(page.model()->list().size(), 20);
    QCOMPARE(page.model()->refreshController()->footerState(), RefreshController::FooterState::idle);
    m_service.replyData("POST", kRepayments, repayments(3));
    page.listView()->requestLoadMore();
    QTRY_COMPARE(page.model()->list().size(), 23);
    QCOMPARE(m_service.last().json().value("pageNumber", 0), 2);
    QCOMPARE(page.model()->refreshController()->footerState(), RefreshController::FooterState::noMore);
}

void TestRepaymentTodoList::cardShowsTheAgreement_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("amountLine");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("whole amount, to repay") << 5000.0 << "0" << "约定还款金额：5000.0元" << "待还款"
                                            << QColor::fromRgba(0xFFFA8C16);
    QTest::newRow("cents, timed out") << 1234.56 << "3" << "约定还款金额：1234.56元" << "已超时"
                                      << QColor::fromRgba(0xFFFF4D4F);
    QTest::newRow("unknown state") << 0.5 << "9" << "约定还款金额：0.5元" << "" << QColor::fromRgba(0xFFBBBBBB);
}

void TestRepaymentTodoList::cardShowsTheAgreement()
{
    QFETCH(double, amount);
    QFETCH(QString, status);
    QFETCH(QString, amountLine);
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    const CaseRepaymentInfo info = CaseRepaymentInfo::fromJson(Json { { "debtorName", "张某" },
        { "agreedRepaymentAmount", amount }, { "agreedRepaymentDate", "2026-12-14 10:00:00" },
        { "repaymentStatus", status.toStdString() }, { "sourceType", "6" } });
    RepaymentListItem card(info);
    const QStringList shown = texts(&card);
    QVERIFY2(shown.contains(amountLine), qPrintable(shown.join(u'|')));
    QVERIFY(shown.contains(QStringLiteral("账单来源：执行")));
    QVERIFY(shown.contains(QStringLiteral("约定还款时间：2026-12-14")));
    QVERIFY(shown.contains(label));
    QCOMPARE(card.findChild<RoundedCard *>(QStringLiteral("repaymentStatus"))->color(), colour);
}

} // namespace tst_repayment_todo_list

CHENGXI_TEST(tst_repayment_todo_list::TestRepaymentTodoList);
#include "tst_repayment_todo_list.moc"
