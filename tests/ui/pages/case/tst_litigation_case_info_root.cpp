/*
 * Tests the case detail page through the app's own routes: its menu and panes, the bottom button,
 * the update panel, the closed-case prompt, the sub-case cards and its behaviour on reloads. Tests
 * of the whole page register replies at the fake service, push the page over a blank start page
 * and wait until it has content, mostly through openLoaded(). Reloads are then triggered by the
 * person's actions or by initData() on the model. Delayed actions are not run but collected in
 * m_delays, where a test can inspect them and run them by hand.
 */
#include "../../click_through.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/focus_ring.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/app_router.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/lazy_column.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace tst_litigation_case_info_root {

using testsupport::CannedReply;
using testsupport::FakeService;

// A case id is appended to this path and to the timeline and start paths. The materials path takes
// the projectEvidenceId instead, which is e1 in these records.
const QString kCase = QStringLiteral("/order-service/orderCase/findByCaseId/");
const QString kTimeline = QStringLiteral("/order-service/caseLog/getTimeline/");
const QString kMaterials = QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/");
const QString kStart = QStringLiteral("/order-service/assetExecution/startExecution/");

// A basic editable case at stage 412, with an enabled update button and no prompt. Keys in changes
// replace those of the same name or are added; to leave a key out, a test erases it from the
// result.
Json caseJson(const Json &changes = Json::object())
{
    Json one { { "caseId", "c1" }, { "caseNo", "(2026)浙0102民初1号" }, { "assetPkgId", "p1" },
        { "projectEvidenceId", "e1" }, { "creditorName", "溪源金融" }, { "debtorName", "张某" }, { "caseStage", "412" },
        { "isReviewing", false }, { "isComplete", false }, { "startExecution", false }, { "contractFileId", "f1" } };
    // With {"caseStage":"430"}, for example, the 412 set above is overwritten and the other fields
    // stay.
    for (const auto &[key, value] : changes.items())
        one[key] = value;
    return one;
}

// The case file materials: one catalogue node with `count` entries.
Json materials(int count)
{
    // Ids run from m0 to m(count-1). The tests vary the count to tell one answer from the next.
    Json entries = Json::array();
    for (int i = 0; i < count; ++i)
        entries.push_back(Json { { "id", "m" + std::to_string(i) }, { "name", "材料" }, { "isTemplate", false } });
    return Json::array({ Json { { "id", "cat-1" }, { "name", "起诉材料" }, { "evidenceDetails", entries } } });
}

// The first sub-case is filled in and the second has little more than an id, so the tests see both
// real values and the defaults the cards fall back to.
Json subCases()
{
    return Json::array({ Json { { "caseId", "s1" }, { "partyACoName", "溪源金融" }, { "debtorName", "李某" },
                             { "debtorDomicileArea", "杭州市西湖区" }, { "sueAmount", 5000 },
                             { "litigationStatus", "420" }, { "isRepayment", true } },
        Json { { "caseId", "s2" }, { "debtorName", "王某" } } });
}

// Takes in hidden labels as well, since findChildren does not look at visibility.
QStringList labelTexts(const QWidget *widget)
{
    QStringList all;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        all << label->text();
    return all;
}

// The HTTP status is left as it is and the error code sits in the envelope, so this is a refusal
// with a message for the person.
CannedReply failure()
{
    CannedReply reply;
    reply.body = FakeService::envelope(nullptr, 500, QStringLiteral("案件加载失败"));
    return reply;
}

// The menu entry that shows a part of the page.
QAbstractButton *menuButton(const LitigationCaseInfoRootPage *page, int entry)
{
    // Goes by the "entry" property and not by position, since positions shift: 组卷列表 is the fourth
    // button of a case with sub-cases and the third of one without.
    for (QAbstractButton *button : page->menuButtons()) {
        if (button->property("entry").toInt() == entry)
            return button;
    }
    return nullptr;
}

// A success or text overlay does not count, so waiting for this to turn false does not also wait
// for a message to fade.
bool spinnerShown()
{
    return LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::spinner;
}

// 更新案件状态 made again greyed, the keys on the page on the stop before it.
bool keysBeforeTheGreyedButton(LitigationCaseInfoRootPage *page)
{
    // Asks the page for its current button, because a reload makes a new one and an older pointer
    // would not show the greyed state.
    AppBottomButton *greyed = page->bottomButton();
    QWidget *focus = QApplication::focusWidget();
    const bool before = greyed && !greyed->button()->isEnabled() && focus && page->isAncestorOf(focus)
        && focus == KeyboardFocus::stopBefore(greyed->button());
    // The caller's QVERIFY reports no more than false, so the widget that holds the focus is
    // printed here.
    if (!before)
        qWarning() << "The keys are on" << focus;
    return before;
}

// The page opened through the app's routes over a start page.
struct PushedPage
{
    // "/" is answered here with a blank page, and other names go to the app's router. The blank
    // page counts in depth(): 1 at the start, 2 with the case open, 3 with a sub-case over it.
    Navigator navigator { [](const RouteSettings &settings) -> std::unique_ptr<Route> {
                             if (settings.name == QLatin1String("/"))
                                 return std::make_unique<Route>([] { return new QWidget; }, RouteTransition::none);
                             return AppRouter::generateRoute(settings);
                         },
        QStringLiteral("/") };

    LitigationCaseInfoRootPage *open(
        const QString &route = QStringLiteral("litigationCaseDetail"), const QString &caseId = QStringLiteral("c1"))
    {
        // The window is shown before the page is pushed, so the page opens in a visible window and
        // its overlays have a host.
        uitest::showWindow(&navigator, QSize(1200, 760));
        LoadingOverlay::setHost(&navigator);
        startDetached(navigator.pushNamed(route, caseId));
        // Null when the route produced a page of another type, which openLoaded() checks for.
        return qobject_cast<LitigationCaseInfoRootPage *>(navigator.currentPage());
    }
};

