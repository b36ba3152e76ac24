/*
 * Checks that a case detail page which the person has left stays silent when its answers or its
 * delayed prompt come due afterwards. A signed-in app root is opened for each test and the detail
 * is pushed on its first tab. One test holds the requests, leaves the page and then releases the
 * answers; the other lets the answers come, captures the prompt and runs it after the page is
 * left. The delay starters are static hooks on the page classes, so they are set before the root
 * opens and replaced afterwards.
 */
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/ripple_widget.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tst_left_case_detail {

using testsupport::CannedReply;
using testsupport::FakeService;

const QString kCase = QStringLiteral("/order-service/orderCase/findByCaseId/c1");
const QString kTimeline = QStringLiteral("/order-service/caseLog/getTimeline/c1");

// A request answered with this stays pending until the test calls release() for its path.
CannedReply held()
{
    CannedReply reply;
    reply.never = true;
    return reply;
}

// The flag becomes isOver, which is what makes the page ask for its closed-case prompt. The rest
// of the record is an ordinary open case.
CannedReply caseAnswer(bool repaidEarly)
{
    CannedReply reply;
    reply.body = FakeService::envelope(Json { { "caseId", "c1" }, { "caseNo", "(2026)浙0102民初1号" },
        { "assetPkgId", "p1" }, { "projectEvidenceId", "e1" }, { "debtorName", "李某" }, { "caseStage", "412" },
        { "isReviewing", false }, { "isComplete", false }, { "isOver", repaidEarly } });
    return reply;
}

// The case detail, opened on a tab while its answers are held, is left by
// the person in one of four ways; then its answers come. Nothing of it
// shows (no toast, no alert, no layer), it asks nothing more, and the keys
// stay where the person put them.
class TestLeftCaseDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With a transition time of 0, leaving a page is not stretched by an animation.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        Navigator::setTransitionDuration(0);
    }
    // The hook is static and would otherwise keep a lambda of this class after its last test.
    void cleanupTestCase() { LitigationCaseInfoRootPage::setDelayStarter({}); }

    void init()
    {
        // The closed prompt follows the answer at once.
        LitigationCaseInfoRootPage::setDelayStarter(
            [](int, QObject *context, std::function<void()> action) { QTimer::singleShot(0, context, action); });
        m_service.reset();
        m_service.replyData("GET", QStringLiteral("/msg-service/msgRecord/getUnReadCount"), 0);
        m_service.replyData(
            "GET", QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg"), Json::array());
        // This starter drops the action it is given, so nothing that the home page delays can
        // appear in the middle of a test and be taken for an alert of the case.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
        // A failed QVERIFY in init() makes Qt Test skip the test function.
        QVERIFY(m_signedIn.open());
        QVERIFY(m_signedIn.show());
    }

    // The root is closed first, so a toast that comes up while it closes is cleared too and does
    // not reach the next test.
    void cleanup()
    {
        m_signedIn.close();
        HomePage::setDelayStarter({});
        m_sink.shown.clear();
        m_sink.errors.clear();
    }

    void lateAnswersOfALeftPage_data();
    void lateAnswersOfALeftPage();
    void aPromptDueAfterThePersonLeftStaysUnshown();

private:
    TabPage *tabPage() const { return m_signedIn.tabPage(); }
    // Looks for a modal layer of whatever kind that is visible and not yet closing, so more than
    // the closed-case prompt is caught.
    bool alertShows() const
    {
        const QList<ModalOverlay *> layers = m_signedIn.window->findChildren<ModalOverlay *>();
        return std::any_of(layers.cbegin(), layers.cend(), [](const ModalOverlay *layer) {
            return layer->isVisible() && !layer->isFinished();
        });
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_signedIn;
};

// Three answers times four ways of leaving give 12 rows, named like "success, Esc".
void TestLeftCaseDetail::lateAnswersOfALeftPage_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("way");
    for (const char *answer : { "success", "failure", "closed prompt" }) {
        for (const char *way : { "Esc", "返回", "Esc and then 我的", "sign-out" })
            QTest::newRow(QByteArray(answer) + ", " + way) << QString::fromUtf8(answer) << QString::fromUtf8(way);
    }
}

