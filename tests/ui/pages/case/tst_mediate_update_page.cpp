/*
 * Tests the page that registers the outcome of a mediation, from its form, filled by calls, keys
 * or a reader's actions, to the JSON that is posted. init() answers the detail request for "md1"
 * and waits for the form, which exists only once that answer is in. Result 0 is an agreement with
 * amount, instalments and repayment day, result 1 a failed mediation with a text, and choosing
 * either resets the form, so the choice comes before the values. submit() checks the fields from
 * the top and then the files, shows the first problem in the overlay, and posts when nothing is
 * left to complain about.
 */
#include "../../click_through.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/reader_states.h"
#include "ui/pages/case/mediate/installment_method_dialog.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_mediate_update_page {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

// Ends in the id that init() gives the page; if the two differed, the detail would go unanswered
// and no form would appear.
const QString kDetail = QStringLiteral("/order-service/mediate/findById/md1");
const QString kRegister = QStringLiteral("/order-service/mediate/mediateRegister");
const QString kUpload = QStringLiteral("/file-service/file/upload");

// The answer names the file itself, whatever the local file was called. A submitted "履行还款协议.pdf"
// for a local "agreement.pdf" therefore shows that the name is taken from this answer.
Json uploaded(const char *id)
{
    return Json { { "id", id }, { "fileName", "履行还款协议.pdf" }, { "fileSuffix", "pdf" }, { "fileSize", 2048 },
        { "fileUrl", nullptr }, { "createTime", nullptr } };
}

// Gives an empty text when there is no overlay, so it can be polled before one appears.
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
        // Registered before the page is built, because the page asks for its detail without
        // further prompting.
        m_service.replyData("GET", kDetail,
            Json { { "mediateId", "md1" }, { "caseNo", "TJ-1" }, { "creditorName", "溪源" }, { "debtorName", "张三" },
                { "sueAmount", 12000 }, { "mediateStage", "310" } });
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        m_page = new MediateUpdatePage(QStringLiteral("md1"), m_window.get());
        m_page->resize(800, 600);
        uitest::showWindow(m_window.get(), QSize(800, 600));
        // The tests use form() without checking it for null, so they must not start before it
        // exists.
        QTRY_VERIFY(m_page->form());
    }
    void cleanup()
    {
        // The overlay is hosted by the window and has to go before it.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void tabGoesThroughTheFieldsThenTheButtons_data();
    void tabGoesThroughTheFieldsThenTheButtons();
    void checksInOrder_data();
    void checksInOrder();
    void instalmentsAndDay();
    void instalmentsChosenByKeys_data();
    void instalmentsChosenByKeys();
    void datePickersOpenOnTheirDay_data();
    void datePickersOpenOnTheirDay();
    void choosingAResultResetsTheForm();
    void aStepIsToldChosenOnce();
    void submittedBody_data();
    void submittedBody();
    void unfinishedUploadRefused_data();
    void unfinishedUploadRefused();
    void failedSubmissionKeepsTheValues();

private:
    // Lists one picked file in the form's upload section; its upload answers as the service is told.
    FileUploadProgressItemController::Pointer addFile(const QString &name)
    {
        // A real file is written because the upload item is made from a path. The reply for the
        // upload has to be registered before this helper is called.
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4 demo");
        // Closing writes out the buffered bytes, so the file is complete before the upload can
        // read it.
        file.close();
        FileUploadProgressItemController::Pointer item = FileUploadProgressItemController::init(path);
        // Hands the item straight to the form's controller, which spares the tests a file dialog.
        // The caller keeps the returned pointer to wait for result() or failed().
        m_page->form()->uploadController()->addItemControllers({ item });
        return item;
    }
    // Fills every field of a result (0 达成调解 with the instalments, 1 调解未果).
    void fill(int result, int instalments)
    {
        MediateUpdateWidget *form = m_page->form();
        // Has to come first, since choosing a result empties the fields.
        form->chooseStatus(result);
        form->setMediateDate(QDate(2026, 12, 1));
        if (result == 1) {
            // The amount field doubles as the text field of a failed mediation. That form has no
            // repayment method, hence the early return.
            form->amountField()->setText(QStringLiteral("拒绝还款"));
            return;
        }
        form->amountField()->setText(QStringLiteral("3000.5"));
        form->setInstalments(instalments);
        // The 31st makes the day of the month easy to recognise in the posted instalmentDate.
        form->setRepaymentDate(QDate(2027, 1, 31));
    }

    // The directory and the files in it are removed together with the fixture.
    QTemporaryDir m_files;
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window, which deletes it in cleanup(); each init() puts a new page here.
    MediateUpdatePage *m_page = nullptr;
};