class TestLitigationCaseInfoRoot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        // No animation, so a pushed page is the current one as soon as it is asked for.
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
        m_delays.clear();
        // Records the delayed action without running it. A closed-case prompt thus appears only
        // when a test calls the action.
        LitigationCaseInfoRootPage::setDelayStarter([this](int ms, QObject *context, std::function<void()> action) {
            m_delays.append(Delay { ms, QPointer<QObject>(context), std::move(action) });
        });
        m_service.replyData("GET", kTimeline + QStringLiteral("c1"), Json::array());
        // Held: the materials' own redraw of the page stays out of these tests.
        CannedReply held;
        held.never = true;
        m_service.reply("GET", kMaterials + QStringLiteral("e1"), held);
    }
    // The starter's lambda holds a pointer to this object, so it must not stay in the static hook.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        LitigationCaseInfoRootPage::setDelayStarter({});
    }

    void menuKeptAcrossReload_data();
    void menuKeptAcrossReload();
    void menuEntryAnswersAReadersAction();
    void entryShownTakesItsPlaceInTheTabOrder();
    void overview();
    void bottomButton_data();
    void bottomButton();
    void closedUpdatePanelReloads_data();
    void closedUpdatePanelReloads();
    void keysStayOnThePageAsTheOpenerGreys();
    void keysStayOnThePageAfterTheCompletionCard();
    void updateWithoutCaseId();
    void startExecution_data();
    void startExecution();
    void closedPrompt_data();
    void closedPrompt();
    void subCaseTapOpensReadOnly();
    void subCaseKeysAndDoubleClick();
    void subCasePressedByReader();
    void subCaseRingFollowsTheKeys();
    void subCaseColumns_data();
    void subCaseColumns();
    void failedLoadRetries();
    void gridAndTimelineFollowEachReload();
    void silentReloadKeepsWhatThePersonDid_data();
    void silentReloadKeepsWhatThePersonDid();

private:
    // One delayed action the page asked for, with its delay in milliseconds.
    struct Delay
    {
        int ms;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    // Registers the record, opens the page and waits up to 10 seconds for its content. It returns
    // null when the page or its content did not come, so callers check the result with QVERIFY
    // first. The wait's own result is dropped because the return line looks at the content again.
    LitigationCaseInfoRootPage *openLoaded(
        PushedPage &pushed, const Json &record, const QString &route = QStringLiteral("litigationCaseDetail"))
    {
        m_service.replyData("GET", kCase + QStringLiteral("c1"), record);
        LitigationCaseInfoRootPage *page = pushed.open(route);
        if (page)
            static_cast<void>(QTest::qWaitFor([page] { return page->content() != nullptr; }, 10000));
        return page && page->content() ? page : nullptr;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    QList<Delay> m_delays;
};

// An entry's number is fixed and not its place in the menu: without sub-cases the first button is
// 案件概述, whose number is still 1.
void TestLitigationCaseInfoRoot::menuKeptAcrossReload_data()
{
    QTest::addColumn<bool>("withSubCases");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("first");
    const QStringList four = { "案件概述", "详细信息", "组卷列表", "状态跟踪" };
    QTest::newRow("sub-cases") << true << (QStringList { "子案件列表" } + four) << 0;
    QTest::newRow("none") << false << four << 1;
}

void TestLitigationCaseInfoRoot::menuKeptAcrossReload()
{
    QFETCH(bool, withSubCases);
    QFETCH(QStringList, labels);
    QFETCH(int, first);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page
        = openLoaded(pushed, caseJson(Json { { "subCases", withSubCases ? subCases() : Json::array() } }));
    QVERIFY(page);
    QStringList shown;
    QStringList checked;
    // Gathers the labels in menu order and those that are checked, so that the comparison below
    // also proves that exactly one entry is chosen.
    for (QAbstractButton *button : page->menuButtons()) {
        shown << button->text();
        QVERIFY(button->isCheckable());
        if (button->isChecked())
            checked << button->text();
    }
    QCOMPARE(shown, labels);
    QCOMPARE(checked, QStringList { labels.first() });
    QCOMPARE(page->menuIndex(), std::optional<int>(first));
    QCOMPARE(page->content()->property("entry").toInt(), first);
    // With sub-cases the page opens on their list, otherwise on the overview.
    QCOMPARE(bool(qobject_cast<LitigationInfoChildListPage *>(page->content())), withSubCases);

    // "组卷列表" chosen, then a silent reload: the choice stays.
    QVERIFY(testsupport::click(page->menuButtons().at(labels.indexOf(QStringLiteral("组卷列表")))));
    QCOMPARE(page->content()->property("entry").toInt(), int(LitigationCaseInfoRootPage::material));
    // The count before the reload is the baseline: one more request shows that the reload has
    // reached the service.
    const int before = m_service.countOf(kCase + QStringLiteral("c1"));
    // The false makes this a silent reload.
    startDetached(page->model()->initData(QStringLiteral("c1"), false));
    QTRY_COMPARE(m_service.countOf(kCase + QStringLiteral("c1")), before + 1);
    // The request being counted does not mean that its answer is drawn, so content and a full menu
    // are waited for as well.
    QTRY_VERIFY(page->content() && page->menuButtons().size() == labels.size());
    QCOMPARE(page->menuIndex(), std::optional<int>(LitigationCaseInfoRootPage::material));
    QCOMPARE(page->content()->property("entry").toInt(), int(LitigationCaseInfoRootPage::material));
    for (QAbstractButton *button : page->menuButtons())
        QCOMPARE(button->isChecked(), button->text() == QStringLiteral("组卷列表"));
}

void TestLitigationCaseInfoRoot::menuEntryAnswersAReadersAction()
{
    // A checkable entry offers a reader its toggle action.
    const QString action = QAccessibleActionInterface::toggleAction();
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson());
    QVERIFY(page);
    QAbstractButton *entry = nullptr;
    for (QAbstractButton *button : page->menuButtons()) {
        if (button->text() == QStringLiteral("状态跟踪"))
            entry = button;
    }
    QVERIFY(entry);
    // Goes through the accessibility interface, with no mouse or key event involved, so the page
    // has to react to the button's toggling and not just to a click.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(entry);
    QVERIFY(reader && reader->actionInterface());
    QVERIFY(reader->actionInterface()->actionNames().contains(action));
    reader->actionInterface()->doAction(action);
    // The pane has to change along with the check mark; a button that merely looks checked would
    // fail here.
    QTRY_COMPARE(page->content()->property("entry").toInt(), int(LitigationCaseInfoRootPage::process));
    QVERIFY(entry->isChecked());
}

