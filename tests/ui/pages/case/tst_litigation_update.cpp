/*
 * Tests the page that reports progress in a litigation case, from its model up to the side panel
 * it opens in. The model loads the case, its user tasks and a proposed judgment amount; task codes
 * become menu steps, and the chosen step decides which fields and file slots the form has.
 * Submitting checks the input first, then posts a body to the path for that step, and an accepted
 * report brings up a completion card. A fake service answers; init() registers the common answers,
 * and a test replaces one by registering the same path again before it opens the page.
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
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_upload_progress_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_litigation_update {

using testsupport::FakeService;
using testsupport::runTask;

namespace {

// The c1 in these paths is the case id the page is opened with, and the caseId expected in the
// bodies.
const QString kCase = QStringLiteral("/order-service/orderCase/findByCaseId/c1");
const QString kTasks = QStringLiteral("/order-service/caseInfoI/getUserTaskList");
const QString kAmount = QStringLiteral("/order-service/litigation/getJudgmentAmount/c1");
const QString kUpload = QStringLiteral("/file-service/file/upload");
const QString kRegister = QStringLiteral("/order-service/litigation/caseReceived");
const QString kAnnouncement = QStringLiteral("/order-service/litigation/registrationAnnouncementFee");
const QString kHearingNotice = QStringLiteral("/order-service/litigation/trialSessionsNotice");
const QString kHearing = QStringLiteral("/order-service/litigation/trialSessions");
const QString kJudgment = QStringLiteral("/order-service/litigation/judgment");

// Builds the task answer, one task per string, with ids t1, t2 and so on in order. A string may
// hold several codes split by commas: "420" followed by "421,430" gives two tasks, and the steps
// made from the second string all carry t2.
Json tasks(const QStringList &keys)
{
    Json list = Json::array();
    int n = 0;
    for (const QString &key : keys)
        list.push_back(Json { { "taskId", "t" + std::to_string(++n) }, { "taskName", "办理" },
            { "taskDefinitionKey", key.toStdString() } });
    return list;
}

// Text of the overlay now on show, or an empty text when there is none, so QTRY_COMPARE can start
// polling before the message has appeared.
QString overlayText()
{
    return LoadingOverlay::current() ? LoadingOverlay::current()->text() : QString();
}

// Menu captions in order, read from the steps and not from the buttons, so that menu() can compare
// the two. Tasks with several codes have been split by then, so first() is the status the step
// stands for.
QStringList labels(const LitigationUpdateWidget *form)
{
    QStringList texts;
    for (const CaseDealProcess &step : form->menuSteps())
        texts << getLitigationStatusOperationDescription(step.processStatus.first());
    return texts;
}

} // namespace

class TestLitigationUpdate : public QObject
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
        m_sink.shown.clear();
        // This case has no repaymentInfo, so forms open without an agreed amount filled in. Its
        // sueAmount of 12000 is what the header shows as 12000.0元.
        m_service.replyData("GET", kCase,
            Json { { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "debtorName", "张三" }, { "sueAmount", 12000 },
                { "caseStage", "412" } });
        // An amount of 0 counts as no proposal, so 判决金额 stays open for typing unless a test
        // registers another amount.
        m_service.replyData("GET", kAmount, 0);
        // Uploads come back with the id f1, which the report bodies then carry as fileId.
        m_service.replyData("POST", kUpload,
            Json { { "id", "f1" }, { "fileName", "a.pdf" }, { "fileSuffix", "pdf" }, { "fileUrl", "u" },
                { "fileSize", 70 }, { "createTime", "2026-12-14 10:00:00" } });
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void dealProcess_data();
    void dealProcess();
    void loadKeepsEarlierValuesOnFailure();
    void judgmentAmountArrivesSilently();
    void menu_data();
    void menu();
    // Qt Test pairs a test slot with the slot of the same name plus _data, so this lends the rows
    // of menu() to the panel test as well. The labels column is simply not fetched there.
    void panelOpensOnTheChosenStep_data() { menu_data(); }
    void panelOpensOnTheChosenStep();
    void stepChosenByKeysIsToldByItsName();
    void announcementPrompt_data();
    void announcementPrompt();
    void registrationChecks_data();
    void registrationChecks();
    void registrationBody();
    void announcementPerStep_data();
    void announcementPerStep();
    void tabGoesThroughTheFieldsThenTheButtons();
    void announcementTimeByKeys_data();
    void announcementTimeByKeys();
    void hearingTimeSent();
    void hearingAnswersYesOrNo();
    void refusedReportKeepsTheForm();
    void secondSubmitSendsNothing();
    void submitPressedAnyWayChecksAsAClick_data();
    void submitPressedAnyWayChecksAsAClick();
    void formHeldWhileAReportIsSent();
    void unsentInputAsksFirst_data();
    void unsentInputAsksFirst();
    void completionCard_data();
    void completionCard();
    void headerColumns();
    void prefill_data();
    void prefill();
    void prefillAgainAfterSwitchingSteps();
    void repaidGuard_data();
    void repaidGuard();
    void pickersFillTheRecord();
    void settlementBodyAndCard();
    void withdrawalBodies_data();
    void withdrawalBodies();
    void fulfilmentAmount_data();
    void fulfilmentAmount();
    void enforcementFilingSlots();

private:
    // Opens the page directly in a window, with one task per key, and comes back once the form is
    // built or the load has failed. The window owns the page, and the next open() replaces both.
    // Answers other than the task list have to be registered before this call, because the load
    // starts in here.
    LitigationUpdatePage *open(const QStringList &keys, int width = 900)
    {
        m_service.replyData("GET", kTasks, tasks(keys));
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        auto *page = new LitigationUpdatePage(QStringLiteral("c1"), m_window.get());
        page->resize(width, 700);
        uitest::showWindow(m_window.get(), QSize(width, 700));
        // QTRY_VERIFY leaves its function by a plain return, which a method with a result can't
        // contain, so it runs inside a lambda. A failed wait is recorded there, but this method
        // still goes on and returns the page.
        [&] { QTRY_VERIFY(page->form() || page->model()->isError()); }();
        return page;
    }
    // The page in its panel "案件状态更新", as the case pages open it.
    LitigationUpdatePage *openInPanel(const QStringList &keys, std::optional<QCoro::Task<std::optional<bool>>> &closing)
    {
        m_service.replyData("GET", kTasks, tasks(keys));
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        uitest::showWindow(m_window.get(), QSize(1200, 700));
        // The task stays pending while the panel is open and has its result once the panel closes.
        // It is handed to the caller, who can then wait for that result.
        closing = showLitigationUpdateDialog(QStringLiteral("c1"), m_window.get());
        LitigationUpdatePage *page = nullptr;
        // findChild is asked again at each poll, since the page comes into being during the wait.
        // The order of the && terms keeps page and form() from being used while they are null.
        [&] {
            QTRY_VERIFY(
                (page = m_window->findChild<LitigationUpdatePage *>()) && page->form() && page->form()->isVisible());
        }();
        // Clicks go where the panel stands once it has slid in.
        auto *panel = qobject_cast<RightWindow *>(ModalOverlay::enclosing(page));
        // The slide is over when the panel's right edge meets that of the overlay around it. A
        // click aimed earlier could miss a button that is still moving.
        [&] { QTRY_COMPARE(panel->panel()->geometry().right(), panel->rect().right()); }();
        return page;
    }
    // A slot file: finished (uploaded to the fake) or still without a result.
    FileUploadProgressItemController::Pointer file(bool finished)
    {
        // The files share this one path and are written anew at each call. That is enough, as the
        // fake gives the same canned answer to each upload.
        const QString path = m_dir.filePath(QStringLiteral("a.pdf"));
        QFile out(path);
        [&] { QVERIFY(out.open(QIODevice::WriteOnly)); }();
        out.write("%PDF-1.4");
        out.close();
        auto item = FileUploadProgressItemController::init(path);
        // Without this the item has no result yet, and the form's checks take it for an upload
        // still running.
        if (finished)
            runTask(item->uploadFile());
        return item;
    }
    // Fills the first upTo of the three text fields in the order in which submit() checks them: 2
    // leaves just 立案费 empty, 0 leaves the form blank. Numbers above 3 are cut to 3.
    void fillRegistration(LitigationUpdateWidget *form, int upTo)
    {
        const QStringList texts { QStringLiteral("(2026)浙0106民初1号"), QStringLiteral("2026-12-01"),
            QStringLiteral("50") };
        const QStringList captions { QStringLiteral("案号"), QStringLiteral("立案时间"), QStringLiteral("立案费") };
        for (int i = 0; i < std::min(upTo, 3); ++i)
            form->field(captions.at(i))->setText(texts.at(i));
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    // Parent of the page under test, so resetting it deletes the page and its form too. Pointers
    // to them must not be used after that.
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
};

// Expected steps are written as task:code, in menu order. The code 430 is replaced by 431 and 495,
// one for each outcome of the judgment; 494 stays and brings 493 along; an unknown code gives a
// pending step, written here as 0. Steps made from one task share its id.
void TestLitigationUpdate::dealProcess_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("steps"); // "task:code"
    QTest::newRow("judgment splits") << QStringList { "430" } << QStringList { "t1:431", "t1:495" };
    QTest::newRow("repaid withdrawal adds the other") << QStringList { "494" } << QStringList { "t1:494", "t1:493" };
    QTest::newRow("one task, two codes") << QStringList { "412,413" } << QStringList { "t1:412", "t1:413" };
    QTest::newRow("two tasks in order") << QStringList { "420", "421,430" }
                                        << QStringList { "t1:420", "t2:421", "t2:431", "t2:495" };
    QTest::newRow("unknown code is pending") << QStringList { "999" } << QStringList { "t1:0" };
}

void TestLitigationUpdate::dealProcess()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, steps);
    m_service.replyData("GET", kTasks, tasks(keys));
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    QStringList got;
    for (const CaseDealProcess &step : runTask(model.getDealProcess()))
        got << step.taskId.value_or(QString()) + u':' + getLitigationStatusCode(step.processStatus.first());
    // Taken by reference, because the text is changed in place: "t1:" becomes "t1:0" and can then
    // be compared with the row.
    for (QString &one : got) {
        if (one.endsWith(u':'))
            one += u'0'; // pending's code is the empty text
    }
    QCOMPARE(got, steps);
    QCOMPARE(m_service.lastTo(kTasks).rawQuery, QByteArray("caseId=c1"));
    // A task without an id gives nothing.
    CaseDealProcess noId;
    // A status is set, so the missing task id is the one reason for the empty result.
    noId.processStatus = { LitigationStatus::register_ };
    QVERIFY(LitigationStatusUpdateModel::splitSteps({ noId }).isEmpty());
}

void TestLitigationUpdate::loadKeepsEarlierValuesOnFailure()
{
    m_service.replyData("GET", kTasks, tasks({ QStringLiteral("412") }));
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    // This first load succeeds and leaves the values that have to outlast the failed one.
    runTask(model.initData());
    QVERIFY(model.caseInfoDetail());
    QCOMPARE(model.dealProcess().size(), 1);
    m_service.replyEnvelope("GET", kTasks, 500, QStringLiteral("任务查询失败"), nullptr);
    // The case itself is still answered well; the task list alone fails. That is enough to put the
    // model into its error state, and the service's message reaches the toast sink once.
    runTask(model.initData());
    QVERIFY(model.isError());
    QCOMPARE(m_sink.shown, QStringList { QStringLiteral("任务查询失败") });
    // Case and steps still come from the first load: a failed reload reports its error without
    // emptying what is there.
    QVERIFY(model.caseInfoDetail());
    QCOMPARE(model.dealProcess().size(), 1);
}

void TestLitigationUpdate::judgmentAmountArrivesSilently()
{
    m_service.replyData("GET", kTasks, tasks({ QStringLiteral("496") }));
    m_service.replyData("GET", kAmount, 12000);
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    int notified = 0;
    connect(&model, &BaseModel::changed, this, [&notified] { ++notified; });
    runTask(model.initData());
    const int afterLoad = notified;
    // The amount comes in by a request of its own, apart from the load. It is stored without
    // raising changed, so the count stays where the load left it, and the number 12000 is kept as
    // the text 12000.0. judgmentAmountArrived is the signal that tells of it.
    QTRY_COMPARE(model.judgmentAmount(), std::optional<QString>(QStringLiteral("12000.0")));
    QCOMPARE(notified, afterLoad);
}

// selected is the index of the step the form opens on. An announcement step goes before the
// others: 412 with 413 opens on index 1, and 430 with 432 gives three steps and opens on index 2.
// Of two announcements the later one stays, so 413 with 432 leaves a menu of one. Without an
// announcement the form opens on the first step.
void TestLitigationUpdate::menu_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("selected");
    QTest::newRow("filing then its announcement")
        << QStringList { "412", "413" } << QStringList { "立案", "立案后公告" } << 1;
    QTest::newRow("judgments and the later announcement")
        << QStringList { "430", "432" } << QStringList { "判决（胜诉）", "判决（败诉）", "判决后公告" } << 2;
    QTest::newRow("only the last announcement") << QStringList { "413", "432" } << QStringList { "判决后公告" } << 0;
    QTest::newRow("one ordinary step") << QStringList { "440" } << QStringList { "判决生效" } << 0;
}

void TestLitigationUpdate::menu()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, labels);
    QFETCH(int, selected);
    LitigationUpdatePage *page = open(keys);
    LitigationUpdateWidget *form = page->form();
    // The name is qualified because QFETCH has declared a local variable labels, which hides the
    // helper function.
    QCOMPARE(tst_litigation_update::labels(form), labels);
    QCOMPARE(form->selectedIndex(), selected);
    QCOMPARE(form->menuItems().size(), labels.size());
    // accessibleName holds the bare caption. The name a reader gets from the interface below may
    // add the mark for the chosen step, so the two are compared apart.
    QCOMPARE(form->menuItems().at(selected)->accessibleName(), labels.at(selected));
    QVERIFY(form->menuItems().at(selected)->isChecked());
    // A reader hears the chosen step say so in its name.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QAccessibleInterface *step = QAccessible::queryAccessibleInterface(form->menuItems().at(i));
        QCOMPARE(step->text(QAccessible::Name), ReaderStates::chosenName(labels.at(i), i == selected));
    }
}

// The panel takes the keys on the step chosen and shown, wherever it stands
// in the menu (the announcement last), not on the menu's first step.
void TestLitigationUpdate::panelOpensOnTheChosenStep()
{
    // The rows come from menu_data(), which covers a chosen step at the start, in the middle of
    // nowhere else, and at the end of the menu.
    QFETCH(QStringList, keys);
    QFETCH(int, selected);
    // Installed before the panel opens, because the test is about where the focus lands on
    // opening.
    KeyboardFocus::install();
    std::optional<QCoro::Task<std::optional<bool>>> closing;
    LitigationUpdatePage *page = openInPanel(keys, closing);
    QVERIFY(page);
    QAbstractButton *chosen = page->form()->menuItems().at(selected);
    QVERIFY(chosen->isChecked());
    // The focus may arrive after the panel has slid in, so it is polled for.
    QTRY_COMPARE(QApplication::focusWidget(), chosen);
}

// Enter on a step chooses it: the keys stay, and a reader hears its name say
// it is chosen (Orca speaks no push button's check).
void TestLitigationUpdate::stepChosenByKeysIsToldByItsName()
{
    KeyboardFocus::install();
    LitigationUpdatePage *page = open({ QStringLiteral("411"), QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    // There is no announcement in this menu, so the first step is chosen and 立案 is the one left to
    // switch to.
    QCOMPARE(form->selectedIndex(), 0);
    QAbstractButton *step = form->menuItems().at(1);
    QVERIFY(testsupport::tabTo(step));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(step);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("立案"));
    // Created before the key press, so that the change of name falls into its record.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(step, Qt::Key_Return));
    QTRY_COMPARE(form->selectedIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), step);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("立案，已选中"));
    // The step chosen before has lost its mark and is back to its bare caption, so a reader never
    // finds two steps called chosen.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->menuItems().at(0))->text(QAccessible::Name),
        QStringLiteral("先调立案"));
    bool told = false;
    // The other step changes its name too, so an event has to match this node's id as well as the
    // new name.
    for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::NameChanged))
        told = told || (event.id == QAccessible::uniqueId(node) && event.name == QStringLiteral("立案，已选中"));
    QVERIFY(told);
}

// An empty answer stands for a click outside the alert, which presses neither button.
void TestLitigationUpdate::announcementPrompt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("不公告") << QStringLiteral("不公告");
    QTest::newRow("公告") << QStringLiteral("公告");
    QTest::newRow("closed beside it") << QString();
}

// Going from the announcement back to 立案 first asks whether an announcement is made. The button
// roles are easy to mix up: 不公告 is the cancel button, and it is the one that lets the switch
// happen. 公告 is the confirm button; it stays on the announcement but empties its form. Closing the
// alert without an answer keeps both the step and the 300 typed in.
void TestLitigationUpdate::announcementPrompt()
{
    QFETCH(QString, answer);
    LitigationUpdatePage *page = open({ QStringLiteral("412"), QStringLiteral("413") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("公告费金额"))->setText(QStringLiteral("300"));
    form->chooseStep(0);
    CenterAlert *alert = uitest::openOverlay<CenterAlert>(m_window.get());
    QVERIFY(alert);
    QStringList texts;
    for (QLabel *label : alert->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("该案件立案后是否公告")), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("公告提醒")));
    if (answer == QStringLiteral("不公告"))
        alert->cancelButton()->click();
    else if (answer == QStringLiteral("公告"))
        alert->confirmButton()->click();
    else
        uitest::clickAt(m_window.get(), QPoint(5, 5));
    QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(m_window.get()));
    if (answer == QStringLiteral("不公告")) {
        QCOMPARE(form->selectedIndex(), 0);
        // Looked up again after the answer, as the fields on the form depend on the step it now
        // shows.
        QVERIFY(form->field(QStringLiteral("案号")));
        QVERIFY(form->field(QStringLiteral("案号"))->text().isEmpty());
        QCOMPARE(form->field(QStringLiteral("案号"))->placeholderText(),
            u'(' + QString::number(QDate::currentDate().year()) + QStringLiteral(")...民...号"));
    } else if (answer == QStringLiteral("公告")) {
        QCOMPARE(form->selectedIndex(), 1);
        QVERIFY(form->field(QStringLiteral("公告费金额"))->text().isEmpty());
    } else {
        QCOMPARE(form->selectedIndex(), 1);
        QCOMPARE(form->field(QStringLiteral("公告费金额"))->text(), QStringLiteral("300"));
    }
}

// Rows follow the order in which submit() checks: the number, its format, the date, the fee, then
// the slots from first to last. A row fills in what comes before the point it tests and leaves a
// gap there, so the message tells which check was reached.
void TestLitigationUpdate::registrationChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>(
        "uploads"); // 0 none, 1 slot 1 done, 2 uploads 1-2 done, 3 slot 1 uploading, 4 uploads 1-2 done, 3 uploading
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << QString() << 0 << 0 << "请输入案号";
    // The hint names the current year, so the expected text is put together at run time.
    const QString format = QStringLiteral("请按\"(") + QString::number(QDate::currentDate().year())
        + QStringLiteral(")...民...号\"格式输入案号");
    // The format check asks for little: four digits in a row and a 号 after 民. "2023民初" lacks the 号
    // and "民初123号" has three digits, while "x1234y民z号" in the next row passes and gets as far as
    // the date.
    QTest::newRow("no 号 after 民") << QStringLiteral("2023民初") << 0 << 0 << format;
    QTest::newRow("no four digits") << QStringLiteral("民初123号") << 0 << 0 << format;
    QTest::newRow("no date") << QStringLiteral("x1234y民z号") << 1 << 0 << "请输入立案时间";
    QTest::newRow("no fee") << QString() << 2 << 0 << "请输入立案费";
    QTest::newRow("notice uploading") << QString() << 3 << 3 << "正在上传受理通知书，请稍后再试。";
    QTest::newRow("no notice") << QString() << 3 << 0 << "请上传受理通知书。";
    QTest::newRow("no payment notice") << QString() << 3 << 1 << "请上传缴费通知书。";
    // The third slot may stay empty, but once an upload runs in it the report has to wait for that
    // file.
    QTest::newRow("receipt uploading") << QString() << 3 << 4 << "正在上传立案费收款票据，请稍后再试。";
}

void TestLitigationUpdate::registrationChecks()
{
    QFETCH(QString, number);
    QFETCH(int, filled);
    QFETCH(int, uploads);
    QFETCH(QString, message);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, filled);
    // Takes the place of the well-formed number that fillRegistration may have entered.
    if (!number.isEmpty())
        form->field(QStringLiteral("案号"))->setText(number);
    // The codes for uploads overlap: 1 fills the first slot, 2 also the second, and 4 adds an
    // unfinished file in the third. 3 stands apart, with an unfinished file in the first slot
    // alone.
    if (uploads == 3)
        form->slot(0)->addItemControllers({ file(false) });
    if (uploads == 1 || uploads == 2 || uploads == 4)
        form->slot(0)->addItemControllers({ file(true) });
    if (uploads == 2 || uploads == 4)
        form->slot(1)->addItemControllers({ file(true) });
    if (uploads == 4)
        form->slot(2)->addItemControllers({ file(false) });
    // The task is started but not yet waited for, so the message can be compared while it is on
    // show. It is then run to its end before the count, which proves that no report followed the
    // message.
    auto sending = form->submit();
    QTRY_COMPARE(overlayText(), message);
    runTask(std::move(sending));
    QCOMPARE(m_service.countOf(kRegister), 0);
}

void TestLitigationUpdate::registrationBody()
{
    m_service.replyData("POST", kRegister, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    // The third slot is optional.
    runTask(form->submit());
    QCOMPARE(m_service.countOf(kRegister), 1);
    const Json body = m_service.lastTo(kRegister).json();
    QStringList keys;
    for (const auto &item : body.items())
        keys << QString::fromStdString(item.key());
    // Json keeps keys in the order they were added, so this compare covers the order, missing keys
    // and surplus keys at once.
    QCOMPARE(keys.join(u','),
        QStringLiteral("caseId,taskId,caseLitigationNo,caseReceivingDate,courtFilingFee,litigationAnnexList"));
    QVERIFY(body["caseId"] == "c1" && body["taskId"] == "t1");
    QVERIFY(body["caseLitigationNo"] == "(2026)浙0106民初1号");
    QVERIFY(body["caseReceivingDate"] == "2026-12-01" && body["courtFilingFee"] == "50");
    // Two entries for two files: the empty third slot adds none. subtype tells the slots apart,
    // 201 for the first and 202 for the second, and the fee above goes out as text, not as a
    // number.
    QCOMPARE(body["litigationAnnexList"].size(), 2u);
    QVERIFY(body["litigationAnnexList"][0]["type"] == "2" && body["litigationAnnexList"][0]["subtype"] == "201");
    QVERIFY(body["litigationAnnexList"][1]["subtype"] == "202");
    QVERIFY(body["litigationAnnexList"][0]["fileId"] == "f1");
    QTRY_VERIFY(page->isComplete());
}

// Both announcement steps post to kAnnouncement and are told apart by what they send: 413 gives
// fileACase 0 with type 4 and subtype 402, 432 gives 1 with 6 and 602. The placeholder of 公告类型
// differs as well.
void TestLitigationUpdate::announcementPerStep_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fileACase");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("subtype");
    QTest::newRow("after filing") << "413"
                                  << "0"
                                  << "4"
                                  << "402";
    QTest::newRow("after judgment") << "432"
                                    << "1"
                                    << "6"
                                    << "602";
}

void TestLitigationUpdate::announcementPerStep()
{
    QFETCH(QString, key);
    QFETCH(QString, fileACase);
    QFETCH(QString, type);
    QFETCH(QString, subtype);
    m_service.replyData("POST", kAnnouncement, nullptr);
    LitigationUpdatePage *page = open({ key });
    LitigationUpdateWidget *form = page->form();
    QCOMPARE(form->field(QStringLiteral("公告类型"))->placeholderText(),
        key == QLatin1String("432") ? QStringLiteral("判决后送达公告") : QStringLiteral("立案后送达公告"));
    form->field(QStringLiteral("公告时间"))->setText(QStringLiteral("2030-01-01"));
    form->field(QStringLiteral("公告费金额"))->setText(QStringLiteral("300"));
    // Time and fee are in place, so the missing file is what stops this first attempt. The same
    // form is then completed and sent.
    auto uploading = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传公告费凭证"));
    runTask(std::move(uploading));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kAnnouncement).json();
    const QString sent = QString::fromStdString(body.dump());
    // Compared as far as the opening of annexList, whose entries are checked field by field below.
    // This body has no taskId, unlike that of the registration, and a remark that was not given
    // goes out as empty text.
    QVERIFY2(sent.startsWith(
                 QStringLiteral(
                     R"({"caseId":"c1","noticeTime":"2030-01-01","announcementFee":"300","remark":"","fileACase":")")
                 + fileACase + QStringLiteral(R"(","annexList":[)")),
        qPrintable(sent));
    QVERIFY(body["annexList"][0]["type"] == type.toStdString());
    QVERIFY(body["annexList"][0]["subtype"] == subtype.toStdString());
    QTRY_VERIFY(page->isComplete());
}

// Tab follows reading order: every field of the step, then 取消, then 提交.
void TestLitigationUpdate::tabGoesThroughTheFieldsThenTheButtons()
{
    LitigationUpdatePage *page = open({ QStringLiteral("413") });
    LitigationUpdateWidget *form = page->form();
    auto *bar = form->findChild<AppBottomButtons *>();
    QVERIFY(bar);
    QLineEdit *time = form->field(QStringLiteral("公告时间"));
    QLineEdit *fee = form->field(QStringLiteral("公告费金额"));
    QVERIFY(time && fee);
    QVERIFY(testsupport::tabTo(time));
    QList<QWidget *> stops;
    // Walks by Tab and notes the focus before each press until 提交 has been reached. The limit of
    // 60 ends the walk if it never is, and the checks below then fail instead of the test hanging.
    for (int i = 0; i < 60 && !stops.contains(bar->rightButton()); ++i) {
        stops << QApplication::focusWidget();
        QVERIFY(testsupport::key(form, Qt::Key_Tab));
    }
    stops << QApplication::focusWidget();
    // indexOf gives the first visit to a widget. The walk starts on 公告时间 at index 0, so the fee
    // has to lie between 0 and 取消, and 提交 has to come directly after 取消.
    const qsizetype cancel = stops.indexOf(bar->leftButton());
    QVERIFY(cancel > 0);
    QCOMPARE(stops.indexOf(bar->rightButton()), cancel + 1);
    QVERIFY(stops.indexOf(fee) > 0 && stops.indexOf(fee) < cancel);
}

// The picker opens on the day the field holds, or on today when it is empty, and the arrows move
// from there: Left goes one day back, Right goes from 2023-02-14 to 2023-02-15. Enter takes the
// day reached. Esc leaves the field as it was, even after a move. Return and Space both open the
// picker.
void TestLitigationUpdate::announcementTimeByKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("openKey");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("after");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("empty: today") << QString() << int(Qt::Key_Return) << QList<int> { Qt::Key_Return } << today;
    QTest::newRow("empty: Left, Enter") << QString() << int(Qt::Key_Space) << QList<int> { Qt::Key_Left, Qt::Key_Enter }
                                        << yesterday;
    QTest::newRow("held day: Right, Enter")
        << QStringLiteral("2023-02-14") << int(Qt::Key_Return) << QList<int> { Qt::Key_Right, Qt::Key_Return }
        << QStringLiteral("2023-02-15");
    QTest::newRow("held day: Down, Esc") << QStringLiteral("2023-02-14") << int(Qt::Key_Space)
                                         << QList<int> { Qt::Key_Down, Qt::Key_Escape } << QStringLiteral("2023-02-14");
}

void TestLitigationUpdate::announcementTimeByKeys()
{
    QFETCH(QString, before);
    QFETCH(int, openKey);
    QFETCH(QList<int>, keys);
    QFETCH(QString, after);
    KeyboardFocus::install();
    LitigationUpdatePage *page = open({ QStringLiteral("413") });
    QLineEdit *field = page->form()->field(QStringLiteral("公告时间"));
    field->setText(before);
    QVERIFY(testsupport::tabTo(field));
    QVERIFY(testsupport::key(field, openKey));
    DatePickerPanel *panel = nullptr;
    QTRY_VERIFY((panel = page->window()->findChild<DatePickerPanel *>()) != nullptr);
    // The panel can exist before its calendar has the focus, and keys pressed in between would not
    // go to the calendar, so the test waits for both.
    QTRY_VERIFY(QApplication::focusWidget() && panel->calendar()->isAncestorOf(QApplication::focusWidget()));
    for (int one : keys)
        QVERIFY(testsupport::key(field, one));
    // Enter and Esc both have to take the panel away, so this wait serves all the rows.
    QTRY_VERIFY(!page->window()->findChild<DatePickerPanel *>());
    QCOMPARE(field->text(), after);
    // Closing gives the keys back to the field the picker was opened from, so the person can go on
    // from there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
}

void TestLitigationUpdate::hearingTimeSent()
{
    m_service.replyData("POST", kHearingNotice, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("420") });
    LitigationUpdateWidget *form = page->form();
    form->setHearingTime(QDateTime(QDate(2024, 5, 6), QTime(9, 5)));
    QCOMPARE(form->field(QStringLiteral("开庭时间"))->text(), QStringLiteral("2024-05-06 09:05"));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    // The text on show is not what is sent: the field reads to the minute, and the body adds
    // seconds and milliseconds as zeros.
    QVERIFY(m_service.lastTo(kHearingNotice).json()["trialSessionsDate"] == "2024-05-06 09:05:00.000");
}

// 被告是否出席 picked by keys from its 是/否 picker, a dialog named by the
// field it fills.
void TestLitigationUpdate::hearingAnswersYesOrNo()
{
    KeyboardFocus::install();
    m_service.replyData("POST", kHearing, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("421") });
    LitigationUpdateWidget *form = page->form();
    QLineEdit *present = form->field(QStringLiteral("被告是否出席"));
    QVERIFY(testsupport::tabTo(present));
    QVERIFY(testsupport::keyClick(present, Qt::Key_Return));
    ActionSheets *picker = nullptr;
    QTRY_VERIFY((picker = uitest::openOverlay<ActionSheets>(m_window.get())) != nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(picker)->role(), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name), QStringLiteral("被告是否出席"));
    QTRY_VERIFY(picker->isAncestorOf(QApplication::focusWidget()));
    // One step down from where the picker opens is 否, and Return takes it.
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Down));
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Return));
    QTRY_COMPARE(present->text(), QStringLiteral("否"));
    QTRY_COMPARE(QApplication::focusWidget(), present);
    form->field(QStringLiteral("开庭结果"))->setText(QStringLiteral("已审理"));
    // Both answers are given by now, so the missing file is what the message is about.
    auto noFile = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传附件"));
    runTask(std::move(noFile));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kHearing).json();
    // 否 goes out as the boolean false, not as the text shown in the field.
    QVERIFY(body["defendantPresent"].is_boolean() && body["defendantPresent"] == false);
    QVERIFY(body["trialSessionsResult"] == "已审理");
}

// A refusal by the service must cost the person none of their input: its message is shown once,
// the page doesn't count as complete, and text and files stay for another try.
void TestLitigationUpdate::refusedReportKeepsTheForm()
{
    m_service.replyEnvelope("POST", kRegister, 500, QStringLiteral("案号重复"), nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    runTask(form->submit());
    QCOMPARE(m_sink.shown, QStringList { QStringLiteral("案号重复") });
    QVERIFY(!page->isComplete());
    // The same pointer as before, so the form was kept and not built anew with like values.
    QCOMPARE(page->form(), form);
    QCOMPARE(form->field(QStringLiteral("立案费"))->text(), QStringLiteral("50"));
    QCOMPARE(form->slot(0)->uploadInfoList().size(), 1);
}

void TestLitigationUpdate::secondSubmitSendsNothing()
{
    m_service.replyData("POST", kRegister, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    // Both are started before either is waited for, as in a double click. The second is then run
    // to its end first, while the first still has its report in hand, and the count shows that one
    // report went out for the two.
    auto first = form->submit();
    auto second = form->submit();
    runTask(std::move(second));
    runTask(std::move(first));
    QCOMPARE(m_service.countOf(kRegister), 1);
}

void TestLitigationUpdate::submitPressedAnyWayChecksAsAClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse click") << "click";
    QTest::newRow("reader's Press action") << "press";
    QTest::newRow("Space on the focused button") << "space";
}

void TestLitigationUpdate::submitPressedAnyWayChecksAsAClick()
{
    // "先调时间" left empty: whatever way "提交" is pressed, the check runs
    // at once as for a click, the message shows and a reader finds it.
    QFETCH(QString, how);
    const QString kMediateFirst = QStringLiteral("/order-service/litigation/preMediate");
    std::optional<QCoro::Task<std::optional<bool>>> closing;
    LitigationUpdatePage *page = openInPanel({ QStringLiteral("411") }, closing);
    QVERIFY(page);
    QAbstractButton *submit = page->findChild<AppBottomButtons *>()->rightButton();
    QVERIFY(submit);
    QVERIFY(testsupport::settle(submit));
    if (how == u"click") {
        QVERIFY(testsupport::click(submit));
    } else if (how == u"press") {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(submit);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("提交"));
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Goes through the accessibility interface, as a screen reader would, without a mouse or
        // key event.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        // The key is sent to the native window and finds the button through the focus, as a real
        // key press does. That is why the focus is set first.
        submit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Space);
    }
    // At once, as the click's own release runs it.
    QCOMPARE(uitest::infoOverlayText(), QStringLiteral("请选择先调时间"));
    QCOMPARE(QApplication::focusWidget(), submit);
    bool heard = false;
    // A lambda can't name itself, so the recursive walk is held in a std::function and captured by
    // reference. It goes through the accessible tree below the window, passes over null children
    // and looks for a notification that carries the message.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::Notification && node->text(QAccessible::Name) == u"请选择先调时间")
            heard = true;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface *child = node->child(i))
                walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(m_window.get()));
    QVERIFY(heard);
    QCOMPARE(m_service.countOf(kMediateFirst), 0);
}

void TestLitigationUpdate::formHeldWhileAReportIsSent()
{
    // The service holds the report while the person goes on clicking.
    testsupport::CannedReply held;
    held.never = true;
    m_service.reply("POST", kJudgment, held);
    std::optional<QCoro::Task<std::optional<bool>>> closing;
    LitigationUpdatePage *page = openInPanel({ QStringLiteral("430") }, closing);
    QVERIFY(page);
    LitigationUpdateWidget *form = page->form();
    // 430 opens on 判决（胜诉）. The 败诉 step at index 1 is the one clicked further down.
    QCOMPARE(form->selectedIndex(), 0);
    form->field(QStringLiteral("判决时间"))->setText(QStringLiteral("2026-12-01"));
    QLineEdit *amount = form->field(QStringLiteral("判决金额"));
    amount->setText(QStringLiteral("5000"));
    form->slot(0)->addItemControllers({ file(true) });
    QVERIFY(testsupport::click(form->findChild<AppBottomButtons *>()->rightButton()));
    QTRY_COMPARE(m_service.countOf(kJudgment), 1);
    // A click takes the spinner away; the form beneath keeps what is being sent.
    QTRY_VERIFY(LoadingOverlay::current());
    QVERIFY(testsupport::click(LoadingOverlay::current(), QPoint(5, 5)));
    QAbstractButton *lost = form->menuItems().at(1);
    // The spy shows that the click didn't get through to the button at all, which an unchanged
    // selectedIndex alone could not tell.
    QSignalSpy chosen(lost, &QAbstractButton::clicked);
    QVERIFY(testsupport::click(lost));
    QCOMPARE(chosen.count(), 0);
    QVERIFY(testsupport::click(amount));
    // Had the field taken the key, its text would no longer be 5000.
    QTest::keyClicks(amount, QStringLiteral("9"));
    QCOMPARE(amount->text(), QStringLiteral("5000"));
    QCOMPARE(form->selectedIndex(), 0);
    QVERIFY(!page->isComplete());
    testsupport::CannedReply accepted;
    accepted.body = FakeService::envelope(nullptr);
    // One report is being held, so one is released. Until here the page is not complete; this
    // answer alone brings up the card.
    QCOMPARE(m_service.release(kJudgment, accepted), 1);
    QTRY_VERIFY(page->isComplete());
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("更新成功，等待审核")));
    QCOMPARE(m_service.countOf(kJudgment), 1);
}

// closed tells whether the panel is gone at the end. With nothing typed it closes without a
// question, so answer is empty in those rows. Once something is typed, 是 closes the panel and 否
// keeps it, whichever way the closing was tried.
void TestLitigationUpdate::unsentInputAsksFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("beside it, nothing typed") << "beside" << false << "" << true;
    QTest::newRow("beside it, typed, 是") << "beside" << true << "是" << true;
    QTest::newRow("beside it, typed, 否") << "beside" << true << "否" << false;
    QTest::newRow("Esc, typed, 否") << "Esc" << true << "否" << false;
    QTest::newRow("Esc, typed, 是") << "Esc" << true << "是" << true;
    QTest::newRow("取消, nothing typed") << "取消" << false << "" << true;
    QTest::newRow("取消, typed, 是") << "取消" << true << "是" << true;
}

void TestLitigationUpdate::unsentInputAsksFirst()
{
    QFETCH(QString, how);
    QFETCH(bool, typed);
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    std::optional<QCoro::Task<std::optional<bool>>> closing;
    LitigationUpdatePage *page = openInPanel({ QStringLiteral("430") }, closing);
    QVERIFY(page);
    // Held by QPointer, since the panel may be deleted once it has closed. The pointer then reads
    // null, which the check at the end accepts as closed.
    QPointer<RightWindow> panel = qobject_cast<RightWindow *>(ModalOverlay::enclosing(page));
    QVERIFY(panel);
    QLineEdit *amount = page->form()->field(QStringLiteral("判决金额"));
    // A program's fill is no typed input.
    page->form()->field(QStringLiteral("判决时间"))->setText(QStringLiteral("2026-12-01"));
    QVERIFY(testsupport::click(amount));
    // keyClicks sends key events and so counts as typing, unlike the setText above.
    if (typed)
        QTest::keyClicks(amount, QStringLiteral("5000"));
    // The overlay fills the window and the panel stands at its right edge, so x = 10 at half
    // height lies beside the panel.
    if (how == QLatin1String("beside"))
        QVERIFY(testsupport::click(panel, QPoint(10, panel->height() / 2)));
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(amount, Qt::Key_Escape);
    else
        QVERIFY(testsupport::click(page->form()->findChild<AppBottomButtons *>()->leftButton()));
    if (typed) {
        CenterAlert *question = uitest::openOverlay<CenterAlert>(m_window.get());
        QVERIFY(question);
        QStringList texts;
        for (QLabel *label : question->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(
            texts.contains(QStringLiteral("当前页面存在未提交的数据，是否要切换页面。")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("提示")));
        // The question holds the closing back, so the panel must still be open behind it.
        QVERIFY(panel && !panel->isFinished());
        QCOMPARE(question->confirmButton()->text(), QStringLiteral("是"));
        QCOMPARE(question->cancelButton()->text(), QStringLiteral("否"));
        QVERIFY(
            testsupport::click(answer == QStringLiteral("是") ? question->confirmButton() : question->cancelButton()));
        QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(m_window.get()));
    }
    if (closed) {
        QTRY_VERIFY(!panel || panel->isFinished());
        // The task can finish now that the panel has closed. No report was sent, and the result is
        // accordingly an empty optional.
        const std::optional<bool> result = runTask(std::move(*closing));
        QVERIFY(!result);
    } else {
        // Rows that get here have typed 5000 and answered 否, so the panel and the input must both
        // be as they were.
        QVERIFY(panel && !panel->isFinished());
        QCOMPARE(amount->text(), QStringLiteral("5000"));
    }
}

// The arrow and the second status belong to the line when nextStatus is set. Without it the line
// names the reported status alone.
void TestLitigationUpdate::completionCard_data()
{
    QTest::addColumn<bool>("withNext");
    QTest::addColumn<QString>("line");
    QTest::newRow("with a next status") << true << QStringLiteral("状态：已立案 → 开庭通知");
    QTest::newRow("announcement") << false << QStringLiteral("状态：已立案");
}

void TestLitigationUpdate::completionCard()
{
    QFETCH(bool, withNext);
    QFETCH(QString, line);
    LitigationUpdateValues values;
    if (withNext)
        values.nextStatus = LitigationStatus::noticeOfCourtOpening;
    // The second entry has a list with no files in it, and its caption still has to appear on the
    // card.
    values.entries = { { QStringLiteral("开庭时间"), QStringLiteral("2024-05-06 09:05"), std::nullopt },
        { QStringLiteral("附件上传（开庭传票）"), QString(), QList<CaseAnnex>() } };
    // The card is built twice from the same values, so drawing it once must leave them fit for the
    // next time.
    for (int drawing = 0; drawing < 2; ++drawing) {
        LitigationUpdateCompleteWidget card(LitigationStatus::register_, values);
        auto *status = card.findChild<QWidget *>(QStringLiteral("statusLine"));
        QVERIFY(status);
        QCOMPARE(status->accessibleName(), line);
        QStringList texts;
        for (QLabel *label : card.findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("更新成功，等待审核")));
        QVERIFY(texts.contains(QStringLiteral("时间：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY(texts.contains(QStringLiteral("附件上传（开庭传票）")));
    }
    // The row without a next status still had its line, so here it is the lack of entries that
    // leaves the line out.
    LitigationUpdateCompleteWidget empty(LitigationStatus::register_, LitigationUpdateValues());
    QVERIFY(!empty.findChild<QWidget *>(QStringLiteral("statusLine")));
}

// A case without tasks still gets a form, but one with no steps and no submit action. The header
// arranges its facts by the width of the page: three columns at 900, one at 300.
void TestLitigationUpdate::headerColumns()
{
    LitigationUpdatePage *page = open({}, 900);
    QVERIFY(!page->form()->hasSubmitAction());
    QVERIFY(page->form()->menuItems().isEmpty());
    QTRY_COMPARE(page->headerColumns(), 3);
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("12000.0元")), qPrintable(texts.join(u'|')));
    // The same page is narrowed while it is on show, so the header has to arrange itself again
    // without a new load.
    page->resize(300, 700);
    QTRY_COMPARE(page->headerColumns(), 1);
}

namespace {

const QString kSettle = QStringLiteral("/order-service/litigation/reconciliation");
const QString kWithdraw = QStringLiteral("/order-service/litigation/nolleProsequi");
const QString kFulfil = QStringLiteral("/order-service/litigation/judgeExecution");
const QString kExecute = QStringLiteral("/order-service/assetExecution/executionCase");

// The case from init(), but in stage 421 and with an agreement if one is given. A null agreement
// leaves the repaymentInfo key out altogether instead of sending it as null.
Json caseWith(const Json &agreement)
{
    Json detail { { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "debtorName", "张三" }, { "sueAmount", 12000 },
        { "caseStage", "421" } };
    if (!agreement.is_null())
        detail["repaymentInfo"] = agreement;
    return detail;
}

// Lists the keys in the order the object holds them, so one text compare finds a changed order as
// well as a missing or surplus key.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &item : object.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

} // namespace

// shown joins amount, date and mode with bars, and an empty field leaves its place empty, so "||"
// means nothing was filled in. The amount decides: with 0 the date stays blank too, although one
// came with it. record is the repaymentInfo expected when the form is sent unchanged; it is empty
// in rows that check the fields alone.
void TestLitigationUpdate::prefill_data()
{
    QTest::addColumn<QString>("agreement");
    QTest::addColumn<QString>("shown"); // amount|date|mode
    QTest::addColumn<QString>("record");
    // The field shows the date without its time, but the body gives it back as it was received,
    // 00:00:00 included. The 200 in repaymentAmount is not among the values sent back.
    QTest::newRow("with date and instalments")
        << R"({"agreedRepaymentAmount":1500,"agreedRepaymentDate":"2027-01-15 00:00:00","instalmentCount":6,"instalmentDate":15,"repaymentMode":"2","repaymentAmount":200})"
        << "1500.0|2027-01-15|分期还款/6期"
        << R"({"instalmentCount":6,"instalmentDate":15,"agreedRepaymentAmount":1500.0,"agreedRepaymentDate":"2027-01-15 00:00:00","settleCertificateUrl":"","creditorName":"","repaymentMode":"2"})";
    QTest::newRow("one-off")
        << R"({"agreedRepaymentAmount":800.5,"agreedRepaymentDate":"2027-02-01","instalmentCount":1,"repaymentMode":"1"})"
        << "800.5|2027-02-01|一次性还款/1期" << QString();
    QTest::newRow("agreed amount 0") << R"({"agreedRepaymentAmount":0,"agreedRepaymentDate":"2027-02-01"})"
                                     << "||" << QString();
    QTest::newRow("amount without a date") << R"({"agreedRepaymentAmount":900})"
                                           << "900.0||" << QString();
    QTest::newRow("no agreement") << QString() << "||" << QString();
}

void TestLitigationUpdate::prefill()
{
    QFETCH(QString, agreement);
    QFETCH(QString, shown);
    QFETCH(QString, record);
    // Json() is null, for which caseWith leaves the agreement out.
    m_service.replyData("GET", kCase, caseWith(agreement.isEmpty() ? Json() : Json::parse(agreement.toStdString())));
    m_service.replyData("POST", kSettle, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("498") });
    LitigationUpdateWidget *form = page->form();
    QCOMPARE(form->field(QStringLiteral("还款金额"))->text() + u'|' + form->field(QStringLiteral("还款时间"))->text()
            + u'|' + form->field(QStringLiteral("还款方式"))->text(),
        shown);
    if (record.isEmpty())
        return;
    // Sent unchanged: the prefilled amount goes back as a real number.
    form->field(QStringLiteral("调解时间"))->setText(QStringLiteral("2026-12-01"));
    // The three slots are filled because this step doesn't let any of them stay empty;
    // settlementBodyAndCard() shows it for the third.
    for (int i = 0; i < 3; ++i)
        form->slot(i)->addItemControllers({ file(true) });
    runTask(form->submit());
    QCOMPARE(QString::fromStdString(m_service.lastTo(kSettle).json()["repaymentInfo"].dump()), record);
}

// Fields belong to the step on show, so leaving 494 drops 还款金额 and coming back makes it again. It
// is then filled from the case once more and shows 1500.0, not the cleared text.
void TestLitigationUpdate::prefillAgainAfterSwitchingSteps()
{
    m_service.replyData("GET", kCase, caseWith(Json { { "agreedRepaymentAmount", 1500 } }));
    LitigationUpdatePage *page = open({ QStringLiteral("494") });
    LitigationUpdateWidget *form = page->form();
    QCOMPARE(form->menuSteps().size(), 2); // 494 brings 493
    QCOMPARE(form->selectedIndex(), 0);
    QVERIFY(form->isPrefilled());
    form->field(QStringLiteral("还款金额"))->clear();
    form->chooseStep(1);
    QVERIFY(!form->field(QStringLiteral("还款金额")));
    form->chooseStep(0);
    QCOMPARE(form->field(QStringLiteral("还款金额"))->text(), QStringLiteral("1500.0"));
}

void TestLitigationUpdate::repaidGuard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("below what was repaid") << "900"
                                           << "债务人已还款，约定还款金额不能小于实际还款金额";
    QTest::newRow("equal passes to the slots") << "1000"
                                               << "正在上传撤诉文书，请稍后再试。";
}

// The case says that 1000 has been repaid already. An agreed amount of 900 lies below that and is
// refused; 1000 is let through, so the limit itself is allowed, and the next thing to stop the
// report is the running upload.
void TestLitigationUpdate::repaidGuard()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    m_service.replyData("GET", kCase, caseWith(Json { { "repaymentAmount", 1000 } }));
    LitigationUpdatePage *page = open({ QStringLiteral("494") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("还款金额"))->setText(typed);
    // Date, instalments and withdrawal time are filled in so that just the amount or the upload
    // can hold the report back.
    form->setRepaymentDate(QDate(2027, 1, 31));
    form->setInstalments(1);
    form->field(QStringLiteral("撤诉时间"))->setText(QStringLiteral("2026-12-01"));
    // An upload still running: the guard comes before the upload checks.
    form->slot(0)->addItemControllers({ file(false) });
    auto sending = form->submit();
    QTRY_COMPARE(overlayText(), message);
    runTask(std::move(sending));
    QCOMPARE(m_service.countOf(kWithdraw), 0);
}

// The setters used by the pickers write the visible field and the record behind it together, so
// the two can't drift apart. The day of the month becomes the instalment day: 2027-03-31 gives 31.
void TestLitigationUpdate::pickersFillTheRecord()
{
    LitigationUpdatePage *page = open({ QStringLiteral("593") });
    LitigationUpdateWidget *form = page->form();
    form->setRepaymentDate(QDate(2027, 3, 31));
    QCOMPARE(form->field(QStringLiteral("还款时间"))->text(), QStringLiteral("2027-03-31"));
    QCOMPARE(form->repaymentInfo().agreedRepaymentDate, std::optional<QString>(QStringLiteral("2027-03-31")));
    QCOMPARE(form->repaymentInfo().instalmentDate, 31);
    form->setInstalments(12);
    QCOMPARE(form->field(QStringLiteral("还款方式"))->text(), QStringLiteral("分期还款/12期"));
    QCOMPARE(form->repaymentInfo().instalmentCount, 12);
    QVERIFY(form->repaymentInfo().repaymentMode);
    form->setInstalments(1);
    QCOMPARE(form->field(QStringLiteral("还款方式"))->text(), QStringLiteral("一次性还款/1期"));
    // Going from twelve instalments to one clears the mode again. If it stayed, a single payment
    // would be sent with the mode of an instalment plan.
    QVERIFY(!form->repaymentInfo().repaymentMode);
}

// The one amount typed in goes out twice: as the text "3000" in mediationAmount and as the number
// 3000.0 in the repayment record. The first attempt lacks the third file, which is required here,
// unlike the third slot of the registration.
void TestLitigationUpdate::settlementBodyAndCard()
{
    m_service.replyData("POST", kSettle, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("498") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("还款金额"))->setText(QStringLiteral("3000"));
    form->field(QStringLiteral("调解时间"))->setText(QStringLiteral("2026-12-01"));
    form->setRepaymentDate(QDate(2027, 1, 20));
    form->setInstalments(3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    auto noAgreement = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传履行还款协议。"));
    runTask(std::move(noAgreement));
    form->slot(2)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kSettle).json();
    QCOMPARE(keysOf(body).join(u','),
        QStringLiteral("caseId,taskId,mediationAmount,mediationDate,repaymentInfo,litigationAnnexList"));
    // instalmentDate 20 is the day taken from 2027-01-20, and three instalments give mode "2".
    QCOMPARE(QString::fromStdString(body["repaymentInfo"].dump()),
        QStringLiteral(
            R"({"instalmentCount":3,"instalmentDate":20,"agreedRepaymentAmount":3000.0,"agreedRepaymentDate":"2027-01-20","settleCertificateUrl":"","creditorName":"","repaymentMode":"2"})"));
    QVERIFY(body["mediationAmount"] == "3000");
    QVERIFY(body["litigationAnnexList"][2]["subtype"] == "903");
    QTRY_VERIFY(page->isComplete());
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    // The card calls the amount 调解金额, although the field it was typed into is 还款金额.
    QVERIFY2(texts.contains(QStringLiteral("调解金额：")), qPrintable(texts.join(u'|')));
}

// Both kinds of withdrawal share one path and one order of keys. Without repayment a reason is
// sent, and repaymentInfo goes along with blank values: zeros, a null date and mode "1". With
// repayment the reason is null and the record is filled: 2027-02-05 gives instalmentDate 5, and
// six instalments give mode "2".
void TestLitigationUpdate::withdrawalBodies_data()
{
    QTest::addColumn<bool>("repaid");
    QTest::addColumn<QString>("body");
    QTest::newRow("without repayment")
        << false
        << QStringLiteral(
               R"({"caseId":"c1","taskId":"t1","isRepayment":false,"nolleProsequiReason":"和解","nolleProsequiDate":"2026-12-01","repaymentInfo":{"instalmentCount":0,"instalmentDate":0,"agreedRepaymentAmount":0,"agreedRepaymentDate":null,"settleCertificateUrl":"","creditorName":"","repaymentMode":"1"},"litigationAnnexList":[)");
    QTest::newRow("with repayment")
        << true
        << QStringLiteral(
               R"({"caseId":"c1","taskId":"t1","isRepayment":true,"nolleProsequiReason":null,"nolleProsequiDate":"2026-12-01","repaymentInfo":{"instalmentCount":6,"instalmentDate":5,"agreedRepaymentAmount":2000.0,"agreedRepaymentDate":"2027-02-05","settleCertificateUrl":"","creditorName":"","repaymentMode":"2"},"litigationAnnexList":[)");
}

void TestLitigationUpdate::withdrawalBodies()
{
    QFETCH(bool, repaid);
    QFETCH(QString, body);
    m_service.replyData("POST", kWithdraw, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("494") });
    LitigationUpdateWidget *form = page->form();
    // 494 opens on the step with repayment. Index 1 is 493, the one without, and that is where the
    // reason is asked for.
    if (!repaid) {
        form->chooseStep(1);
        form->field(QStringLiteral("原因"))->setText(QStringLiteral("和解"));
    } else {
        form->field(QStringLiteral("还款金额"))->setText(QStringLiteral("2000"));
        form->setRepaymentDate(QDate(2027, 2, 5));
        form->setInstalments(6);
    }
    form->field(QStringLiteral("撤诉时间"))->setText(QStringLiteral("2026-12-01"));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    const QString sent = QString::fromStdString(m_service.lastTo(kWithdraw).json().dump());
    // The expected text ends where the annex entries begin, so these are left out of the compare.
    QVERIFY2(sent.startsWith(body), qPrintable(sent));
    QTRY_VERIFY(page->isComplete());
    if (repaid) {
        // The card lists the mode before the repayment date.
        QStringList cells;
        // Captions on the card end in a full-width colon, which tells them from the values beside
        // them.
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->text().endsWith(u'：'))
                cells << label->text();
        }
        QVERIFY2(cells.indexOf(QStringLiteral("还款方式：")) < cells.indexOf(QStringLiteral("还款时间：")),
            qPrintable(cells.join(u'|')));
    }
}

// The proposal may come at once, late or not at all, and a proposed 0 counts as none. sent is the
// text the body must carry: 12000.0 where the proposal fills the field, otherwise what was typed,
// exactly as typed.
void TestLitigationUpdate::fulfilmentAmount_data()
{
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("answerDelayMs"); // -1: never answered
    QTest::addColumn<QString>("typedFirst"); // typed before the proposal comes in
    QTest::addColumn<QString>("sent");
    QTest::newRow("proposed by the service") << 12000 << 0 << QString() << "12000.0";
    QTest::newRow("proposal answered after case and steps") << 12000 << 300 << QString() << "12000.0";
    // Late enough for the form to be on show and typed in first.
    QTest::newRow("typed before a late proposal") << 12000 << 4000 << "8000"
                                                  << "8000";
    QTest::newRow("none proposed") << 0 << 0 << QString() << "9000";
    QTest::newRow("proposal never answered") << 12000 << -1 << QString() << "9000";
}

void TestLitigationUpdate::fulfilmentAmount()
{
    QFETCH(int, proposed);
    QFETCH(int, answerDelayMs);
    QFETCH(QString, typedFirst);
    QFETCH(QString, sent);
    testsupport::CannedReply amountReply;
    amountReply.body = FakeService::envelope(proposed);
    // -1 stands for an answer that never comes: never is set below, and qMax turns the delay into
    // 0 so that it is not negative.
    amountReply.delayMs = qMax(answerDelayMs, 0);
    amountReply.never = answerDelayMs < 0;
    m_service.reply("GET", kAmount, amountReply);
    m_service.replyData("POST", kFulfil, nullptr);
    m_service.replyData("GET", kTasks, tasks({ QStringLiteral("496") }));
    m_window = std::make_unique<QWidget>();
    LoadingOverlay::setHost(m_window.get());
    // Built here and not through open(), so that the spy is connected before the window is shown
    // and can't miss the arrival.
    auto *page = new LitigationUpdatePage(QStringLiteral("c1"), m_window.get());
    QSignalSpy proposal(page->model(), &LitigationStatusUpdateModel::judgmentAmountArrived);
    page->resize(900, 700);
    uitest::showWindow(m_window.get(), QSize(900, 700));
    // The form does not wait for the proposal.
    QTRY_VERIFY(page->form());
    LitigationUpdateWidget *form = page->form();
    QLineEdit *amount = form->field(QStringLiteral("判决金额"));
    // The rest of the form is filled in first, so that 判决金额 is the one thing left to decide
    // whether the report goes out.
    form->field(QStringLiteral("还款金额"))->setText(QStringLiteral("100"));
    form->setRepaymentDate(QDate(2027, 1, 1));
    form->setInstalments(1);
    form->slot(0)->addItemControllers({ file(true) });
    if (!typedFirst.isEmpty()) {
        QVERIFY(amount->text().isEmpty());
        QTest::keyClicks(amount, typedFirst);
        // Fifteen seconds leave room for the delay of four. The proposal then has to leave the
        // typed 8000 alone and must not lock the field.
        QVERIFY(proposal.wait(15000));
        QCOMPARE(amount->text(), typedFirst);
        QVERIFY(!amount->isReadOnly());
    } else if (proposed && answerDelayMs >= 0) {
        // Where nothing was typed, the proposal fills the field and locks it.
        QTRY_COMPARE(amount->text(), QStringLiteral("12000.0"));
        QVERIFY(amount->isReadOnly());
    } else {
        QVERIFY(!amount->isReadOnly());
        // Without a proposal the amount is still required, so the empty field is refused first and
        // the value is typed in afterwards.
        auto empty = form->submit();
        QTRY_COMPARE(overlayText(), QStringLiteral("请输入判决金额"));
        runTask(std::move(empty));
        QTest::keyClicks(amount, sent);
    }
    runTask(form->submit());
    QCOMPARE(m_service.countOf(kFulfil), 1);
    const Json body = m_service.lastTo(kFulfil).json();
    QCOMPARE(keysOf(body).join(u','), QStringLiteral("caseId,taskId,judgmentAmount,repaymentInfo,litigationAnnexList"));
    // Sent as text, so the amount keeps the form it had in the field: 12000.0 from the proposal,
    // but 8000 or 9000 when typed.
    QCOMPARE(QString::fromStdString(body["judgmentAmount"].get<std::string>()), sent);
}

// This step asks for one file in either of its slots. With both empty the report is refused; a
// file in the second slot is enough to send it.
void TestLitigationUpdate::enforcementFilingSlots()
{
    m_service.replyData("POST", kExecute, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("520") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("执行立案号"))->setText(QStringLiteral("(2026)浙0106执1号"));
    form->field(QStringLiteral("执行立案时间"))->setText(QStringLiteral("2026-12-01"));
    auto none = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传附件"));
    runTask(std::move(none));
    // A file in the optional slot alone passes.
    form->slot(1)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kExecute).json();
    QCOMPARE(keysOf(body).join(u','),
        QStringLiteral("caseId,taskId,caseExecutionNo,settlementDate,executionFilingFee,litigationAnnexList"));
    // The fee was left blank and is not asked for; it goes out as empty text. The filing date
    // travels under the key settlementDate.
    QVERIFY(body["settlementDate"] == "2026-12-01" && body["executionFilingFee"] == "");
    // 1202 is the code of the second slot, yet it stands at index 0, because the empty first slot
    // adds no entry.
    QVERIFY(body["litigationAnnexList"][0]["subtype"] == "1202");
}

} // namespace tst_litigation_update

CHENGXI_TEST(tst_litigation_update::TestLitigationUpdate);
#include "tst_litigation_update.moc"
