#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/pages/case/mediate/mediate_status_update_model.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/widgets/loading_overlay.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

using testsupport::FakeService;

namespace {

const QString kDetail = QStringLiteral("/order-service/mediate/findById/md1");
const QString kRegister = QStringLiteral("/order-service/mediate/mediateRegister");

QString overlayText()
{
    return LoadingOverlay::current() ? LoadingOverlay::current()->text() : QString();
}

} // namespace

class TestMediateUpdatePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    void init()
    {
        m_service.reset();
        m_service.replyData("GET", kDetail,
            Json { { "mediateId", "md1" }, { "caseNo", "TJ-1" }, { "creditorName", "溪源" }, { "debtorName", "张三" },
                { "sueAmount", 12000 }, { "mediateStage", "310" } });
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        m_page = new MediateUpdatePage(QStringLiteral("md1"), m_window.get());
        m_page->resize(800, 600);
        uitest::showWindow(m_window.get(), QSize(800, 600));
        QTRY_VERIFY(m_page->form());
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void checksInOrder_data();
    void checksInOrder();
    void instalmentsAndDay();
    void choosingAResultResetsTheForm();

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
    MediateUpdatePage *m_page = nullptr;
};

void TestMediateUpdatePage::checksInOrder_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("filled"); // fields filled from the top
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << 0 << 0 << "请选择调解时间";
    QTest::newRow("date only") << 0 << 1 << "请输入还款金额";
    QTest::newRow("no method") << 0 << 2 << "请输入还款方式";
    QTest::newRow("no repayment day") << 0 << 3 << "请选择还款时间";
    QTest::newRow("no agreement file") << 0 << 4 << "请上传履行还款协议";
    QTest::newRow("no result: nothing") << 1 << 0 << "请选择调解时间";
    QTest::newRow("no result: no text") << 1 << 1 << "请输入调解结果";
    QTest::newRow("no result: no file") << 1 << 2 << "请上传附件";
}

void TestMediateUpdatePage::checksInOrder()
{
    QFETCH(int, result);
    QFETCH(int, filled);
    QFETCH(QString, message);
    MediateUpdateWidget *form = m_page->form();
    if (result == 1)
        form->chooseStatus(1);
    if (filled > 0)
        form->setMediateDate(QDate(2026, 12, 1));
    if (filled > 1)
        form->amountField()->setText(result == 0 ? QStringLiteral("3000") : QStringLiteral("拒绝还款"));
    if (filled > 2)
        form->setInstalments(6);
    if (filled > 3)
        form->setRepaymentDate(QDate(2027, 1, 31));
    auto submit = form->submit();
    QTRY_COMPARE(overlayText(), message);
    testsupport::runTask(std::move(submit));
    QVERIFY(!LoadingOverlay::current());
    for (const auto &request : m_service.requests())
        QVERIFY(request.path != kRegister);
    QVERIFY(!m_page->isComplete());
}

void TestMediateUpdatePage::instalmentsAndDay()
{
    MediateUpdateWidget *form = m_page->form();
    form->setInstalments(12);
    QCOMPARE(form->methodField()->text(), QStringLiteral("分期还款/12期"));
    QCOMPARE(form->repaymentInfo().repaymentMode, true);
    QCOMPARE(form->repaymentInfo().instalmentCount, 12);
    form->setInstalments(1);
    QCOMPARE(form->methodField()->text(), QStringLiteral("一次性还款/1期"));
    QCOMPARE(form->repaymentInfo().repaymentMode, false);
    form->setRepaymentDate(QDate(2027, 1, 31));
    QCOMPARE(form->repaymentDateField()->text(), QStringLiteral("2027-01-31"));
    QCOMPARE(form->repaymentInfo().instalmentDate, 31);
    QCOMPARE(form->repaymentInfo().agreedRepaymentDate, QStringLiteral("2027-01-31"));
}

void TestMediateUpdatePage::choosingAResultResetsTheForm()
{
    MediateUpdateWidget *form = m_page->form();
    form->amountField()->setText(QStringLiteral("3000"));
    form->setInstalments(3);
    form->chooseStatus(1);
    QCOMPARE(form->statusIndex(), 1);
    QCOMPARE(form->amountField()->text(), QString());
    QVERIFY(!form->methodField());
    QCOMPARE(form->repaymentInfo().instalmentCount, 0);
    form->chooseStatus(1); // the chosen one again also resets
    QCOMPARE(form->amountField()->text(), QString());
}

QTEST_MAIN(TestMediateUpdatePage)
#include "tst_mediate_update_page.moc"