// An entry's pane is made when it is chosen, after the bottom button: Tab
// still goes from the menu into the pane, then to the button.
void TestLitigationCaseInfoRoot::entryShownTakesItsPlaceInTheTabOrder()
{
    PushedPage pushed;
    // A disabled button is no tab stop, so the case needs a stage that leaves the button enabled.
    // The bottomButton test shows that 430 does.
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "caseStage", "430" } }));
    QVERIFY(page && page->bottomButton());
    QAbstractButton *tracking = nullptr;
    for (QAbstractButton *button : page->menuButtons()) {
        if (button->text() == QStringLiteral("状态跟踪"))
            tracking = button;
    }
    QVERIFY(tracking);
    QVERIFY(testsupport::click(tracking));
    QTRY_COMPARE(page->content()->property("entry").toInt(), int(LitigationCaseInfoRootPage::process));
    // Starts from the chosen menu entry. The first Tab has to land within the pane and the second
    // on the button, so the pane takes up one stop here.
    tracking->setFocus(Qt::OtherFocusReason);
    QVERIFY(testsupport::key(page, Qt::Key_Tab));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && page->content()->isAncestorOf(focus), focus ? focus->metaObject()->className() : "nothing");
    QVERIFY(testsupport::key(page, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), page->bottomButton()->button());
}

// Reads the overview as rows of title plus value. The record has no sueAmount, which has to show
// as 0.0元 and not as a blank.
void TestLitigationCaseInfoRoot::overview()
{
    PushedPage pushed;
    Json record = caseJson(Json { { "caseStage", "430" } });
    record.erase("sueAmount");
    LitigationCaseInfoRootPage *page = openLoaded(pushed, record);
    QVERIFY(page);
    QStringList rows;
    for (TextCell *cell : page->content()->findChildren<TextCell *>()) {
        // A cell without a content label adds its title alone, as 合作协议 does, whose value is a
        // link. Zero-width spaces in the value are taken out, since they would make equal-looking
        // texts differ.
        QString row = cell->titleLabel()->text();
        if (cell->contentLabel())
            row += cell->contentLabel()->text().remove(QChar(0x200B));
        rows << row;
    }
    QCOMPARE(rows,
        (QStringList { "案件编号：(2026)浙0102民初1号", "债权人：溪源金融", "债务人：张某", "案件状态：判决",
            "起诉金额：0.0元", "合作协议：" }));
    // The contract is offered as a link, as the record carries a contractFileId.
    auto *link = page->content()->findChild<QAbstractButton *>(QStringLiteral("contractLink"));
    QVERIFY(link);
    QCOMPARE(link->text(), QStringLiteral("查看详情"));
}

// The rows also fix which rule wins. A complete case has no button even if execution could start,
// and neither has a read-only page. After that startExecution goes before the review state and the
// stage; without it a review or the stages 592 and 498 grey the update button.
void TestLitigationCaseInfoRoot::bottomButton_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("text"); // "" for no button
    QTest::addColumn<bool>("enabled");
    const QString editable = QStringLiteral("litigationCaseDetail");
    QTest::newRow("open") << editable << R"({"caseStage":"430"})"
                          << "更新案件状态" << true;
    QTest::newRow("complete") << editable << R"({"isComplete":true,"startExecution":true})"
                              << "" << false;
    // Both isReviewing and stage 592 would grey the button taken alone, as the rows "reviewing"
    // and "stage 592" show, yet 启动执行 stays enabled.
    QTest::newRow("start while reviewing")
        << editable << R"({"startExecution":true,"isReviewing":true,"caseStage":"592"})"
        << "启动执行" << true;
    QTest::newRow("reviewing") << editable << R"({"isReviewing":true})"
                               << "更新案件状态" << false;
    QTest::newRow("stage 592") << editable << R"({"caseStage":"592"})"
                               << "更新案件状态" << false;
    QTest::newRow("stage 498") << editable << R"({"caseStage":"498"})"
                               << "更新案件状态" << false;
    QTest::newRow("read-only") << QStringLiteral("litigationCaseDetailReadOnly") << R"({"startExecution":true})"
                               << "" << false;
}

void TestLitigationCaseInfoRoot::bottomButton()
{
    QFETCH(QString, route);
    QFETCH(QString, changes);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json::parse(changes.toStdString())), route);
    QVERIFY(page);
    if (text.isEmpty()) {
        QVERIFY(!page->bottomButton());
        // No such widget may exist in the page at all, so a button that is merely hidden fails
        // too.
        QVERIFY(!page->findChild<AppBottomButton *>());
        return;
    }
    QVERIFY(page->bottomButton());
    QCOMPARE(page->bottomButton()->button()->text(), text);
    QCOMPARE(page->bottomButton()->button()->isEnabled(), enabled);
}

// The panel is closed without submitting in both rows; they differ in whether the reload that
// follows succeeds.
void TestLitigationCaseInfoRoot::closedUpdatePanelReloads_data()
{
    QTest::addColumn<bool>("reloadFails");
    QTest::newRow("reloaded") << false;
    QTest::newRow("reload fails") << true;
}

void TestLitigationCaseInfoRoot::closedUpdatePanelReloads()
{
    QFETCH(bool, reloadFails);
    // What the panel loads besides the case.
    m_service.replyData("GET", QStringLiteral("/order-service/caseInfoI/getUserTaskList"), Json::array());
    // The panel's request is answered with null data, as for a case that has no judgment amount
    // yet.
    m_service.replyData("GET", QStringLiteral("/order-service/litigation/getJudgmentAmount/c1"), nullptr);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson());
    QVERIFY(page);
    QVERIFY(page->bottomButton());
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    RightWindow *panel = nullptr;
    // The inner parentheses hold the assignment, so each attempt looks for the panel again and the
    // last result stays in the pointer.
    QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(&pushed.navigator)));
    // The panel reads the case for its form; the person closes it once the form shows.
    QTRY_VERIFY(panel->findChild<LitigationUpdateWidget *>());
    // The timeline is counted because the panel reads the case as well, so the number of case
    // requests would not tell a reload of the page from the panel's own load.
    QCOMPARE(m_service.countOf(kTimeline + QStringLiteral("c1")), 1);
    // Set after the panel has read the case, so the failure hits the page's reload and not the
    // form.
    if (reloadFails)
        m_service.reply("GET", kCase + QStringLiteral("c1"), failure());
    // Closed without submitting: the page reloads all the same.
    QVERIFY(testsupport::click(panel->closeButton()));
    QTRY_COMPARE(m_service.countOf(kTimeline + QStringLiteral("c1")), 2);
    // Waits for the loading spinner to go before looking at which view the reload left behind.
    QTRY_VERIFY(!spinnerShown());
    if (reloadFails) {
        // The error view takes the place of the page's content, and the message is reported
        // exactly once.
        QTRY_VERIFY(page->findChild<ViewStateErrorWidget *>());
        QCOMPARE(m_sink.errors, QStringList { QStringLiteral("案件加载失败") });
    } else {
        QTRY_VERIFY(page->content());
        QVERIFY(m_sink.errors.isEmpty());
    }
}