void TestMediateUpdatePage::tabGoesThroughTheFieldsThenTheButtons_data()
{
    // Choosing the second result builds the rows anew, so their place in the Tab order has to come
    // out right a second time.
    QTest::addColumn<int>("result");
    QTest::newRow("agreed") << 0;
    QTest::newRow("refused: rows made again") << 1;
}

// Tab follows reading order: every field of the form, then 取消, then 提交.
void TestMediateUpdatePage::tabGoesThroughTheFieldsThenTheButtons()
{
    QFETCH(int, result);
    MediateUpdateWidget *form = m_page->form();
    if (result == 1)
        form->chooseStatus(1);
    auto *bar = form->findChild<AppBottomButtons *>();
    QVERIFY(bar);
    // findChildren() also returns hidden fields, which Tab passes over, so only the visible ones
    // are expected as stops.
    auto shownFields = [form] {
        QList<QLineEdit *> shown;
        for (QLineEdit *field : form->findChildren<QLineEdit *>()) {
            if (field->isVisible())
                shown << field;
        }
        return shown;
    };
    // Rows added to a shown form show on the next turn of the event loop.
    QTRY_VERIFY(!shownFields().isEmpty());
    const QList<QLineEdit *> fields = shownFields();
    QVERIFY(testsupport::tabTo(fields.first()));
    QList<QWidget *> stops;
    // Notes the focused widget, then presses Tab, until 提交 is among the stops. The limit of 60
    // ends the walk if 提交 is never reached.
    for (int i = 0; i < 60 && !stops.contains(bar->rightButton()); ++i) {
        stops << QApplication::focusWidget();
        QVERIFY(testsupport::key(form, Qt::Key_Tab));
    }
    stops << QApplication::focusWidget();
    const qsizetype cancel = stops.indexOf(bar->leftButton());
    // indexOf() gives -1 when 取消 was never focused, and 0 would mean that no field came before it.
    QVERIFY(cancel > 0);
    QCOMPARE(stops.indexOf(bar->rightButton()), cancel + 1);
    for (QLineEdit *field : std::as_const(fields)) {
        // The message names the field that was skipped or came after the buttons.
        QVERIFY2(stops.indexOf(field) >= 0 && stops.indexOf(field) < cancel, qPrintable(field->accessibleName()));
    }
}

void TestMediateUpdatePage::checksInOrder_data()
{
    // The count fills fields cumulatively and the message names the next one missing. With result
    // 0 and a count of 2, date and amount are set, so the method is asked for; with 4 every field
    // is set and only the file is missing. Result 1 has two fields, so its file is asked for at 2.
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
    // The task is kept instead of being run to its end at once, so the message is first seen while
    // the submission may still be going on, and then again after it has ended.
    auto submit = form->submit();
    QTRY_COMPARE(overlayText(), message);
    testsupport::runTask(std::move(submit));
    // The submission's spinner is gone; its check's message stays to be read.
    QCOMPARE(overlayText(), message);
    QCOMPARE(LoadingOverlay::current()->kind(), LoadingOverlay::Kind::info);
    // The detail request is in this list as well, so the test looks for the register path instead
    // of expecting an empty list.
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
    // A count of 1 means a single payment: the text changes its kind and repaymentMode turns
    // false, whereas 12 gave true.
    form->setInstalments(1);
    QCOMPARE(form->methodField()->text(), QStringLiteral("一次性还款/1期"));
    QCOMPARE(form->repaymentInfo().repaymentMode, false);
    form->setRepaymentDate(QDate(2027, 1, 31));
    QCOMPARE(form->repaymentDateField()->text(), QStringLiteral("2027-01-31"));
    // One chosen date fills two values, the day of the month and the full date.
    QCOMPARE(form->repaymentInfo().instalmentDate, 31);
    QCOMPARE(form->repaymentInfo().agreedRepaymentDate, QStringLiteral("2027-01-31"));
}