void TestLeftCaseDetail::lateAnswersOfALeftPage()
{
    QFETCH(QString, answer);
    QFETCH(QString, way);
    // A QPointer, since signing out replaces the tab page with the login page.
    QPointer<TabPage> tabs = tabPage();
    QVERIFY(tabs);
    // The requests of the signed-in start end here, before the case is opened, so that what is
    // counted later belongs to the case.
    QVERIFY(testsupport::loadsSettled());
    m_service.reply("GET", kCase, held());
    m_service.reply("GET", kTimeline, held());
    // Opened from the rail's 首页, which holds the keys.
    RailTab *opener = tabs->railTab(0);
    opener->setFocus(Qt::TabFocusReason);
    startDetached(tabs->navigator(0)->pushNamed(QStringLiteral("litigationCaseDetail"), QStringLiteral("c1")));
    QPointer<QWidget> detail = tabs->navigator(0)->currentPage();
    QVERIFY(qobject_cast<LitigationCaseInfoRootPage *>(detail));
    // The page is left only once its request is out; otherwise there would be no late answer to
    // test.
    QTRY_COMPARE(m_service.countOf(kCase), 1);
    m_sink.shown.clear();

    if (way == u"返回") {
        QVERIFY(testsupport::click(detail->findChild<MyAppBar *>()->backButton()));
    } else if (way == u"sign-out") {
        EventBus::instance().commit(QStringLiteral("Logout"));
        QTRY_VERIFY(qobject_cast<LoginPage *>(m_signedIn.root->currentPage()));
    } else {
        // Both ways that begin with Esc come through here; the second goes on to another tab
        // below.
        QVERIFY(testsupport::key(m_signedIn.window.get(), Qt::Key_Escape));
    }
    // Left out for sign-out, where the tabs have given way to the login page. Otherwise depth 1 is
    // the tab's own first page, and the focus has to return to the rail entry the case was opened
    // from.
    if (way != u"sign-out") {
        QTRY_COMPARE(tabs->navigator(0)->depth(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), opener);
    }
    if (way == u"Esc and then 我的") {
        QVERIFY(testsupport::click(tabs->railTab(4)));
        QTRY_VERIFY(tabs->navigator(4)->isVisible());
    }
    // Taken after the page is left and before the answers are released, so the checks below see
    // only what the answers cause.
    QWidget *keys = QApplication::focusWidget();
    const qsizetype sent = m_service.requests().size();

    CannedReply late = caseAnswer(answer == u"closed prompt");
    // Replaces the envelope with a bare HTTP 500, a failure of the transport and not a refusal by
    // code.
    if (answer == u"failure") {
        late.status = 500;
        late.body = "{}";
    }
    CannedReply timeline;
    timeline.body = FakeService::envelope(Json::array());
    m_service.release(kCase, late);
    m_service.release(kTimeline, timeline);
    QVERIFY(testsupport::loadsSettled());
    // Gives queued work its turn, such as a prompt started with the zero delay that init()
    // installs.
    QCoreApplication::processEvents();

    QVERIFY2(!m_sink.shown.contains(QStringLiteral("Http status error [500]")), qPrintable(m_sink.shown.join(u',')));
    QVERIFY(!alertShows());
    // Stricter than alertShows(): an alert with the prompt's title fails here even when it is not
    // visible.
    for (const CenterAlert *alert : m_signedIn.window->findChildren<CenterAlert *>())
        QVERIFY(alert->accessibleName() != QStringLiteral("状态更新"));
    // Nothing of the case: its materials, a reload.
    for (qsizetype i = sent; i < m_service.requests().size(); ++i) {
        const QString path = m_service.requests().at(i).path;
        QVERIFY2(!path.endsWith(QStringLiteral("/c1")) && !path.contains(QStringLiteral("evidenceCatalog")),
            qPrintable(path));
    }
    QCOMPARE(QApplication::focusWidget(), keys);
    // After a sign-out the focus must also lie within the login page; a null focus fails here.
    if (way == u"sign-out")
        QVERIFY(m_signedIn.root->currentPage()->isAncestorOf(keys));
}

// The answer came while the person was there, and its prompt waits its
// delay; the person leaves meanwhile: the prompt never comes.
void TestLeftCaseDetail::aPromptDueAfterThePersonLeftStaysUnshown()
{
    // Keeps the prompt's action in the test's hands, so it can run exactly after the person has
    // left.
    std::function<void()> due;
    LitigationCaseInfoRootPage::setDelayStarter(
        [&due](int, QObject *, std::function<void()> action) { due = std::move(action); });
    QPointer<TabPage> tabs = tabPage();
    QVERIFY(tabs);
    QVERIFY(testsupport::loadsSettled());
    m_service.reply("GET", kCase, caseAnswer(true));
    m_service.replyData("GET", kTimeline, Json::array());
    startDetached(tabs->navigator(0)->pushNamed(QStringLiteral("litigationCaseDetail"), QStringLiteral("c1")));
    // An empty std::function counts as false, so this waits until the page has asked for its
    // prompt.
    QTRY_VERIFY(due);
    QVERIFY(testsupport::key(m_signedIn.window.get(), Qt::Key_Escape));
    QTRY_COMPARE(tabs->navigator(0)->depth(), 1);
    // The starter ignored the context it was given, so nothing cancels the call: the action itself
    // has to notice that its page was left.
    due();
    QCoreApplication::processEvents();
    QVERIFY(!alertShows());
}

} // namespace tst_left_case_detail

CHENGXI_TEST(tst_left_case_detail::TestLeftCaseDetail);
#include "tst_left_case_detail.moc"