// 更新案件状态 by keys, the panel closed by Esc, and the case comes back
// under review: the button is greyed (made again, disabled), and the keys
// stay on the page, on the stop before it, never passed along the window.
void TestLitigationCaseInfoRoot::keysStayOnThePageAsTheOpenerGreys()
{
    KeyboardFocus::install();
    m_service.replyData("GET", QStringLiteral("/order-service/caseInfoI/getUserTaskList"), Json::array());
    m_service.replyData("GET", QStringLiteral("/order-service/litigation/getJudgmentAmount/c1"), nullptr);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson());
    QVERIFY(page);
    // A QPointer turns null when the page replaces its button, which tells the test that the
    // reload has been drawn.
    QPointer<AppBottomButton> opener = page->bottomButton();
    QVERIFY(opener && opener->button()->isEnabled());
    // The button is reached and pressed by keys, so there is a keyboard focus that has to go
    // somewhere when the button is greyed.
    QVERIFY(testsupport::tabTo(opener->button()));
    QVERIFY(testsupport::keyClick(opener->button(), Qt::Key_Return));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(&pushed.navigator)));
    QTRY_VERIFY(panel->findChild<LitigationUpdateWidget *>());
    // Esc is sent to the focused widget below, so the focus must have moved into the panel first;
    // otherwise the key would go to the page.
    QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
    // Registered once the form is there, so the panel opens on an editable case and the reload
    // after it finds the case under review.
    m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson(Json { { "isReviewing", true } }));
    QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Escape));
    // The old button is destroyed in the redraw. Checking the focus before that would look at the
    // state from before the reload.
    QTRY_VERIFY(!opener);
    QTRY_VERIFY(!spinnerShown());
    QVERIFY(keysBeforeTheGreyedButton(page));
}

// 更新案件状态 by keys, 先调立案 sent by Enter in its field, the panel's
// 关闭 pressed by Enter on the completion card: the case comes back under
// review, and the keys stay on the page, on the stop before the greyed
// button, told there once.
void TestLitigationCaseInfoRoot::keysStayOnThePageAfterTheCompletionCard()
{
    KeyboardFocus::install();
    // The form needs an open task to offer a step; this one brings up the two 先调 fields that are
    // used below.
    m_service.replyData("GET", QStringLiteral("/order-service/caseInfoI/getUserTaskList"),
        Json::array({ Json { { "taskId", "t1" }, { "taskName", "办理" }, { "taskDefinitionKey", "411" } } }));
    m_service.replyData("GET", QStringLiteral("/order-service/litigation/getJudgmentAmount/c1"), nullptr);
    m_service.replyData("POST", QStringLiteral("/order-service/litigation/preMediate"), nullptr);
    // The materials answer after each load and redraw the page.
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), materials(1));
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson());
    QVERIFY(page);
    // The rail's first stop, before the page in the window.
    auto *rail = new QPushButton(QStringLiteral("首页"), &pushed.navigator);
    rail->lower();
    rail->show();
    // The materials redraw the page, so the button is taken only after they have come; one taken
    // earlier might already be replaced.
    QTRY_COMPARE(page->model()->materials().size(), 1);
    QPointer<AppBottomButton> opener = page->bottomButton();
    QVERIFY(testsupport::tabTo(opener->button()));
    QVERIFY(testsupport::keyClick(opener->button(), Qt::Key_Return));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(&pushed.navigator)));
    LitigationUpdateWidget *form = nullptr;
    // Besides existing, the form has to be visible before its fields can take keys.
    QTRY_VERIFY((form = panel->findChild<LitigationUpdateWidget *>()) && form->isVisible());
    QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
    // Set directly, since only the second field is sent by Enter in this test.
    form->field(QStringLiteral("先调时间"))->setText(QStringLiteral("2026-12-01"));
    QLineEdit *number = form->field(QStringLiteral("先调案号"));
    QVERIFY(testsupport::tabTo(number));
    // Put in place before the form is sent, so whatever reads the case from now on finds it under
    // review.
    m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson(Json { { "isReviewing", true } }));
    QVERIFY(testsupport::key(number, Qt::Key_Return));
    QTRY_VERIFY(panel->findChild<QWidget *>(QStringLiteral("completeCard")));
    // While the spinner is up the panel may not take the keys, so tabbing to its close button
    // waits for it to go.
    QTRY_VERIFY(!spinnerShown());
    QVERIFY(testsupport::tabTo(panel->closeButton()));
    // Recording starts right before the panel is closed, so the focus events of filling in the
    // form are not among those checked.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(panel->closeButton(), Qt::Key_Return));
    QTRY_VERIFY(!opener);
    QTRY_VERIFY(!spinnerShown());
    // One request belongs to the first load, so two or more mean that the reload has asked for the
    // materials again. Their redraw is the last thing that could move the focus.
    QTRY_VERIFY(m_service.countOf(kMaterials + QStringLiteral("e1")) >= 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCoreApplication::processEvents();
    QVERIFY(keysBeforeTheGreyedButton(page));
    QWidget *focus = QApplication::focusWidget();
    // What a screen reader was told last must be the name of the widget that has the focus now. An
    // empty list fails too, as the move would then have gone untold.
    const QStringList told = events.focusNames();
    QVERIFY2(!told.isEmpty() && told.last() == KeyboardFocus::trace(focus).name, qPrintable(told.join(u'|')));
}

void TestLitigationCaseInfoRoot::updateWithoutCaseId()
{
    PushedPage pushed;
    Json record = caseJson();
    // The route still carries c1; it is the loaded record that has no id, and that is the one the
    // update button goes by.
    record.erase("caseId");
    LitigationCaseInfoRootPage *page = openLoaded(pushed, record);
    QVERIFY(page);
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    QTRY_VERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("案件ID为空，无法更新案件状态"));
    // The message comes instead of the panel, not along with it.
    QVERIFY(!uitest::openOverlay<RightWindow>(&pushed.navigator));
}