void TestMediateUpdatePage::instalmentsChosenByKeys_data()
{
    // The walk starts on the first kind, one payment. In the second row ↓ and Enter choose
    // instalments, → enters the counts at 3期 and two ↓ lead to 9期. In the third row ↓ goes to the
    // next count, the first ↑ returns to 3期 and the second ↑ stays there, so the list doesn't
    // wrap. In the last row Space on a count leaves the picker open, and Esc closes it without a
    // choice, so the field stays empty.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one payment: → Enter") << QList<int> { Qt::Key_Right, Qt::Key_Return } << "一次性还款/1期";
    QTest::newRow("instalments: ↓ Enter → ↓ ↓ Enter")
        << QList<int> { Qt::Key_Down, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return }
        << "分期还款/9期";
    QTest::newRow("back up: ↓ Space → ↓ ↑ ↑ Enter")
        << QList<int> { Qt::Key_Down, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up,
               Qt::Key_Return }
        << "分期还款/3期";
    QTest::newRow("Space only marks, Esc closes") << QList<int> { Qt::Key_Right, Qt::Key_Space, Qt::Key_Escape }
                                                  << "";
}

// 还款方式 from the keys alone: the field opens the picker, the arrows walk
// the kinds and counts, Enter on a count chooses it and closes the picker.
void TestMediateUpdatePage::instalmentsChosenByKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    KeyboardFocus::install();
    MediateUpdateWidget *form = m_page->form();
    QTRY_VERIFY(form->methodField() && form->methodField()->isVisible());
    QVERIFY(testsupport::tabTo(form->methodField()));
    QVERIFY(testsupport::keyClick(form->methodField(), Qt::Key_Return));
    InstallmentMethodWidget *picker = nullptr;
    QTRY_VERIFY((picker = m_window->findChild<InstallmentMethodWidget *>()) != nullptr);
    // The keys work from the focused item, so they must wait until the picker has put the focus on
    // its first kind.
    QTRY_COMPARE(QApplication::focusWidget(), picker->kindItems().at(0));
    // The keys go to the window and the picker pointer isn't used from here on, as the last key
    // closes and removes the picker.
    for (int key : keys)
        QVERIFY(testsupport::key(m_window.get(), key));
    QTRY_VERIFY(!m_window->findChild<InstallmentMethodWidget *>());
    QCOMPARE(form->methodField()->text(), shown);
    // The focus returns to the field however the picker was closed, by a choice or by Esc.
    QCOMPARE(QApplication::focusWidget(), form->methodField());
}

void TestMediateUpdatePage::datePickersOpenOnTheirDay_data()
{
    // Days are counted from today, so the rows hold on whatever date the tests run.
    QTest::addColumn<bool>("repayment");
    QTest::addColumn<int>("chosenDaysAgo"); // -1: none chosen
    QTest::newRow("调解时间, none chosen: today") << false << -1;
    QTest::newRow("调解时间, chosen: that day") << false << 3;
    QTest::newRow("还款时间, none chosen: today") << true << -1;
    QTest::newRow("还款时间, chosen: that day") << true << 5;
}

// The form's date pickers open on the field's day, else today, with it
// focused; Enter takes the day.
void TestMediateUpdatePage::datePickersOpenOnTheirDay()
{
    QFETCH(bool, repayment);
    QFETCH(int, chosenDaysAgo);
    KeyboardFocus::install();
    MediateUpdateWidget *form = m_page->form();
    QLineEdit *field = repayment ? form->repaymentDateField() : form->mediateDateField();
    QTRY_VERIFY(field && field->isVisible());
    QDate expected = QDate::currentDate();
    if (chosenDaysAgo >= 0) {
        // The number counts back for 调解时间 and forward for 还款时间: 3 gives a mediation three days
        // ago, 5 a repayment five days from now.
        expected = expected.addDays(repayment ? chosenDaysAgo : -chosenDaysAgo);
        if (repayment)
            form->setRepaymentDate(expected);
        else
            form->setMediateDate(expected);
    }
    QVERIFY(testsupport::tabTo(field));
    QVERIFY(testsupport::keyClick(field, Qt::Key_Return));
    QCalendarWidget *calendar = nullptr;
    // Looks the calendar up again on each poll, since it is created and shown some time after the
    // key.
    QTRY_VERIFY((calendar = m_window->findChild<QCalendarWidget *>()) && calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), expected);
    // The focus rests on a widget inside the calendar, so the test asks whether the calendar
    // contains it.
    QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Return));
    QTRY_VERIFY(!m_window->findChild<QCalendarWidget *>());
    // With no day chosen before, Enter alone puts today into the field.
    QCOMPARE(field->text(), expected.toString(QStringLiteral("yyyy-MM-dd")));
}

