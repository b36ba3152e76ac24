/*
 * Runs the mediation case page against canned HTTP replies and checks what a user sees, clicks,
 * tabs to or hears. A test first registers replies for the detail and timeline requests, then
 * creates and shows the page, which loads by itself; polling macros wait for the result. Some
 * tests hold the page directly, while those that depend on closing or overlays push it through a
 * navigator and watch the route's result. The service and the toast sink are shared by the tests,
 * so both are emptied before each one.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/mediate/mediate_case_info_page.h"
#include "ui/pages/case/mediate/mediate_info_process_page.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace tst_mediate_case_info_page {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

// The last path segments are the ids set in caseRow(): md1 for the detail, c1 for the timeline.
// Change both places together, or the page's requests will no longer match the registered replies.
const QString kDetail = QStringLiteral("/order-service/mediate/findById/md1");
const QString kTimeLine = QStringLiteral("/order-service/mediate/getTimeLine/c1");
const QString kStart = QStringLiteral("/order-service/mediate/startProcess");

// Fills in the two ids alone, so the names, amount and status that the tests look for have to come
// from the service reply and not from the row passed in.
MediateInfo caseRow()
{
    MediateInfo info;
    info.caseId = QStringLiteral("c1");
    info.mediateId = QStringLiteral("md1");
    return info;
}

// Builds the record behind both the summary and the bottom button; the arguments are the fields
// that the bottomAction rows vary. The review state is a Json so that a test can send null, with
// Json(), as well as a string such as "1".
Json detailReply(bool complete, bool litigation, const char *disposalMode, const char *stage, const Json &review)
{
    return Json { { "mediateId", "md1" }, { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "creditorName", "溪源金融" },
        { "debtorName", "张某" }, { "sueAmount", 12000 }, { "contractFileId", "f1" }, { "disposalMode", disposalMode },
        { "isLitigation", litigation }, { "isComplete", complete }, { "mediateStage", stage },
        { "reviewStatus", review } };
}

// Builds one timeline entry. The dates, mediator and note are fixed, so two entries differ just by
// status and approved state, and approved may be null.
Json step(const char *status, const Json &approved)
{
    return Json { { "mediationStatus", status }, { "createTime", "2026-12-03 10:00:00" }, { "approved", approved },
        { "reviewDate", "2026-12-04 09:00:00" }, { "mediatorName", "林澄" }, { "mediationDate", "2026-12-03" },
        { "note", "拒绝方案" }, { "fileIds", Json::array() } };
}

// What assistive technology reads for a timeline entry: its node in Qt's tree of the view.
QString entryText(MediateInfoProcessPage *process, int row)
{
    // The entry is read as a table cell at column 0. If the view has no accessible table or no
    // such row, the result is an empty string, so a comparison fails instead of dereferencing
    // null.
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(process->view());
    QAccessibleInterface *node = tree && tree->tableInterface() ? tree->tableInterface()->cellAt(row, 0) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// findChildren searches the whole subtree, so labels nested in inner rows are collected too.
QStringList labels(const QWidget *widget)
{
    QStringList all;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        all << label->text();
    return all;
}

// Holds the reply back for the given number of milliseconds, leaving the request in flight long
// enough for a second input to arrive.
CannedReply delayed(const QByteArray &body, int ms)
{
    CannedReply reply;
    reply.body = body;
    reply.delayMs = ms;
    return reply;
}

// An HTTP 500 whose body is not JSON, unlike replyEnvelope, which takes a code and a message for
// the page to show.
CannedReply failure()
{
    CannedReply reply;
    reply.status = 500;
    reply.body = "down";
    return reply;
}

// Opens the page through the app's router over a start page; the pushed
// route's result lands in `result`.
struct PushedPage
{
    // The start page is a blank widget without a transition; other names go to the app's own route
    // generator. With this page at the bottom of the stack, depth 1 means the case page has closed
    // and depth 2 that it is still open.
    Navigator navigator { [](const RouteSettings &settings) -> std::unique_ptr<Route> {
                             if (settings.name == QLatin1String("/"))
                                 return std::make_unique<Route>([] { return new QWidget; }, RouteTransition::none);
                             return AppRouter::generateRoute(settings);
                         },
        QStringLiteral("/") };
    // Shared between the test and the detached coroutine, so the slot stays valid for whichever
    // finishes last. The optional tells "not closed yet" apart from "closed with an empty value".
    std::shared_ptr<std::optional<QVariant>> result = std::make_shared<std::optional<QVariant>>();

    // Shows the navigator, pushes the page and returns it, or null if the current page is of
    // another type.
    MediateCaseInfoPage *open()
    {
        uitest::showWindow(&navigator, QSize(1100, 700));
        // The lambda captures nothing and takes its inputs as parameters. Parameters are copied
        // into the coroutine frame, whereas captures would live in the lambda object, which is
        // gone once open() returns.
        auto push = [](Navigator *nav, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
            *out = co_await nav->pushNamed(QStringLiteral("mediateCaseDetail"), QVariant::fromValue(caseRow()));
        };
        // The coroutine runs up to its first suspension inside this call. The next line depends on
        // the push having made the new page current by then.
        startDetached(push(&navigator, result));
        return qobject_cast<MediateCaseInfoPage *>(navigator.currentPage());
    }
};

} // namespace

// The mediation case detail against the fake service.
class TestMediateCaseInfoPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test. A zero transition time keeps route
    // animations from delaying the checks.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        Navigator::setTransitionDuration(0);
    }
    // Qt Test calls this before each test function and each data row, so request counts and
    // recorded toasts start from nothing.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
    }

    void bottomAction_data();
    void bottomAction();
    void summaryAndMenu();
    void detailPaneShowsTheCaseGrid();
    void paneShownTakesItsPlaceInTheTabOrder();
    void doubleClickStartsOnceAndClosesWithTrue();
    void failedStartKeepsThePage();
    void failedTimelineShowsAnEmptyHistory();
    void abolishedEntryUnfoldsToOneLine();
    void closedUpdatePanelReloadsQuietly();
    void readerHearsTheChosenSectionTheLinksAndTheTimeline();

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

// Each row gives the state of a case and the button it should produce. An empty label stands for
// no button at all, and an empty review is sent as null.
void TestMediateCaseInfoPage::bottomAction_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("litigation");
    QTest::addColumn<QString>("disposalMode");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("review");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("complete") << true << false << "0"
                              << "310"
                              << ""
                              << "" << false;
    // Completion outranks litigation: the same values with complete set to false give the
    // enforcement button in the next row.
    QTest::newRow("complete, going to court") << true << true << "1"
                                              << "391"
                                              << "1"
                                              << "" << false;
    // Together with the lawsuit row this pins the disposal mode: with litigation set, "1" yields
    // the enforcement label and "0" the lawsuit label.
    QTest::newRow("enforcement") << false << true << "1"
                                 << "391"
                                 << "1"
                                 << "启动执行" << true;
    QTest::newRow("lawsuit") << false << true << "0"
                             << "391"
                             << "1"
                             << "启动诉讼" << true;
    QTest::newRow("waiting") << false << false << "0"
                             << "300"
                             << ""
                             << "更新案件状态" << true;
    QTest::newRow("in mediation") << false << false << "0"
                                  << "310"
                                  << "1"
                                  << "更新案件状态" << true;
    // Differs from the row above just in the review state: "0" instead of "1" keeps the label but
    // disables the button.
    QTest::newRow("in mediation, under review") << false << false << "0"
                                                << "310"
                                                << "0"
                                                << "更新案件状态" << false;
    // The same stage as the lawsuit row, but without litigation: the update label stays and the
    // button is disabled.
    QTest::newRow("mediated") << false << false << "0"
                              << "391"
                              << ""
                              << "更新案件状态" << false;
}

void TestMediateCaseInfoPage::bottomAction()
{
    QFETCH(bool, complete);
    QFETCH(bool, litigation);
    QFETCH(QString, disposalMode);
    QFETCH(QString, stage);
    QFETCH(QString, review);
    QFETCH(QString, label);
    QFETCH(bool, enabled);
    // The temporary std::strings live until the end of this full expression, and detailReply
    // copies their text into the Json, so the c_str() pointers stay valid for as long as they are
    // read.
    m_service.replyData("GET", kDetail,
        detailReply(complete, litigation, disposalMode.toStdString().c_str(), stage.toStdString().c_str(),
            review.isEmpty() ? Json() : Json(review.toStdString())));
    m_service.replyData("GET", kTimeLine, Json::array());
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.model()->detail());
    // Waiting for the menu shows that the page has been built. Without it, the rows that expect no
    // button could pass simply because nothing was there yet.
    QTRY_VERIFY(page.menuButtons().size() == 3);
    AppBottomButton *bottom = page.bottomButton();
    // A missing button reads as a null QString, which compares equal to the empty label of the
    // completed rows. The next check likewise turns a missing button into false.
    QCOMPARE(bottom ? bottom->button()->text() : QString(), label);
    QCOMPARE(bottom && bottom->button()->isEnabled(), enabled);
}

void TestMediateCaseInfoPage::summaryAndMenu()
{
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    m_service.replyData("GET", kTimeLine, Json::array({ step("310", Json()) }));
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0));
    // Both requests went out: the detail by the mediation id, the history by the case id.
    QCOMPARE(m_service.countOf(kDetail), 1);
    QCOMPARE(m_service.countOf(kTimeLine), 1);
    QStringList cells;
    // Joins title and content into one string per cell. Cells without a content label hold a link,
    // marked here as "<link>", so the comparison covers the order and the kind of each cell.
    for (const TextCell *cell : page.pane(0)->findChildren<TextCell *>())
        cells << cell->titleLabel()->text()
                + (cell->contentLabel() ? cell->contentLabel()->text() : QStringLiteral("<link>"));
    // The case number goes through getOverflow because the expected title must carry the same
    // processed text as the page's. The integer 12000 from the reply is shown with one decimal, as
    // 12000.0.
    QCOMPARE(cells,
        QStringList({ QStringLiteral("案件编号：") + StringUtils::getOverflow(QStringLiteral("TJ-1")),
            "债权人：溪源金融", "债务人：张某", "案件状态：<link>", "起诉金额：12000.0元", "调解协议：<link>" }));
    QCOMPARE(page.menuIndex(), 0);
    QVERIFY(testsupport::click(page.menuButtons().at(2)));
    QCOMPARE(page.menuIndex(), 2);
    QTRY_VERIFY(page.processPage()->isVisible());
    // A reload keeps the chosen pane.
    startDetached(page.model()->initData(QStringLiteral("c1"), QStringLiteral("md1"), false));
    // Two requests: the first load and this reload.
    QTRY_COMPARE(m_service.countOf(kDetail), 2);
    // The pane is fetched again and checked for null on each poll, since a reload may replace it.
    QTRY_VERIFY(page.processPage() && page.processPage()->isVisible());
    QCOMPARE(page.menuIndex(), 2);
}

void TestMediateCaseInfoPage::detailPaneShowsTheCaseGrid()
{
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    m_service.replyData("GET", kTimeLine, Json::array());
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0));
    // Only the pane on show is built.
    QVERIFY(!page.pane(1));
    QVERIFY(!page.processPage());
    QVERIFY(testsupport::click(page.menuButtons().at(1)));
    // A freshly built body is shown on the next turn of the event loop.
    LitigationInfoDetailPage *grid = nullptr;
    // The assignment sits inside the polled condition, so each attempt looks up the pane afresh.
    // The pointer is declared outside because the checks below go on using it.
    QTRY_VERIFY((grid = qobject_cast<LitigationInfoDetailPage *>(page.pane(1))) && grid->isVisible());
    // The grid draws the case part of the mediation detail.
    QStringList titles;
    for (const QLabel *title : grid->findChildren<QLabel *>(QStringLiteral("sectionTitle")))
        titles << title->text();
    QCOMPARE(titles, (QStringList { "债权方", "债务信息" }));
    QStringList cells;
    // The cells are waited for separately, as the grid can be visible before it has filled them
    // in.
    QTRY_VERIFY(grid->findChild<LitigationInfoCell *>());
    for (const LitigationInfoCell *cell : grid->findChildren<LitigationInfoCell *>())
        cells << cell->label() + cell->value();
    QCOMPARE(cells, (QStringList { "公司名称：溪源金融", "起诉金额：12000.0元" }));
}

// A pane is built when first shown, after the bottom button: Tab still goes
// from the menu into the pane, then to the button.
void TestMediateCaseInfoPage::paneShownTakesItsPlaceInTheTabOrder()
{
    // Stage 310 with review "1" is the enabled "in mediation" case. Tab skips a disabled button,
    // so the last step needs this state.
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json("1")));
    m_service.replyData("GET", kTimeLine, Json::array({ step("310", Json()) }));
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0) && page.bottomButton());
    QAbstractButton *tracking = page.menuButtons().at(2);
    QVERIFY(testsupport::click(tracking));
    QTRY_VERIFY(page.processPage() && page.processPage()->isVisible());
    // Puts the focus on the menu entry just before the pane, so that a single Tab has to land
    // inside the pane.
    tracking->setFocus(Qt::OtherFocusReason);
    QVERIFY(testsupport::key(&page, Qt::Key_Tab));
    QWidget *focus = QApplication::focusWidget();
    // The focus may rest on a child of the pane, hence the ancestor test. On failure the message
    // names the class of the widget that took the focus instead.
    QVERIFY2(focus && page.processPage()->isAncestorOf(focus), focus ? focus->metaObject()->className() : "nothing");
    // One more Tab must leave the pane and reach the button, so the pane may hold a single tab
    // stop here.
    QVERIFY(testsupport::key(&page, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), page.bottomButton()->button());
}

// The section menu reads as the litigation detail's: each entry checkable,
// the chosen one checked; each link by what it opens; the timeline by name.
void TestMediateCaseInfoPage::readerHearsTheChosenSectionTheLinksAndTheTimeline()
{
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    m_service.replyData("GET", kTimeLine, Json::array({ step("310", Json()) }));
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0));
    // Returns the texts of the checked entries, so comparing with a one-item list also proves that
    // no second entry is checked. An entry that is not checkable replaces the list with a message
    // naming it; QVERIFY cannot do this here, because it returns without a value.
    const auto checkedEntries = [&page] {
        QStringList checked;
        for (QAbstractButton *button : page.menuButtons()) {
            const QAccessible::State state = QAccessible::queryAccessibleInterface(button)->state();
            if (!state.checkable)
                return QStringList { QStringLiteral("not checkable: ") + button->text() };
            if (state.checked)
                checked << button->text();
        }
        return checked;
    };
    QCOMPARE(checkedEntries(), QStringList { "案件概述" });
    QStringList links;
    // The links are looked up by object name and the key doubles as the failure message, so a
    // missing link is identified.
    for (const char *key : { "caseStatusLink", "agreementLink" }) {
        auto *link = page.pane(0)->findChild<LinkText *>(QLatin1String(key));
        QVERIFY2(link, key);
        links << QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name);
    }
    QCOMPARE(links, QStringList({ "详情 诉讼状态", "详情 调解协议" }));

    QVERIFY(testsupport::click(page.menuButtons().at(2)));
    QTRY_VERIFY(page.processPage() && page.processPage()->isVisible());
    // The checked state must have moved with the click: the overview entry may no longer be in the
    // list.
    QCOMPARE(checkedEntries(), QStringList { "状态跟踪" });
    QAccessibleInterface *timeline = QAccessible::queryAccessibleInterface(page.processPage()->view());
    QCOMPARE(timeline->role(), QAccessible::Tree);
    QCOMPARE(timeline->text(QAccessible::Name), QStringLiteral("状态跟踪"));
}

void TestMediateCaseInfoPage::doubleClickStartsOnceAndClosesWithTrue()
{
    // Litigation with mode "0" is the lawsuit case from the bottomAction rows, so the button
    // starts a process instead of opening the update panel.
    m_service.replyData("GET", kDetail, detailReply(false, true, "0", "391", Json("1")));
    m_service.replyData("GET", kTimeLine, Json::array());
    // The 150 ms delay keeps the first start pending while the second click arrives. With an
    // instant reply the page could already be closing, and the double start would go untested.
    m_service.reply("POST", kStart, delayed(FakeService::envelope("ok"), 150));
    PushedPage pushed;
    MediateCaseInfoPage *page = pushed.open();
    QVERIFY(page);
    QTRY_VERIFY(page->bottomButton());
    QAbstractButton *start = page->bottomButton()->button();
    QCOMPARE(start->text(), QStringLiteral("启动诉讼"));
    QVERIFY(testsupport::doubleClick(start));
    // The result gets a value when the awaited push finishes, which is when the page has closed.
    QTRY_VERIFY(pushed.result->has_value());
    QCOMPARE(pushed.result->value(), QVariant(true));
    QCOMPARE(m_service.countOf(kStart), 1);
    // Comparing the whole compact dump also proves that no field besides caseId is sent.
    QCOMPARE(QString::fromStdString(m_service.lastTo(kStart).json().dump()), QStringLiteral(R"({"caseId":"c1"})"));
    QCOMPARE(pushed.navigator.depth(), 1);
}

void TestMediateCaseInfoPage::failedStartKeepsThePage()
{
    m_service.replyData("GET", kDetail, detailReply(false, true, "1", "391", Json("1")));
    m_service.replyData("GET", kTimeLine, Json::array());
    // The failure carries a message in the envelope, and that text is what must turn up as the
    // toast.
    m_service.replyEnvelope("POST", kStart, 500, QStringLiteral("案件已在执行中"), nullptr);
    PushedPage pushed;
    MediateCaseInfoPage *page = pushed.open();
    QTRY_VERIFY(page->bottomButton());
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    QTRY_VERIFY(m_sink.shown.contains(QStringLiteral("案件已在执行中")));
    // The toast can appear while loading is still winding down, so the state of the page is
    // checked after the loads have ended.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Depth 2 is the start page plus this page, which has stayed open.
    QCOMPARE(pushed.navigator.depth(), 2);
    QVERIFY(!pushed.result->has_value());
    // The button stays usable: another tap asks again. A page that took the
    // failure for a start would drop the tap, and only then close itself.
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    // The first failed start plus this one. The checks after it repeat the earlier ones, so a
    // second failure must not close the page either.
    QTRY_COMPARE(m_service.countOf(kStart), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(pushed.navigator.depth(), 2);
    QVERIFY(!pushed.result->has_value());
}

void TestMediateCaseInfoPage::failedTimelineShowsAnEmptyHistory()
{
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    // Just the timeline fails; the detail still succeeds, so the summary has to appear as usual.
    m_service.reply("GET", kTimeLine, failure());
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0));
    QVERIFY(testsupport::click(page.menuButtons().at(2)));
    QTRY_VERIFY(page.processPage());
    QVERIFY(page.model()->timeLines().isEmpty());
    QCOMPARE(page.processPage()->entryCount(), 0);
    // With no entries, asking for the first header gives an empty rectangle, so nothing is drawn
    // for it.
    QVERIFY(page.processPage()->view()->headerRect(0).isEmpty());
    // The same six summary cells as in summaryAndMenu: the failed timeline takes nothing away from
    // the first pane.
    QVERIFY(page.pane(0)->findChildren<TextCell *>().size() == 6);
    QVERIFY(m_sink.shown.isEmpty());
}

void TestMediateCaseInfoPage::abolishedEntryUnfoldsToOneLine()
{
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    // Two entries with the same time: 380 with no review state and 398 with "3". The text of entry
    // 0 therefore ends after the action, while entry 1 adds a third part for its review state.
    m_service.replyData("GET", kTimeLine, Json::array({ step("380", Json()), step("398", Json("3")) }));
    MediateCaseInfoPage page(caseRow());
    uitest::showWindow(&page);
    QTRY_VERIFY(page.pane(0));
    QVERIFY(testsupport::click(page.menuButtons().at(2)));
    MediateInfoProcessPage *process = page.processPage();
    QVERIFY(process);
    // The first entry opens unfolded: no review state, so no badge and an empty review row.
    QWidget *first = nullptr;
    // The detail widget is polled for, because it may be created after the pane itself.
    QTRY_VERIFY((first = process->detail(0)));
    QVERIFY(first->objectName() == QStringLiteral("timelineDetail"));
    // Time and action, no badge.
    QCOMPARE(entryText(process, 0), QStringLiteral("2026-12-03 10:00:00，调解未果"));
    QVERIFY(labels(first).contains(QStringLiteral("调解结果：")));
    QVERIFY(labels(first).contains(QStringLiteral("调解人员：")));
    QCOMPARE(entryText(process, 1), QStringLiteral("2026-12-03 10:00:00，已作废，已取消"));
    TimelineView *view = process->view();
    // The click goes to the viewport, at the centre of the second entry's header, which is what
    // folds and unfolds it.
    QVERIFY(testsupport::click(view->viewport(), [view] { return view->headerRect(1).center(); }));
    QTRY_VERIFY(process->view()->timeline()->index(1, 0).data(TimelineModel::ExpandedRole).toBool());
    QWidget *second = process->detail(1);
    QVERIFY(second);
    QCOMPARE(second->objectName(), QStringLiteral("abolished"));
    // The abolished entry's detail widget is itself the label, so it is cast directly instead of
    // searched for a child.
    QCOMPARE(qobject_cast<QLabel *>(second)->text(), QStringLiteral("该调解任务已失效"));
    QVERIFY(!second->findChild<QWidget *>(QStringLiteral("timelineDetail")));
    // Unfolding in the view is written back to the page model's entry, not just kept in the
    // timeline's own role data.
    QVERIFY(page.model()->timeLines().at(1).isExpanded);
    // A reload reads the entries anew: only the first is unfolded again.
    startDetached(page.model()->initData(QStringLiteral("c1"), QStringLiteral("md1"), false));
    QTRY_COMPARE(m_service.countOf(kTimeLine), 2);
    // A different address shows that the reload has built a new pane. The view and detail pointers
    // taken above belong to the former one, so use none of them from here on.
    QTRY_VERIFY(page.processPage() && page.processPage() != process);
    QVERIFY(!page.model()->timeLines().at(1).isExpanded);
}

void TestMediateCaseInfoPage::closedUpdatePanelReloadsQuietly()
{
    // Without litigation at stage 310 the button opens the update panel, so no start request is
    // involved in this test.
    m_service.replyData("GET", kDetail, detailReply(false, false, "0", "310", Json()));
    m_service.replyData("GET", kTimeLine, Json::array());
    PushedPage pushed;
    MediateCaseInfoPage *page = pushed.open();
    QTRY_VERIFY(page->bottomButton());
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    RightWindow *panel = nullptr;
    // The panel is searched for under the navigator, not the page, as it opens as an overlay
    // there.
    QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(&pushed.navigator)));
    // The update form loads the same record for its case card.
    QTRY_COMPARE(m_service.countOf(kDetail), 2);
    // The reload fails: the page keeps what it shows, without a toast.
    m_service.reply("GET", kDetail, failure());
    // The failing reply is registered after the form's own request has been counted; set any
    // earlier, it could hit the form's load instead of the reload.
    QVERIFY(testsupport::click(panel->closeButton()));
    // Three requests: the page's first load, the form's load and the reload set off by closing the
    // panel.
    QTRY_COMPARE(m_service.countOf(kDetail), 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Button and detail must both survive the failed reload, so the user can go on working with
    // the earlier data.
    QVERIFY(page->bottomButton());
    QVERIFY(page->model()->detail());
    QVERIFY(m_sink.shown.isEmpty());
}

} // namespace tst_mediate_case_info_page

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below, after the class definition.
CHENGXI_TEST(tst_mediate_case_info_page::TestMediateCaseInfoPage);
#include "tst_mediate_case_info_page.moc"