// The code is that of the service's envelope. In the cancelled row it does not matter, as nothing
// may be sent.
void TestLitigationCaseInfoRoot::startExecution_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("code");
    QTest::newRow("accepted") << true << 200;
    QTest::newRow("refused") << true << 500;
    QTest::newRow("cancelled") << false << 200;
}

void TestLitigationCaseInfoRoot::startExecution()
{
    QFETCH(bool, confirm);
    QFETCH(int, code);
    // Registered for the cancelled row too, where the count further down shows that it was not
    // used.
    m_service.replyEnvelope("PUT", kStart + QStringLiteral("c1"), code, QStringLiteral("不可执行"), nullptr);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "startExecution", true } }));
    QVERIFY(page);
    QVERIFY(testsupport::click(page->bottomButton()->button()));
    CenterAlert *alert = nullptr;
    QTRY_VERIFY((alert = uitest::openOverlay<CenterAlert>(&pushed.navigator)));
    QVERIFY(labelTexts(alert).contains(QStringLiteral("确认后该案件将继续走执行流程")));
    QVERIFY(labelTexts(alert).contains(QStringLiteral("启动执行")));
    QVERIFY(testsupport::click(confirm ? alert->confirmButton() : alert->cancelButton()));
    // The alert has to close whichever button was pressed, and before the service is looked at.
    QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(&pushed.navigator));
    if (!confirm) {
        QCOMPARE(m_service.countOf(kStart + QStringLiteral("c1")), 0);
        return;
    }
    QTRY_COMPARE(m_service.countOf(kStart + QStringLiteral("c1")), 1);
    QCOMPARE(m_service.lastTo(kStart + QStringLiteral("c1")).method, QByteArray("PUT"));
    // A success reloads the case, so its count goes from 1 to 2. After a refusal the count stays
    // at 1, since nothing has changed.
    if (code == 200) {
        QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::success);
        QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("启动成功"));
        QTRY_COMPARE(m_service.countOf(kCase + QStringLiteral("c1")), 2);
    } else {
        QTRY_COMPARE(m_sink.errors, QStringList { QStringLiteral("不可执行") });
        // The spinner has to go after a refusal as well, or the person could not try again.
        QTRY_VERIFY(!spinnerShown());
        QCOMPARE(m_service.countOf(kCase + QStringLiteral("c1")), 1);
    }
}

// The word depends on isOver: true gives 已提前还款, and false with closeCaseStatus "1" gives 已调解还款.
// The read-only row has isOver alone and still prompts. A complete case does not prompt whatever
// the other two say, and neither does a case with status "0" that is not over.
void TestLitigationCaseInfoRoot::closedPrompt_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("word"); // "" for no prompt
    const QString editable = QStringLiteral("litigationCaseDetail");
    QTest::newRow("repaid early") << editable << R"({"closeCaseStatus":"1","isOver":true})"
                                  << "已提前还款";
    QTest::newRow("mediated") << editable << R"({"closeCaseStatus":"1","isOver":false})"
                              << "已调解还款";
    QTest::newRow("read-only") << QStringLiteral("litigationCaseDetailReadOnly") << R"({"isOver":true})"
                               << "已提前还款";
    QTest::newRow("complete") << editable << R"({"closeCaseStatus":"1","isOver":true,"isComplete":true})"
                              << "";
    QTest::newRow("open case") << editable << R"({"closeCaseStatus":"0","isOver":false})"
                               << "";
}

void TestLitigationCaseInfoRoot::closedPrompt()
{
    QFETCH(QString, route);
    QFETCH(QString, changes);
    QFETCH(QString, word);
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json::parse(changes.toStdString())), route);
    QVERIFY(page);
    if (word.isEmpty()) {
        // The page has its content by now, so a prompt would already have been asked for.
        QVERIFY(m_delays.isEmpty());
        return;
    }
    // The delay is recorded and has not run, so there is no alert on the page yet.
    QCOMPARE(m_delays.size(), 1);
    QCOMPARE(m_delays.first().ms, 500);
    QVERIFY(!uitest::openOverlay<CenterAlert>(&pushed.navigator));
    // Stands in for the 500 ms passing.
    m_delays.first().action();
    CenterAlert *alert = nullptr;
    QTRY_VERIFY((alert = uitest::openOverlay<CenterAlert>(&pushed.navigator)));
    const QStringList texts = labelTexts(alert);
    QVERIFY(texts.contains(QStringLiteral("状态更新")));
    QVERIFY2(texts.contains(QStringLiteral("该案件被告") + word
                 + QStringLiteral("，请及时向法院获取《调解书或结案裁定》并更新结案状态。")),
        qPrintable(texts.join(u'|')));
    // The prompt is for information, with a confirm button and nothing to cancel.
    QVERIFY(!alert->cancelButton());
    QVERIFY(testsupport::click(alert->confirmButton()));
    QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(&pushed.navigator));

    // Reloads of the same opening prompt no more.
    for (int i = 0; i < 2; ++i) {
        // The first round is a reload with a spinner and the second a silent one; neither may ask
        // for the prompt again.
        const int before = m_service.countOf(kCase + QStringLiteral("c1"));
        startDetached(page->model()->initData(QStringLiteral("c1"), i == 0));
        QTRY_COMPARE(m_service.countOf(kCase + QStringLiteral("c1")), before + 1);
        QTRY_VERIFY(page->content());
    }
    // The list is not cleared within a test, so a size of 1 means that the first prompt is still
    // the only one.
    QCOMPARE(m_delays.size(), 1);
}

