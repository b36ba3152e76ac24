/*
 * Drives the review detail page against a fake HTTP service and checks what it displays and sends
 * for different review statuses. A test first registers canned JSON replies, then opens the page,
 * waits for its labels or button to appear, and acts through real clicks or key presses.
 * Withdrawing needs a second detail reply registered before the click, because the page reads its
 * record again afterwards. The last test opens the page inside a right-hand panel and checks the
 * value the panel answers with. The service and the toast sink are shared by the whole run, while
 * the host window is made anew for every test.
 */
#include "support/test_main.h"
#include "support/window_input.h"
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/view_model/case_review_model.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace tst_case_review_detail_page {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

// The last path segment of both detail paths is the id that openPage() passes, m1 or r1, so the
// fixtures and the page must agree on it.
const QString kMediateDetail = QStringLiteral("/order-service/mediate/findReviewById/m1");
const QString kLitigationDetail = QStringLiteral("/order-service/caseReviewRecord/findById/r1");
const QString kMediateCancel = QStringLiteral("/order-service/mediate/cancelMediate");
const QString kLitigationCancel = QStringLiteral("/order-service/litigation/cancelReview");

// The tests vary just the status: "0" is expected to read as under review and "3" as cancelled.
// The review time differs from the one in litigationRecord(), so a test can tell which record a
// label came from.
Json mediateRecord(const char *reviewStatus)
{
    return Json { { "mediateId", "m1" }, { "mediateStage", "391" }, { "mediateDate", "2026-11-20 10:00:00" },
        { "reviewStatus", reviewStatus }, { "createTime", "2026-12-01 10:00:00" },
        { "reviewTime", "2026-12-02 11:00:00" },
        { "repaymentInfoEntity",
            Json { { "agreedRepaymentAmount", 3000 }, { "agreedRepaymentDate", "2027-01-05" },
                { "repaymentMode", "2" }, { "instalmentCount", 6 } } } };
}

// Withdrawing here sends caseId and caseStage, c9 and 412, and not the record id r1. The null
// reviewExplain covers a rejection that carries no reason.
Json litigationRecord(const char *reviewStatus)
{
    return Json { { "id", "r1" }, { "caseId", "c9" }, { "caseStage", "412" }, { "reviewStatus", reviewStatus },
        { "createTime", "2026-12-01 10:00:00" }, { "reviewTime", "2026-12-03 09:00:00" },
        { "reviewExplain", nullptr },
        { "litigationEntity",
            Json { { "caseLitigationNo", "（2026）浙0102民初1号" }, { "caseReceivingDate", "2026-11-30 00:00:00" },
                { "courtFilingFee", 50 } } } };
}

QString labelText(const QWidget *page, const char *name)
{
    const auto *label = page->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Takes the first visible MyButton as the withdraw button and returns null when there is none. In
// Qt a widget counts as visible when its ancestors are shown too, so the page must be on screen.
// Another visible MyButton on the page would confuse this lookup.
QAbstractButton *cancelButton(const QWidget *page)
{
    const QList<MyButton *> buttons = page->findChildren<MyButton *>();
    for (MyButton *button : buttons) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

class TestCaseReviewDetailPage : public QObject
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
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get());
        // The overlay host has to be set again for each test, since cleanup() destroys the window
        // it pointed to.
        LoadingOverlay::setHost(m_window.get());
    }
    void cleanup()
    {
        // The overlay goes first, while its host window still exists. Resetting the window then
        // deletes the pages openPage() parented to it.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void withdrawal_data();
    void withdrawal();
    void failedWithdrawalKeepsTheButton();
    void rejectedShowsTheReason();
    void recordWithoutStateIsEmpty();
    void backActionAnswersTheFlag_data();
    void backActionAnswersTheFlag();

private:
    // One flag picks both the id and the kind, so the two cannot disagree. The window owns the
    // returned page, and callers must not delete it.
    CaseReviewDetailPage *openPage(bool isLitigation)
    {
        auto *page = new CaseReviewDetailPage(isLitigation ? QStringLiteral("r1") : QStringLiteral("m1"), isLitigation, m_window.get());
        page->resize(m_window->size());
        page->show();
        return page;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    // Declared last, so it is destroyed before the service and the sink that its pages may still
    // use.
    std::unique_ptr<QWidget> m_window;
};

void TestCaseReviewDetailPage::withdrawal_data()
{
    QTest::addColumn<bool>("isLitigation");
    QTest::addColumn<QString>("cancelPath");
    QTest::addColumn<QString>("body");
    // The expected cancel time is the reviewTime of the matching fixture, which the page shows
    // under another caption once the status is "3".
    QTest::addColumn<QString>("cancelTime");
    QTest::newRow("mediation result") << false << kMediateCancel << R"({"id":"m1"})" << "2026-12-02 11:00:00";
    QTest::newRow("register step") << true << kLitigationCancel << R"({"caseId":"c9","caseStage":"412"})"
                                   << "2026-12-03 09:00:00";
}

void TestCaseReviewDetailPage::withdrawal()
{
    QFETCH(bool, isLitigation);
    QFETCH(QString, cancelPath);
    QFETCH(QString, body);
    QFETCH(QString, cancelTime);
    const QString detail = isLitigation ? kLitigationDetail : kMediateDetail;
    m_service.replyData("GET", detail, isLitigation ? litigationRecord("0") : mediateRecord("0"));
    m_service.replyData("POST", cancelPath, nullptr);
    CaseReviewDetailPage *page = openPage(isLitigation);
    QTRY_COMPARE(labelText(page, "reviewTitle"), QStringLiteral("审核中"));
    // Just the caption is compared; the waiting time after it is left unchecked.
    QVERIFY(labelText(page, "reviewTime").startsWith(QStringLiteral("等待时间：")));
    QTRY_VERIFY(cancelButton(page));
    QAbstractButton *button = cancelButton(page);
    QCOMPARE(button->text(), QStringLiteral("取消申请"));

    // Registered before the click, so that the reload after the withdrawal finds status "3". With
    // the old reply still in place the title would stay at under review and the wait below would
    // time out.
    m_service.replyData("GET", detail, isLitigation ? litigationRecord("3") : mediateRecord("3"));
    // A second tap while the first runs sends nothing more.
    QVERIFY(testsupport::doubleClick(button));
    QTRY_COMPARE(labelText(page, "reviewTitle"), QStringLiteral("已取消"));
    QCOMPARE(labelText(page, "reviewTime"), QStringLiteral("取消时间：") + cancelTime);
    QVERIFY(page->changed());
    // Looks the button up again and does not use the earlier pointer, which need not survive the
    // reload.
    QVERIFY(!cancelButton(page));
    // The service records the detail requests too, so the cancel path is picked out before
    // counting. The body is compared as dumped text, which makes key order and spacing part of the
    // check.
    int cancels = 0;
    for (const auto &request : m_service.requests()) {
        if (request.path == cancelPath) {
            ++cancels;
            QCOMPARE(QString::fromStdString(request.json().dump()), body);
        }
    }
    QCOMPARE(cancels, 1);
}

void TestCaseReviewDetailPage::failedWithdrawalKeepsTheButton()
{
    m_service.replyData("GET", kMediateDetail, mediateRecord("0"));
    // The cancel call is answered with an envelope of code 500, so the withdrawal fails although
    // the service replied.
    m_service.replyEnvelope("POST", kMediateCancel, 500, QStringLiteral("已进入审核"), nullptr);
    CaseReviewDetailPage *page = openPage(false);
    QTRY_VERIFY(cancelButton(page));
    QVERIFY(testsupport::click(cancelButton(page)));
    // The checks at the end expect nothing to have changed, and they would pass too early if run
    // before the failure was handled. So the test waits for the cancel request, then for the
    // spinner to go, then for all loads to end.
    QTRY_VERIFY(!m_service.requests().isEmpty() && m_service.requests().last().path == kMediateCancel);
    // No overlay at all is fine, and so is one of another kind, such as a message; just the
    // spinner means work is still running.
    QTRY_VERIFY(!LoadingOverlay::current() || LoadingOverlay::current()->kind() != LoadingOverlay::Kind::spinner);
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(!page->changed());
    QVERIFY(cancelButton(page));
    QCOMPARE(labelText(page, "reviewTitle"), QStringLiteral("审核中"));
}

void TestCaseReviewDetailPage::rejectedShowsTheReason()
{
    m_service.replyData("GET", kLitigationDetail, litigationRecord("2"));
    CaseReviewDetailPage *page = openPage(true);
    QTRY_COMPARE(labelText(page, "reviewTitle"), QStringLiteral("审核驳回"));
    QCOMPARE(labelText(page, "reviewTime"), QStringLiteral("审核时间：2026-12-03 09:00:00"));
    QCOMPARE(labelText(page, "reviewExplain"), QString());
    QVERIFY(!cancelButton(page));
    // The register step's rows and heading.
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("原因")));
    QVERIFY(texts.contains(QStringLiteral("立案费：")));
    // The fixture holds the whole number 50, and the page shows it with one decimal.
    QVERIFY(texts.contains(QStringLiteral("50.0元")));
    QVERIFY(texts.contains(QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）")));
}

void TestCaseReviewDetailPage::recordWithoutStateIsEmpty()
{
    // A null status must still load as a record: the model goes idle and holds the info, yet no
    // title label is built.
    Json record = mediateRecord("0");
    record["reviewStatus"] = nullptr;
    m_service.replyData("GET", kMediateDetail, record);
    CaseReviewDetailPage *page = openPage(false);
    QTRY_COMPARE(page->model()->viewState(), ViewState::idle);
    QTRY_VERIFY(page->model()->info().has_value());
    QCOMPARE(labelText(page, "reviewTitle"), QStringLiteral("<none>"));
}

void TestCaseReviewDetailPage::backActionAnswersTheFlag_data()
{
    QTest::addColumn<bool>("withdraw");
    QTest::addColumn<QString>("how");
    // QVariant(false) and an empty QVariant() are different answers. The barrier and the back key
    // answer with the changed flag, while the close icon gives no value even after a withdrawal.
    QTest::addColumn<QVariant>("result");
    QTest::newRow("barrier, nothing withdrawn") << false << "barrier" << QVariant(false);
    QTest::newRow("barrier after a withdrawal") << true << "barrier" << QVariant(true);
    QTest::newRow("back key after a withdrawal") << true << "escape" << QVariant(true);
    QTest::newRow("close icon after a withdrawal") << true << "close" << QVariant();
}

void TestCaseReviewDetailPage::backActionAnswersTheFlag()
{
    QFETCH(bool, withdraw);
    QFETCH(QString, how);
    QFETCH(QVariant, result);
    m_service.replyData("GET", kMediateDetail, mediateRecord("0"));
    m_service.replyData("POST", kMediateCancel, nullptr);
    // Created without a parent, unlike in openPage(), because the page is handed to
    // showRightWindow(). The RightWindow around it is then found from the page itself.
    auto *page = new CaseReviewDetailPage(QStringLiteral("m1"), false);
    auto panel = DialogHelper::showRightWindow(page, m_window.get(), QStringLiteral("案件详情"));
    auto *window = qobject_cast<RightWindow *>(ModalOverlay::enclosing(page));
    QVERIFY(window);
    QTRY_VERIFY(cancelButton(page));
    if (withdraw) {
        m_service.replyData("GET", kMediateDetail, mediateRecord("3"));
        QVERIFY(testsupport::click(cancelButton(page)));
        QTRY_COMPARE(labelText(page, "reviewTitle"), QStringLiteral("已取消"));
        // Confirms the flag is set before closing, so a wrong answer below points at the closing
        // path and not at the withdrawal.
        QVERIFY(page->changed());
    }
    // The success message on show lets the click through.
    if (how == u"barrier")
        QVERIFY(testsupport::click(window, QPoint(10, 10)));
    else if (how == u"escape")
        QTest::keyClick(page, Qt::Key_Escape);
    else
        QVERIFY(testsupport::click(window->closeButton()));
    // Awaited last, since the answer comes when the panel closes. The task is moved in, so panel
    // must not be used afterwards.
    const QVariant answer = testsupport::runTask(std::move(panel));
    QCOMPARE(answer, result);
}

} // namespace tst_case_review_detail_page

// The class has Q_OBJECT inside a .cpp, so the moc output has to be included below it or the
// meta-object code would be missing at link time.
CHENGXI_TEST(tst_case_review_detail_page::TestCaseReviewDetailPage);
#include "tst_case_review_detail_page.moc"