void TestMediateUpdatePage::choosingAResultResetsTheForm()
{
    MediateUpdateWidget *form = m_page->form();
    form->amountField()->setText(QStringLiteral("3000"));
    form->setInstalments(3);
    form->chooseStatus(1);
    QCOMPARE(form->statusIndex(), 1);
    QCOMPARE(form->amountField()->text(), QString());
    // The second result has no row for the method, so there is no field to return, and the count
    // of 3 set above is back at 0.
    QVERIFY(!form->methodField());
    QCOMPARE(form->repaymentInfo().instalmentCount, 0);
    form->chooseStatus(1); // the chosen one again also resets
    QCOMPARE(form->amountField()->text(), QString());
}

// Enter on the other step, the keys on it, chooses it a moment later and
// tells it chosen (Orca speaks no change of a name); a reader's press on
// the first brings the keys onto it as it chooses it: a reader hears it as
// they come, not again as a message.
void TestMediateUpdatePage::aStepIsToldChosenOnce()
{
    KeyboardFocus::install();
    MediateUpdateWidget *form = m_page->form();
    const QList<QAbstractButton *> steps = form->findChildren<QAbstractButton *>(QStringLiteral("selectStatusItem"));
    QCOMPARE(steps.size(), 2);
    QVERIFY(steps.at(0)->isChecked() && !steps.at(1)->isChecked());
    // The expected texts are built from the steps' names before any key is pressed, while the
    // first step is still the chosen one.
    const QString first = ReaderStates::chosenName(steps.at(0)->accessibleName(), true);
    const QString second = ReaderStates::chosenName(steps.at(1)->accessibleName(), true);
    // Created after the form is up, so it records the messages caused by the keys and the press
    // below.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(steps.at(1)));
    QVERIFY(testsupport::key(steps.at(1), Qt::Key_Return));
    QTRY_COMPARE(form->statusIndex(), 1);
    // The focus was already on this step when it became the chosen one, so no focus change tells
    // the reader and exactly one message has to.
    QCOMPARE(QApplication::focusWidget(), steps.at(1));
    QCOMPARE(events.messages(), QStringList { second });
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(steps.at(0));
    QVERIFY(node && node->actionInterface());
    // Goes through the accessible node as a screen reader would, without a mouse or key event.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form->statusIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), steps.at(0));
    QCOMPARE(events.messages().count(first), 0);
}

void TestMediateUpdatePage::submittedBody_data()
{
    // The last column joins type and subtype of the posted file: "1/101" goes with an agreement
    // and "2/201" with a failed mediation. The mode is posted as a string, "2" for instalments and
    // "1" for a single payment, though the form holds it as a bool. The amount typed as "3000.5"
    // becomes a number, and without an agreement the whole repaymentInfo is null.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("instalments");
    QTest::addColumn<QString>("repaymentInfo");
    QTest::addColumn<QString>("annex");
    QTest::newRow("instalments")
        << 0 << 6
        << R"({"instalmentCount":6,"instalmentDate":31,"agreedRepaymentAmount":3000.5,"agreedRepaymentDate":"2027-01-31",)"
           R"("settleCertificateUrl":"","creditorName":"","repaymentMode":"2"})"
        << "1/101";
    QTest::newRow("one-off")
        << 0 << 1
        << R"({"instalmentCount":1,"instalmentDate":31,"agreedRepaymentAmount":3000.5,"agreedRepaymentDate":"2027-01-31",)"
           R"("settleCertificateUrl":"","creditorName":"","repaymentMode":"1"})"
        << "1/101";
    QTest::newRow("no result") << 1 << 0 << "null" << "2/201";
}

void TestMediateUpdatePage::submittedBody()
{
    QFETCH(int, result);
    QFETCH(int, instalments);
    QFETCH(QString, repaymentInfo);
    QFETCH(QString, annex);
    // Both replies have to be in place before addFile() and submit(), which send the requests.
    m_service.replyData("POST", kUpload, uploaded("f1"));
    m_service.replyData("POST", kRegister, nullptr);
    fill(result, instalments);
    FileUploadProgressItemController::Pointer file = addFile(QStringLiteral("agreement.pdf"));
    // submit() refuses while an upload is unfinished, so the file's result is awaited first.
    QTRY_VERIFY(file->result());
    testsupport::runTask(m_page->form()->submit());
    QTRY_VERIFY(m_page->isComplete());
    const Json body = m_service.lastTo(kRegister).json();
    // The keys are collected in the order they were posted, so the comparison covers their order
    // as well as their presence.
    QStringList keys;
    for (const auto &[key, value] : body.items())
        keys << QString::fromStdString(key);
    QCOMPARE(keys,
        QStringList({ "id", "caseId", "mediationStatus", "mediationDate", "note", "repaymentInfo", "proveAnnexList" }));
    QVERIFY(body["id"] == "md1");
    // caseId is posted as null and not left out; the key list above counts on it.
    QVERIFY(body["caseId"].is_null());
    QVERIFY(body["mediationStatus"] == (result == 0 ? "391" : "380"));
    QVERIFY(body["mediationDate"] == "2026-12-01");
    // The text typed for a failed mediation goes out as the note; an agreement posts null there,
    // as its amount belongs to repaymentInfo.
    QVERIFY(body["note"] == (result == 0 ? Json() : Json("拒绝还款")));
    QCOMPARE(QString::fromStdString(body["repaymentInfo"].dump()), repaymentInfo);
    QCOMPARE(body["proveAnnexList"].size(), std::size_t(1));
    const Json &sent = body["proveAnnexList"][0];
    QVERIFY(sent["fileId"] == "f1");
    QVERIFY(sent["fileName"] == "履行还款协议.pdf");
    QCOMPARE(QString::fromStdString(sent["type"].get<std::string>() + "/" + sent["subtype"].get<std::string>()), annex);
}

