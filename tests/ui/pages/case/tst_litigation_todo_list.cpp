/*
 * Tests the page and the model that list one day's calendar to-dos, with a fake service answering
 * in place of the real one. A test registers canned answers by method and path, then either runs
 * the model alone to its end or shows the page in a window and polls with the QTRY macros until
 * the answer is in. Checks look at both sides: the requests the fake has recorded, and the rows,
 * buttons, alerts and toasts a person would see. Service, toast sink and window are shared
 * members, so they are cleared between tests.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/litigation_todo_list_page.h"
#include "ui/pages/case/view_model/litigation_todo_list_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <nlohmann/json.hpp>

// Data columns carry the enum through QVariant, which needs this declaration. It has to stand at
// global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(TodoType)

namespace tst_litigation_todo_list {

using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kTimeout = QStringLiteral("/order-service/calendar/caseTimeout");
const QString kOpenCourt = QStringLiteral("/order-service/calendar/trailSession");
const QString kJudgment = QStringLiteral("/order-service/calendar/judgmentEffective");
const QString kConfirm = QStringLiteral("/order-service/court/confirm/td1");
const QDate kDay(2026, 12, 14);
const QDateTime kNow(kDay, QTime(12, 0));

// Builds a list answer with ids td1, td2 and so on, so the first row is the one named in kConfirm.
// A count of 0 still gives a content array, just an empty one.
Json todoRows(int count)
{
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "id", "td" + std::to_string(i) }, { "caseId", "c" + std::to_string(i) },
            { "caseNo", "(2026)浙01民初" + std::to_string(i) + "号" }, { "creditorName", "溪源金融" },
            { "debtorName", "张某" }, { "caseStage", "412" }, { "debtorDomicileArea", "杭州" },
            { "disposalAmount", 5000 }, { "timeout", "2026-12-13 06:00:00" }, { "createTime", "2026-12-12 12:00:00" },
            { "paymentType", "2" } });
    return Json { { "content", content } };
}

} // namespace

class TestLitigationTodoList : public QObject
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
        // The tests compare exact request counts, so nothing recorded by an earlier test may
        // remain.
        m_service.reset();
        m_sink.shown.clear();
    }
    void cleanup()
    {
        // The overlay is hosted by m_window, so it goes before its host is destroyed.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void requestPerType_data();
    void requestPerType();
    void dayCounts_data();
    void dayCounts();
    void tableRowsAndActions();
    void feeConfirmed_data();
    void feeConfirmed();
    void failedFirstDayIsAnError();
    void fullPageLeavesLoadingMoreOpen();
    void judgmentChipAndExtension();
    void chipKeepsTheRowsUntilTheAnswer();

private:
    // Shows the page for one type with its clock held at kNow. The window owns the page, so the
    // pointer is good until cleanup() or the next open(). The page asks for its list without being
    // told to, so the caller registers the answers beforehand and waits for the rows afterwards.
    LitigationTodoListPage *open(TodoType type)
    {
        m_window = std::make_unique<QWidget>();
        auto *page = new LitigationTodoListPage(type, kDay, m_window.get());
        page->model()->setClock([] { return kNow; });
        page->resize(1000, 600);
        uitest::showWindow(m_window.get());
        LoadingOverlay::setHost(m_window.get());
        return page;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
};

void TestLitigationTodoList::requestPerType_data()
{
    QTest::addColumn<TodoType>("type");
    QTest::addColumn<QString>("path");
    QTest::newRow("update") << TodoType::update << kTimeout;
    QTest::newRow("pay reads the time-out list") << TodoType::pay << kTimeout;
    QTest::newRow("openCourt") << TodoType::openCourt << kOpenCourt;
    QTest::newRow("judgment") << TodoType::judgment << kJudgment;
    // An empty path stands for a type that must not ask the service at all.
    QTest::newRow("repayment sends nothing") << TodoType::repayment << QString();
}

void TestLitigationTodoList::requestPerType()
{
    QFETCH(TodoType, type);
    QFETCH(QString, path);
    // The three paths are all answered, so a type that asks at the wrong one fails on the path
    // compare and not on a missing answer.
    m_service.replyData("POST", kTimeout, todoRows(1));
    m_service.replyData("POST", kOpenCourt, todoRows(1));
    m_service.replyData("POST", kJudgment, todoRows(1));
    LitigationTodoListModel model(type, kDay);
    static_cast<void>(runTask(model.refresh()));
    if (path.isEmpty()) {
        QVERIFY(m_service.requests().isEmpty());
        QVERIFY(model.isEmpty());
        return;
    }
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(m_service.last().path, path);
    // Comparing the dumped text also pins key order and value types: page numbers start at 1 and
    // the day goes out as yyyy-MM-dd text.
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()),
        QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"pc":false,"selectDate":"2026-12-14"}})"));
    QCOMPARE(model.list().size(), 1);
}

// Moments are given as hours from kNow. For update the count is whole days since the moment, cut
// towards zero: 30 h ago gives 1, 50 h ahead gives -2. For pay it is 7 less the days since
// creation: 2 days ago gives 5, 8 days ago gives -1. A count of 0 is shown as 1, negative counts
// keep their sign.
void TestLitigationTodoList::dayCounts_data()
{
    QTest::addColumn<TodoType>("type");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("shown");
    const auto at
        = [](int hours) { return kNow.addSecs(hours * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    QTest::newRow("update 30 h ago") << TodoType::update << at(-30) << "1天";
    QTest::newRow("update 3 days ago") << TodoType::update << at(-72) << "3天";
    QTest::newRow("update 2 h ahead: 0 shows 1") << TodoType::update << at(2) << "1天";
    QTest::newRow("update 50 h ahead") << TodoType::update << at(50) << "-2天";
    QTest::newRow("update unreadable") << TodoType::update << QStringLiteral("2") << "1天";
    QTest::newRow("pay created 2 days ago") << TodoType::pay << at(-48) << "5天";
    QTest::newRow("pay created 7 days ago") << TodoType::pay << at(-168) << "1天";
    QTest::newRow("pay created 8 days ago") << TodoType::pay << at(-192) << "-1天";
    // These two types don't count from the moment: 200 h ago would be 8 days, yet 1 is shown.
    QTest::newRow("openCourt") << TodoType::openCourt << at(-200) << "1天";
    QTest::newRow("judgment") << TodoType::judgment << at(-200) << "1天";
}

void TestLitigationTodoList::dayCounts()
{
    QFETCH(TodoType, type);
    QFETCH(QString, moment);
    QFETCH(QString, shown);
    CaseTodoInfo row;
    // Both fields get the same moment, so one data column serves whichever field the type counts
    // from.
    row.timeout = moment;
    row.createTime = moment;
    QCOMPARE(LitigationTodoListModel::dayCountText(LitigationTodoListModel::dayCount(type, row, kNow)), shown);
}

void TestLitigationTodoList::tableRowsAndActions()
{
    m_service.replyData("POST", kTimeout, todoRows(2));
    LitigationTodoListPage *page = open(TodoType::update);
    QTRY_COMPARE(page->model()->list().size(), 2);
    // A header row and one row per case.
    QTRY_COMPARE(page->listView()->rowCount(), 3);
    // The text ends in a bar because the seventh cell has no text. 1天 comes from timeout, 30 h
    // before kNow; createTime, 48 h before, would have given 2.
    QCOMPARE(page->rowTexts(0).join(u'|'), QStringLiteral("溪源金融|张某|杭州|5000.0元|已立案|1天|"));
    QCOMPARE(page->actionTexts(), QStringList { QStringLiteral("查看") });
    QVERIFY(!page->toolbar());
}

void TestLitigationTodoList::feeConfirmed_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestLitigationTodoList::feeConfirmed()
{
    QFETCH(bool, accepted);
    m_service.replyData("POST", kTimeout, todoRows(1));
    if (accepted)
        m_service.replyData("PUT", kConfirm, nullptr);
    else
        m_service.replyEnvelope("PUT", kConfirm, 500, QStringLiteral("缴费记录不存在"), nullptr);
    LitigationTodoListPage *page = open(TodoType::pay);
    QTRY_COMPARE(page->model()->list().size(), 1);
    QCOMPARE(page->actionTexts(), QStringList { QStringLiteral("缴费") });
    // Row 0, action 0: the 缴费 button of the first case.
    page->trigger(0, 0);
    CenterAlert *alert = uitest::openOverlay<CenterAlert>(m_window.get());
    QVERIFY(alert);
    QStringList lines;
    for (QLabel *label : alert->findChildren<QLabel *>())
        lines << label->text();
    QVERIFY2(lines.contains(QStringLiteral("立案案号：(2026)浙01民初1号")), qPrintable(lines.join(u'|')));
    QVERIFY(lines.contains(QStringLiteral("缴费金额：5000.0元")));
    QVERIFY(lines.contains(QStringLiteral("费用类型：立案公告费")));
    QVERIFY(lines.contains(QStringLiteral("缴费确认")));
    QVERIFY(!alert->cancelButton());
    QVERIFY(testsupport::click(alert->confirmButton()));
    QTRY_COMPARE(m_service.countOf(kConfirm), 1);
    if (accepted) {
        // One request from the opening load and one from the reload that follows an accepted fee.
        QTRY_COMPARE(m_service.countOf(kTimeout), 2);
        QVERIFY(LoadingOverlay::current());
        QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("更新成功"));
    } else {
        QTRY_COMPARE(m_sink.shown, QStringList { QStringLiteral("缴费记录不存在") });
        // Loads must have ended before the count, or a reload still on its way would go unnoticed.
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(kTimeout), 1);
    }
}

void TestLitigationTodoList::failedFirstDayIsAnError()
{
    m_service.replyEnvelope("POST", kOpenCourt, 500, QStringLiteral("服务繁忙"), nullptr);
    LitigationTodoListPage *page = open(TodoType::openCourt);
    QTRY_VERIFY(page->model()->isError());
    auto *error = qobject_cast<ViewStateErrorWidget *>(page->listView()->stateView());
    QVERIFY(error);
    // Takes the place of the failing answer for this path, so the retry can succeed.
    m_service.replyData("POST", kOpenCourt, todoRows(1));
    QAbstractButton *retry = nullptr;
    for (QAbstractButton *button : error->findChildren<QAbstractButton *>())
        retry = button->text() == QStringLiteral("重试") ? button : retry;
    QVERIFY(retry);
    QVERIFY(testsupport::click(retry));
    QTRY_COMPARE(page->model()->list().size(), 1);
}

// Twenty rows fill a page of pageSize 20, so loadMore() still asks for page 2. Its empty answer
// comes back as an optional that holds an empty list, and the 20 rows already listed stay.
void TestLitigationTodoList::fullPageLeavesLoadingMoreOpen()
{
    m_service.replyData("POST", kTimeout, todoRows(20));
    LitigationTodoListModel model(TodoType::update, kDay);
    static_cast<void>(runTask(model.refresh()));
    QCOMPARE(model.list().size(), 20);
    m_service.replyData("POST", kTimeout, todoRows(0));
    const std::optional<QList<CaseTodoInfo>> next = runTask(model.loadMore());
    QVERIFY(next && next->isEmpty());
    QVERIFY(m_service.last().json()["pageNumber"] == 2);
    QCOMPARE(model.list().size(), 20);
}

void TestLitigationTodoList::judgmentChipAndExtension()
{
    m_service.replyData("POST", kJudgment, todoRows(1));
    LitigationTodoListPage *page = open(TodoType::judgment);
    QTRY_COMPARE(page->model()->list().size(), 1);
    QVERIFY(page->toolbar());
    QCOMPARE(page->toolbar()->chips().size(), 1);
    // The number on the chip isn't taken from the rows: one is listed, 0 is shown.
    QCOMPARE(page->toolbar()->chips().at(0)->text(), QStringLiteral("全部(0)"));
    QVERIFY(!page->toolbar()->filterButton());
    QVERIFY(testsupport::click(page->toolbar()->chips().at(0)));
    QTRY_COMPARE(m_service.countOf(kJudgment), 2);
    QCOMPARE(page->actionTexts(), (QStringList { QStringLiteral("确认生效"), QStringLiteral("延迟提醒") }));
    // "确认生效" does nothing.
    page->trigger(0, 0);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Still the opening load and the chip's reload, nothing more.
    QCOMPARE(m_service.requests().size(), 2);
}

void TestLitigationTodoList::chipKeepsTheRowsUntilTheAnswer()
{
    m_service.replyData("POST", kJudgment, todoRows(2));
    LitigationTodoListPage *page = open(TodoType::judgment);
    QTRY_COMPARE(page->model()->list().size(), 2);
    // Whatever the opening load still runs has to end first, so that the state checked below comes
    // from the chip alone.
    QTRY_VERIFY(testsupport::loadsEnded());
    testsupport::CannedReply held;
    // With the answer withheld, the checks can look at the time between request and answer for as
    // long as they need.
    held.never = true;
    m_service.reply("POST", kJudgment, held);
    QVERIFY(testsupport::click(page->toolbar()->chips().at(0)));
    QTRY_COMPARE(m_service.countOf(kJudgment), 2);
    // No busy view: the rows stay on show until the answer replaces them.
    QVERIFY(!page->model()->isBusy());
    QVERIFY(!page->listView()->stateView());
    QCOMPARE(page->model()->list().size(), 2);
    QVERIFY(page->listView()->scrollArea()->isVisible());
}

} // namespace tst_litigation_todo_list

// Q_OBJECT stands in a .cpp here, so moc's output has to be included after the class, or its
// meta-object code would be missing at link time.
CHENGXI_TEST(tst_litigation_todo_list::TestLitigationTodoList);
#include "tst_litigation_todo_list.moc"