void TestLitigationCaseInfoRoot::subCaseTapOpensReadOnly()
{
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "subCases", subCases() } }));
    QVERIFY(page);
    auto *list = qobject_cast<LitigationInfoChildListPage *>(page->content());
    QVERIFY(list);
    QCOMPARE(list->itemCount(), 2);
    // As assistive technology reads the cards: one node each, named by its
    // lines, described by its badges.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(list->view());
    QVERIFY(grid && grid->tableInterface());
    // The accessible table has one row per card, however many cards stand side by side on screen.
    // The second card is therefore cell (1, 0).
    QCOMPARE(grid->tableInterface()->rowCount(), 2);
    QAccessibleInterface *first = grid->tableInterface()->cellAt(0, 0);
    // The name joins the card's lines with a full-width comma, and 5000 is shown as 5000.0元.
    QCOMPARE(first->text(QAccessible::Name),
        QStringLiteral("债权人：溪源金融，债务人：李某，管辖地址：杭州市西湖区，起诉金额：5000.0元"));
    QCOMPARE(first->text(QAccessible::Description), QStringLiteral("开庭通知，待还款"));
    // The second sub-case has no status and no repayment flag, so its one badge is the default
    // 已接单.
    QCOMPARE(grid->tableInterface()->cellAt(1, 0)->text(QAccessible::Description), QStringLiteral("已接单"));
    QCOMPARE(list->lines(1).last(), QStringLiteral("起诉金额：0.0元"));
    // The click below aims at the middle of the card's rectangle, which is right only after the
    // grid has been laid out.
    QTRY_COMPARE(list->cardRect(0).height(), LitigationInfoChildListPage::kCardHeight);

    // The sub-case opens as a page of its own with its own requests, so its replies have to be
    // there before the tap.
    m_service.replyData("GET", kCase + QStringLiteral("s1"), caseJson(Json { { "caseId", "s1" } }));
    m_service.replyData("GET", kTimeline + QStringLiteral("s1"), Json::array());
    QVERIFY(testsupport::click(list->view()->viewport(), [list] { return list->cardRect(0).center(); }));
    // Start page, case and sub-case make three.
    QTRY_COMPARE(pushed.navigator.depth(), 3);
    auto *opened = qobject_cast<LitigationCaseInfoRootPage *>(pushed.navigator.currentPage());
    QVERIFY(opened);
    QCOMPARE(opened->caseId(), QStringLiteral("s1"));
    // The sub-case opens read-only although the case it was opened from is editable, and so it has
    // no bottom button.
    QVERIFY(!opened->isEditable());
    QTRY_VERIFY(opened->content());
    QVERIFY(!opened->bottomButton());
}

void TestLitigationCaseInfoRoot::subCaseKeysAndDoubleClick()
{
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "subCases", subCases() } }));
    QVERIFY(page);
    auto *list = qobject_cast<LitigationInfoChildListPage *>(page->content());
    QVERIFY(list);
    // Both sub-cases get a reply: the double click opens the first and the keys open the second.
    m_service.replyData("GET", kCase + QStringLiteral("s1"), caseJson(Json { { "caseId", "s1" } }));
    m_service.replyData("GET", kCase + QStringLiteral("s2"), caseJson(Json { { "caseId", "s2" } }));
    m_service.replyData("GET", kTimeline + QStringLiteral("s1"), Json::array());
    m_service.replyData("GET", kTimeline + QStringLiteral("s2"), Json::array());
    // A double click opens the sub-case once.
    QVERIFY(testsupport::doubleClick(list->view()->viewport(), [list] { return list->cardRect(0).center(); }));
    QTRY_COMPARE(pushed.navigator.depth(), 3);
    auto *once = qobject_cast<LitigationCaseInfoRootPage *>(pushed.navigator.currentPage());
    QVERIFY(once);
    QTRY_VERIFY(once->content());
    // Looked at again after the sub-case has loaded, when a page pushed by the second press would
    // have shown as depth 4.
    QCOMPARE(pushed.navigator.depth(), 3);
    QCOMPARE(m_service.countOf(kCase + QStringLiteral("s1")), 1);
    pushed.navigator.pop();
    QTRY_COMPARE(pushed.navigator.depth(), 2);
    // Keys: the second card made current, Enter opens it.
    QVERIFY(testsupport::tabTo(list->view()));
    // Puts the current card on a known start, so that Right moves from row 0 to row 1 whatever the
    // double click left behind.
    list->view()->setCurrentIndex(list->view()->model()->index(0, 0));
    QVERIFY(testsupport::key(list->view(), Qt::Key_Right));
    QCOMPARE(list->view()->currentIndex().row(), 1);
    QVERIFY(testsupport::key(list->view(), Qt::Key_Return));
    QTRY_COMPARE(pushed.navigator.depth(), 3);
    auto *opened = qobject_cast<LitigationCaseInfoRootPage *>(pushed.navigator.currentPage());
    QVERIFY(opened);
    QCOMPARE(opened->caseId(), QStringLiteral("s2"));
}

void TestLitigationCaseInfoRoot::subCasePressedByReader()
{
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "subCases", subCases() } }));
    QVERIFY(page);
    auto *list = qobject_cast<LitigationInfoChildListPage *>(page->content());
    QVERIFY(list);
    m_service.replyData("GET", kCase + QStringLiteral("s2"), caseJson(Json { { "caseId", "s2" } }));
    m_service.replyData("GET", kTimeline + QStringLiteral("s2"), Json::array());
    // The recorder has to exist before the focus moves, as the card the reader is on is found from
    // the recorded events.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(list->view()));
    list->view()->setCurrentIndex(list->view()->model()->index(0, 0));
    QVERIFY(testsupport::key(list->view(), Qt::Key_Right));
    // The reader is on the second card, read as the card, and its press
    // opens that sub-case read-only, as a click does.
    QVERIFY(!events.told(QAccessible::Focus).isEmpty());
    // The last focus event names the element the reader is on by its id, which is turned back into
    // an interface here. It has to be the card and not the grid around it.
    QAccessibleInterface *card = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
    QVERIFY(card);
    // The card found through the event and the one found through the table must read the same.
    QCOMPARE(card->text(QAccessible::Name),
        QAccessible::queryAccessibleInterface(list->view())->tableInterface()->cellAt(1, 0)->text(QAccessible::Name));
    QCOMPARE(card->text(QAccessible::Description), QStringLiteral("已接单"));
    QVERIFY(card->state().focused);
    QVERIFY(card->actionInterface());
    QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press goes through the accessibility interface, without a key or a mouse event.
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(pushed.navigator.depth(), 3);
    auto *opened = qobject_cast<LitigationCaseInfoRootPage *>(pushed.navigator.currentPage());
    QVERIFY(opened);
    QCOMPARE(opened->caseId(), QStringLiteral("s2"));
    QVERIFY(!opened->isEditable());
    // One press asks for the sub-case once.
    QTRY_COMPARE(m_service.countOf(kCase + QStringLiteral("s2")), 1);
}

