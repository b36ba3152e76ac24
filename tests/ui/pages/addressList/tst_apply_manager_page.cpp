/*
 * Drives the page that lists people applying to join an organisation, shown in a right-hand panel,
 * and checks what it sends and shows. Each test sets canned replies, opens the page, waits for its
 * row buttons or first request, acts, then compares the request log, the overlay's text and the
 * panel. The fake service is shared and emptied before each test, while the window is built anew.
 * Replies must be in place before the page opens, and be replaced before an action whose reload
 * should bring other data.
 */
#include "address_book_fixtures.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/dialog/center_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/review/apply_manager_page.h"
#include "ui/pages/addressList/view_model/apply_list_model.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/right_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace tst_apply_manager_page {

using namespace addressfixtures;
using testsupport::CannedReply;

namespace {

const QString kApplies = QStringLiteral("/user-service/employeeAppI/getTodoEmpByComId");
const QString kHandle = QStringLiteral("/user-service/todoEmployeeAppI/todoApproveEmployee");

// A null id leaves the key out altogether instead of sending an empty string. Name, mobile and
// employeeId are the same for each applicant, so only "id" tells two rows apart in a request.
Json applicant(const char *id)
{
    Json item = Json { { "employeeName", "申请人" }, { "mobile", "13911112222" }, { "employeeId", "e-9" } };
    if (id)
        item["id"] = id;
    return item;
}

// Matches the whole text, not a part of it, in labels at any depth. Visibility is not looked at,
// so a hidden label counts too.
bool showsText(QWidget *view, const QString &text)
{
    const auto labels = view->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == text; });
}

} // namespace

class TestApplyManagerPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        MyToast::installAsToastSink();
    }
    void init()
    {
        m_service.reset();
        m_window = overlayWindow(QSize(1000, 700));
    }
    void cleanup()
    {
        // The overlay is reached through static calls, so one left open would still be current in
        // the next test, where some checks expect none.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void emptyFromTheFirstFrame();
    void acceptRefreshesAndStays();
    void acceptDoubleClickSendsOnce();
    void refuseSendsTheReasonAndCloses();
    void requestWithoutId();
    void pullingDownReloads();
    void rowButtonsNameTheirApplicant();

private:
    // Shows the page for company 501 and hands the panel's task out through closed, which the test
    // keeps as a local. No test awaits it; whether the panel is still open is read from the
    // window's children.
    ApplyManagerPage *open(QCoro::Task<QVariant> *closed)
    {
        auto *page = new ApplyManagerPage(QStringLiteral("501"));
        *closed = DialogHelper::showRightWindow(page, m_window.get(), QStringLiteral("新的成员"));
        return page;
    }
    // Refuses the first row only: clicks its 拒绝, waits for the reason dialog, fills it in and
    // confirms with the right button. A failed wait returns from this helper alone, and the
    // calling test runs on to its own next check.
    void refuseWith(ApplyManagerPage *page, const QString &reason)
    {
        page->buttons(QStringLiteral("拒绝")).first()->click();
        CenterDialog *dialog = nullptr;
        // The search is repeated until the dialog exists. The inner parentheses mark the
        // assignment as intended.
        QTRY_VERIFY((dialog = m_window->findChild<CenterDialog *>()));
        dialog->findChild<QPlainTextEdit *>()->setPlainText(reason);
        QTest::mouseClick(dialog->buttons()->rightButton(), Qt::LeftButton);
    }

    testsupport::FakeService m_service;
    // The panel is a child of this window, so resetting the pointer destroys the panel too.
    std::unique_ptr<QWidget> m_window;
};

void TestApplyManagerPage::emptyFromTheFirstFrame()
{
    CannedReply later;
    // Holds the list back long enough to look at the page before any answer has come.
    later.delayMs = 300;
    later.body = testsupport::FakeService::envelope(Json::array({ applicant("a-1") }));
    m_service.reply("POST", kApplies, later);
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(m_service.countOf(kApplies), 1);
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("companyId")), QStringLiteral("501"));
    // Checked once, without retrying: the request has gone out but its answer is still held back,
    // so this text can't come from a loaded list.
    QVERIFY(showsText(page->resultView(), QStringLiteral("暂无新成员申请加入机构")));
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 1);
}

void TestApplyManagerPage::acceptDoubleClickSendsOnce()
{
    m_service.replyData("POST", kApplies, Json::array({ applicant("a-1") }));
    // The answer comes after the second click, while the first still runs.
    testsupport::CannedReply late;
    late.body = testsupport::FakeService::envelope(nullptr);
    late.delayMs = 300;
    m_service.reply("POST", kHandle, late);
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 1);
    QVERIFY(testsupport::doubleClick(page->buttons(QStringLiteral("同意")).first()));
    // The first list request came from opening the page, the second follows the approval. Only
    // then, with all loads ended, would a second approval show in the count below.
    QTRY_COMPARE(m_service.countOf(kApplies), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kHandle), 1);
}