void TestMediateUpdatePage::unfinishedUploadRefused_data()
{
    // A failed upload gets the same message as one still running: both lack a result, and the form
    // refuses either.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("message");
    QTest::newRow("mediated, uploading") << 0 << false << "正在上传履行还款协议，请稍后再试。";
    QTest::newRow("mediated, failed") << 0 << true << "正在上传履行还款协议，请稍后再试。";
    QTest::newRow("no result, uploading") << 1 << false << "正在上传附件，请稍后再试。";
}

void TestMediateUpdatePage::unfinishedUploadRefused()
{
    QFETCH(int, result);
    QFETCH(bool, failed);
    QFETCH(QString, message);
    fill(result, 3);
    m_service.replyData("POST", kUpload, uploaded("f1"));
    // One file is finished on purpose: the second, unfinished one is enough to stop the
    // submission.
    FileUploadProgressItemController::Pointer done = addFile(QStringLiteral("one.pdf"));
    QTRY_VERIFY(done->result());
    CannedReply second;
    // The failed case answers with an HTTP error and a body that isn't JSON; the other keeps the
    // upload open for the whole test.
    if (failed) {
        second.status = 500;
        second.body = "down";
    } else {
        second.never = true;
    }
    // Replaces the good reply after the first upload has used it, so only the second file is
    // affected.
    m_service.reply("POST", kUpload, second);
    FileUploadProgressItemController::Pointer pending = addFile(QStringLiteral("two.pdf"));
    // The failure must have reached the item, or this row would test a running upload a second
    // time.
    if (failed)
        QTRY_VERIFY(pending->failed());
    auto submit = m_page->form()->submit();
    QTRY_COMPARE(overlayText(), message);
    testsupport::runTask(std::move(submit));
    for (const auto &request : m_service.requests())
        QVERIFY(request.path != kRegister);
    QVERIFY(!m_page->isComplete());
}

void TestMediateUpdatePage::failedSubmissionKeepsTheValues()
{
    m_service.replyData("POST", kUpload, uploaded("f1"));
    // The upload succeeds and the registration alone is refused, so the submission passes the
    // form's own checks and fails at the service.
    m_service.replyEnvelope("POST", kRegister, 500, QStringLiteral("该案件已提交审核"), nullptr);
    fill(0, 6);
    FileUploadProgressItemController::Pointer file = addFile(QStringLiteral("agreement.pdf"));
    QTRY_VERIFY(file->result());
    testsupport::runTask(m_page->form()->submit());
    // The service's message is shown as a toast, unlike the form's own checks, which use the
    // overlay.
    QTRY_VERIFY(m_sink.shown.contains(QStringLiteral("该案件已提交审核")));
    QVERIFY(!m_page->isComplete());
    MediateUpdateWidget *form = m_page->form();
    // A refused submission leaves the fields and the uploaded file in place, so the user can
    // submit again without entering anything twice.
    QCOMPARE(form->amountField()->text(), QStringLiteral("3000.5"));
    QCOMPARE(form->methodField()->text(), QStringLiteral("分期还款/6期"));
    QCOMPARE(form->repaymentDateField()->text(), QStringLiteral("2027-01-31"));
    QCOMPARE(form->uploadController()->items().size(), 1);
}

} // namespace tst_mediate_update_page

CHENGXI_TEST(tst_mediate_update_page::TestMediateUpdatePage);
#include "tst_mediate_update_page.moc"