void TestLitigationCaseInfoRoot::subCaseRingFollowsTheKeys()
{
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "subCases", subCases() } }));
    QVERIFY(page);
    auto *list = qobject_cast<LitigationInfoChildListPage *>(page->content());
    QVERIFY(list);
    // The rectangles below come from the finished layout, so it is waited for.
    QTRY_COMPARE(list->cardRect(0).height(), LitigationInfoChildListPage::kCardHeight);
    QWidget *viewport = list->view()->viewport();
    // The left edge of a card, where its ring runs.
    const auto edge = [list](int item) {
        // A strip 4 wide and 10 high across the card's left edge. For a card with left 20 and its
        // centre at y 100 it is (18, 95, 4, 10), so it covers 2 pixels on either side of the edge.
        const QRect card = list->cardRect(item);
        return QRect(card.left() - 2, card.center().y() - 5, 4, 10);
    };
    QVERIFY(testsupport::tabTo(list->view()));
    // A key moves to the first card, and it is the use of keys that makes the ring show.
    QVERIFY(testsupport::key(list->view(), Qt::Key_Home));
    QVERIFY(testsupport::ringDrawn(viewport, edge(0)));
    // A click in the gap left of the first card makes it current, opens
    // nothing, and shows no ring.
    QVERIFY(testsupport::click(viewport, [list] {
        const QRect card = list->cardRect(0);
        return QPoint(card.left() - LitigationInfoChildListPage::kGap / 2, card.center().y());
    }));
    // The click made the card current and gave the list the focus, so the ring is absent because
    // of the mouse and not for want of focus.
    QCOMPARE(list->view()->currentIndex().row(), 0);
    QVERIFY(list->view()->hasFocus());
    QVERIFY(!testsupport::ringDrawn(viewport, edge(0)));
    QVERIFY(!testsupport::ringDrawn(viewport, edge(1)));
    QCOMPARE(pushed.navigator.depth(), 2);
    // An arrow shows it on the card it moved to.
    QVERIFY(testsupport::key(list->view(), Qt::Key_Right));
    // The ring comes back with the first key, on the new card, and the old card must have been
    // repainted without it.
    QCOMPARE(list->view()->currentIndex().row(), 1);
    QVERIFY(testsupport::ringDrawn(viewport, edge(1)));
    QVERIFY(!testsupport::ringDrawn(viewport, edge(0)));
}

// The card width is what remains after 20 at both sides and 20 between cards: three cards of 340,
// two gaps and two sides make 1020 + 40 + 40 = 1100. At 300 one card of 260 and two sides fill the
// width.
void TestLitigationCaseInfoRoot::subCaseColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cardWidth");
    QTest::newRow("narrow") << 300 << 1 << 260; // 300 - 20 * 2
    QTest::newRow("1100") << 1100 << 3 << 340; // (1100 - 20 * 3 - 20) / 3
}

void TestLitigationCaseInfoRoot::subCaseColumns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, cardWidth);
    // Four default records are enough to fill a row of three and start another.
    QList<CaseInfo> rows(4);
    QWidget window;
    auto *list = new LitigationInfoChildListPage(rows, &window);
    uitest::showWindow(&window, QSize(width, 500));
    // There is no layout in the window, so the list is given its size by hand to make the width
    // exact.
    list->setGeometry(0, 0, width, 500);
    list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // no scroll bar in the way
    QTRY_COMPARE(list->cardRect(0).width(), cardWidth);
    QCOMPARE(list->columnCount(), columns);
    QCOMPARE(list->cardRect(0).height(), LitigationInfoChildListPage::kCardHeight);
    // The second card lies lower than the first exactly when there is one column.
    QCOMPARE(list->cardRect(1).y() > list->cardRect(0).y(), columns == 1);
    // 20 from the left side and between cards.
    QCOMPARE(list->cardRect(0).left(), 20);
    // QRect::right() is left + width - 1, hence the + 1. At 1100 the first card spans 20 to 359,
    // so the next starts at 380.
    if (columns > 1)
        QCOMPARE(list->cardRect(1).left(), list->cardRect(0).right() + 1 + 20);
}

// Opens the page without openLoaded(), which would wait in vain for content that a failed load
// does not bring.
void TestLitigationCaseInfoRoot::failedLoadRetries()
{
    m_service.reply("GET", kCase + QStringLiteral("c1"), failure());
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = pushed.open();
    ViewStateErrorWidget *error = nullptr;
    QTRY_VERIFY((error = page->findChild<ViewStateErrorWidget *>()));
    QCOMPARE(m_sink.errors, QStringList { QStringLiteral("案件加载失败") });
    // The good reply is in place before the retry is clicked, so it is the second load that
    // succeeds.
    m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson());
    QAbstractButton *retry = nullptr;
    for (QAbstractButton *button : error->findChildren<QAbstractButton *>()) {
        // The button may carry the word as its text or as its accessible name, so either will do.
        if (button->text() == QStringLiteral("重试") || button->accessibleName() == QStringLiteral("重试"))
            retry = button;
    }
    QVERIFY(retry);
    QVERIFY(testsupport::click(retry));
    QTRY_VERIFY(page->content());
}