void TestApplyManagerPage::acceptRefreshesAndStays()
{
    m_service.replyData("POST", kApplies, Json::array({ applicant("a-1") }));
    m_service.replyData("POST", kHandle, nullptr);
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 1);
    // Replaced before the click, because the reload follows the approval by itself. The first load
    // had one row, this one has none.
    m_service.replyData("POST", kApplies, Json::array());
    page->buttons(QStringLiteral("同意")).first()->click();
    QTRY_COMPARE(m_service.countOf(kApplies), 2);
    const auto request = m_service.lastTo(kHandle);
    QCOMPARE(queryValue(request, QStringLiteral("id")), QStringLiteral("a-1"));
    QCOMPARE(queryValue(request, QStringLiteral("approveStatus")), QStringLiteral("1"));
    // A null QString equals an empty one, so this says that no remark text goes along with an
    // approval.
    QCOMPARE(queryValue(request, QStringLiteral("approveRemark")), QString());
    // Read after the reload's request has been counted: reloading must not take the success
    // message away.
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("通过审核"));
    QTRY_VERIFY(showsText(page->resultView(), QStringLiteral("暂无新成员申请加入机构")));
    // Accepting keeps the panel open, unlike a successful refusal.
    QVERIFY(m_window->findChild<RightWindow *>());
}

void TestApplyManagerPage::refuseSendsTheReasonAndCloses()
{
    m_service.replyData("POST", kApplies, Json::array({ applicant("a-1"), applicant("a-2") }));
    m_service.replyEnvelope("POST", kHandle, 500, QStringLiteral("申请已处理"), nullptr);
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("拒绝")).size(), 2);
    // Long on purpose: all 300 characters must arrive uncut in approveRemark.
    const QString reason = QString(300, QChar(u'否'));
    refuseWith(page, reason);
    // The page shows its own text here, not the service's 申请已处理.
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == QStringLiteral("拒绝出错"));
    QVERIFY(m_window->findChild<RightWindow *>());
    // A failed refusal leaves the panel open and the list as it was: still only the request from
    // opening.
    QCOMPARE(m_service.countOf(kApplies), 1);
    // Clears the error, so that the text read at the end can only come from the second attempt.
    LoadingOverlay::dismiss();

    m_service.replyData("POST", kHandle, nullptr);
    refuseWith(page, reason);
    // One refusal closes the panel, although the list held two applicants.
    QTRY_VERIFY(!m_window->findChild<RightWindow *>());
    const auto request = m_service.lastTo(kHandle);
    QCOMPARE(queryValue(request, QStringLiteral("approveStatus")), QStringLiteral("2"));
    QCOMPARE(queryValue(request, QStringLiteral("approveRemark")), reason);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("已拒绝"));
}

void TestApplyManagerPage::requestWithoutId()
{
    m_service.replyData("POST", kApplies, Json::array({ applicant(nullptr) }));
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 1);
    page->buttons(QStringLiteral("同意")).first()->click();
    QTRY_VERIFY(testsupport::loadsEnded());
    // Accepting a row without an id ends quietly, with no message; refusing it below shows an
    // error. Neither sends a request.
    QVERIFY(!LoadingOverlay::current());
    refuseWith(page, QStringLiteral("资料不全"));
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == QStringLiteral("拒绝出错"));
    QCOMPARE(m_service.countOf(kHandle), 0);
}

void TestApplyManagerPage::pullingDownReloads()
{
    m_service.replyData("POST", kApplies, Json::array({ applicant("a-1") }));
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 1);
    m_service.replyData("POST", kApplies, Json::array({ applicant("a-1"), applicant("a-2") }));
    // The panel has slid in.
    const auto settled = [page] {
        QWidget *list = page->resultView();
        // Asks the window which widget lies at the list's centre. While the panel is still sliding
        // that is another widget, or null outside the window, and a drag would miss the list.
        QWidget *hit = list->window()->childAt(list->mapTo(list->window(), list->rect().center()));
        return hit && (hit == list || list->isAncestorOf(hit));
    };
    QTRY_VERIFY(settled());
    QVERIFY(testsupport::drag(page->resultView(), QPoint(0, 160)));
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 2);
    // One load from opening and one from the drag: a single pull must not reload twice.
    QCOMPARE(m_service.countOf(kApplies), 2);
    QCOMPARE(queryValue(m_service.lastTo(kApplies), QStringLiteral("companyId")), QStringLiteral("501"));
}

// Every row has the same 拒绝 and 同意: Tab through them, each tells whom it answers.
void TestApplyManagerPage::rowButtonsNameTheirApplicant()
{
    // The fixture gives both applicants one name, so each row gets its own here.
    Json first = applicant("a-1");
    first["employeeName"] = "张三";
    Json second = applicant("a-2");
    second["employeeName"] = "李四";
    m_service.replyData("POST", kApplies, Json::array({ first, second }));
    QCoro::Task<QVariant> closed;
    ApplyManagerPage *page = open(&closed);
    QTRY_COMPARE(page->buttons(QStringLiteral("同意")).size(), 2);
    QVERIFY(testsupport::tabTo(page->buttons(QStringLiteral("拒绝")).first()));
    QStringList told;
    // Two rows with two buttons each make four stops. The name is read before Tab is pressed, so
    // where the last Tab leads is not compared.
    for (int i = 0; i < 4; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        told << QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
    }
    QCOMPARE(told,
        QStringList({ QStringLiteral("拒绝 张三"), QStringLiteral("同意 张三"), QStringLiteral("拒绝 李四"),
            QStringLiteral("同意 李四") }));
}

} // namespace tst_apply_manager_page

CHENGXI_TEST(tst_apply_manager_page::TestApplyManagerPage);
#include "tst_apply_manager_page.moc"