void TestLitigationCaseInfoRoot::gridAndTimelineFollowEachReload()
{
    // One timeline entry. The array repeats it, since the test goes by the number of entries and
    // not by what they say.
    const Json step { { "operateCode", "412" }, { "operator", "林澄" }, { "createTime", "2026-12-06 14:30:00" },
        { "caseReviewStatus", "1" }, { "caseReviewDate", "2026-12-07 09:00:00" } };
    m_service.replyData("GET", kTimeline + QStringLiteral("c1"), Json::array({ step, step }));
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson());
    QVERIFY(page);
    QVERIFY(testsupport::click(menuButton(page, LitigationCaseInfoRootPage::detail)));
    LitigationInfoDetailPage *grid = nullptr;
    QTRY_VERIFY((grid = qobject_cast<LitigationInfoDetailPage *>(page->content())));
    QCOMPARE(grid->infoDetail().creditorName, std::optional<QString>(QStringLiteral("溪源金融")));
    QVERIFY(testsupport::click(menuButton(page, LitigationCaseInfoRootPage::process)));
    LitigationInfoProcessPage *timeline = nullptr;
    QTRY_VERIFY((timeline = qobject_cast<LitigationInfoProcessPage *>(page->content())));
    QCOMPARE(timeline->entryCount(), 2);
    // The newest load shows its first entry unfolded, a state that
    // silentReloadKeepsWhatThePersonDid() starts from.
    QVERIFY(page->model()->timeline().first().isExpanded);

    // A silent reload with other answers: the shown entry is drawn from them.
    m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson(Json { { "creditorName", "澄溪银行" } }));
    // Three entries in place of two let the test see when the new answer has been drawn.
    m_service.replyData("GET", kTimeline + QStringLiteral("c1"), Json::array({ step, step, step }));
    startDetached(page->model()->initData(QStringLiteral("c1"), false));
    // The content is fetched again at each attempt, as the page may replace the pane while it
    // reloads.
    QTRY_VERIFY(qobject_cast<LitigationInfoProcessPage *>(page->content())
        && qobject_cast<LitigationInfoProcessPage *>(page->content())->entryCount() == 3);
    // The button is looked up again too, since the menu may have been rebuilt by the reload.
    QVERIFY(testsupport::click(menuButton(page, LitigationCaseInfoRootPage::detail)));
    QTRY_VERIFY((grid = qobject_cast<LitigationInfoDetailPage *>(page->content())));
    QCOMPARE(grid->infoDetail().creditorName, std::optional<QString>(QStringLiteral("澄溪银行")));
}

// The two things a redraw could lose: which entries are unfolded, and how far the grid is
// scrolled.
void TestLitigationCaseInfoRoot::silentReloadKeepsWhatThePersonDid_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("timeline: the first entry folded") << int(LitigationCaseInfoRootPage::process);
    QTest::newRow("grid: scrolled down") << int(LitigationCaseInfoRootPage::detail);
}

void TestLitigationCaseInfoRoot::silentReloadKeepsWhatThePersonDid()
{
    QFETCH(int, entry);
    const Json step { { "operateCode", "412" }, { "operator", "林澄" }, { "createTime", "2026-12-06 14:30:00" } };
    m_service.replyData("GET", kTimeline + QStringLiteral("c1"), Json::array({ step, step }));
    // The materials answer after each load and redraw the page; one entry
    // at first, two after the reload, so their arrival shows.
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), materials(1));
    // Eight debtors make the grid taller than the low window set below, so that there is something
    // to scroll.
    Json debtors = Json::array();
    for (int i = 0; i < 8; ++i)
        debtors.push_back(Json { { "debtorName", "债务人" + std::to_string(i) }, { "debtorIdCard", "3301" } });
    PushedPage pushed;
    LitigationCaseInfoRootPage *page = openLoaded(pushed, caseJson(Json { { "debtorDtoList", debtors } }));
    QVERIFY(page);
    pushed.navigator.resize(900, 420);
    QAbstractButton *menuEntry = menuButton(page, entry);
    QVERIFY(menuEntry);
    QTRY_VERIFY(menuEntry->isVisible());
    QVERIFY(testsupport::click(menuEntry));
    QTRY_COMPARE(page->menuIndex(), std::optional<int>(entry));
    // The pane itself is remembered: after the reload it must be the same widget, not an equal new
    // one.
    QPointer<QWidget> content = page->content();
    int scrolled = 0;
    // One of these two casts gives null, and the tests on timeline below choose the branch by
    // that.
    auto *timeline = qobject_cast<LitigationInfoProcessPage *>(content.data());
    auto *grid = qobject_cast<LitigationInfoDetailPage *>(content.data());
    // The first materials have to arrive before the person acts; otherwise their redraw could be
    // mistaken for that of the reload. The size counts entries, not catalogue nodes.
    QTRY_COMPARE(page->model()->materials().size(), 1);
    // Pending layouts place the rows for good before the person clicks.
    QCoreApplication::sendPostedEvents();
    if (timeline) {
        TimelineView *view = timeline->view();
        QTRY_VERIFY(!view->headerRect(0).isEmpty());
        QVERIFY(page->model()->timeline().first().isExpanded);
        QVERIFY(testsupport::click(view->viewport(), [view] { return view->headerRect(0).center(); }));
        // The first entry is folded and the second then unfolded, the reverse of how they started.
        // A reload that went back to the starting state would be noticed on both.
        QTRY_VERIFY(!page->model()->timeline().first().isExpanded);
        QCoreApplication::sendPostedEvents();
        // Folding the first entry moves the second header up, so its place is read again after the
        // pending layout has run.
        QTRY_VERIFY(!view->headerRect(1).isEmpty());
        QVERIFY(testsupport::click(view->viewport(), [view] { return view->headerRect(1).center(); }));
        QTRY_VERIFY(page->model()->timeline().at(1).isExpanded);
    } else {
        QVERIFY(grid);
        QScrollBar *bar = grid->column()->verticalScrollBar();
        // The bar has no range until the grid is laid out, and setting a value before that would
        // leave it at 0.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        scrolled = bar->value();
    }

    // Two entries this time, so the size going from 1 to 2 shows that the second answer has
    // arrived.
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), materials(2));
    startDetached(page->model()->initData(QStringLiteral("c1"), false));
    // The load's end, then the materials.
    QTRY_COMPARE(page->model()->materials().size(), 2);
    // The pane was kept and updated in place, which is what lets it hold on to its scroll position
    // and folds.
    QCOMPARE(page->content(), content.data());
    QCOMPARE(page->menuIndex(), std::optional<int>(entry));
    // The entry number is compared as well as the pointer, so a rebuilt button for the same pane
    // also counts as the chosen one.
    for (QAbstractButton *button : page->menuButtons())
        QCOMPARE(button->isChecked(), button == menuEntry || button->property("entry").toInt() == entry);
    if (timeline) {
        // The answer brings the same two entries and says nothing about folding, so these states
        // can only have been carried over from before the reload.
        QVERIFY(!page->model()->timeline().at(0).isExpanded);
        QVERIFY(page->model()->timeline().at(1).isExpanded);
    } else {
        QCOMPARE(grid->column()->verticalScrollBar()->value(), scrolled);
    }
}

} // namespace tst_litigation_case_info_root

CHENGXI_TEST(tst_litigation_case_info_root::TestLitigationCaseInfoRoot);
#include "tst_litigation_case_info_root.moc"
