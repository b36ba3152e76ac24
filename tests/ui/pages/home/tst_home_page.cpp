/*
 * Tests the home page inside the signed-in root tab page, with a fake HTTP service giving the
 * answers. Before each test the root is opened and the service gets default replies; the test then
 * sets its own replies, calls open(), and waits with the QTRY_ macros until the page shows the
 * expected figures. Replies for the first load must be set before open(), because showing the root
 * starts the loads. Delays the page asks for are recorded and run by hand, and toasts go to a
 * recording sink, so a test need not wait for real timers. The selected organisation lives in the
 * shared CompanySelectModel, which some tests change directly and others through the page's menu.
 */
#include "../../click_through.h"
#include "../root_tab_test_support.h"
#include "net/api/base_http.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/dialog/update_dialog.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/home_remind_widget.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/shrinking_text.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_home_page {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kNotices = QStringLiteral("/msg-service/msgRecord/findPage");
const QString kUnread = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString kCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kNews = QStringLiteral("/user-service/informationI/loadInformationByPageDesc");
// The next three paths end in a slash because an organisation's id is appended: kPayment +
// kLawFirmId ends in getPaymentAmount/501. The service therefore counts the requests of each
// organisation apart.
const QString kPayment = QStringLiteral("/order-service/expenditureBill/getPaymentAmount/");
const QString kAllPayment = QStringLiteral("/order-service/expenditureBill/getAllPaymentAmount/");
const QString kCaseCounts = QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/");
const QString kVersion = QStringLiteral("/version-service/version/checkVersion");
const QString kUserInfo = QStringLiteral("/user-service/employeeI/getEmployeeInfo");

// The ids only have to differ. Some tests give 502 the business type "2", so the second
// organisation is then a law firm too, and dashboardFollowsTheOrganisation gives 501 the type "1"
// in one row.
const QString kLawFirmId = QStringLiteral("501");
const QString kMediationId = QStringLiteral("502");

// The business type decides which tiles the page shows: "2" gives the 20 stages of a law firm, "1"
// the three of a mediation centre.
Json companyJson(const QString &id, const char *name, const char *businessType)
{
    return Json { { "id", id.toStdString() }, { "companyName", name }, { "businessType", businessType } };
}

// The rows sit under "content" of an object, unlike the news. Each row's own "content" is a string
// that holds JSON text, not a nested object. Titles count from 1, so notices(2) gives 通知1 and 通知2.
Json notices(int count)
{
    Json content = Json::array();
    for (int i = 0; i < count; ++i) {
        content.push_back(Json { { "title", "通知" + std::to_string(i + 1) }, { "command", "1010201" },
            { "content", "{\"案号\":\"A1\"}" }, { "createTime", "2026-12-14 09:30:00" } });
    }
    return Json { { "content", content } };
}

// Titles count from 1 while ids count from 8000. reloadOfTheSameFiguresTellsAReaderNothing looks
// for 资讯1 by name, so the title format matters there.
Json news(int count)
{
    Json content = Json::array();
    for (int i = 0; i < count; ++i)
        content.push_back(Json { { "id", std::to_string(8000 + i) }, { "title", "资讯" + std::to_string(i + 1) } });
    // The news list is the data itself, not a page.
    return content;
}

// The cards change in place, their surplus hidden: read them through these.
int newsItemCount(const HomePage *page)
{
    // -1 stands for a card that has not been made, which keeps it apart from a card with no items.
    // A wait for kNewsCount goes on in both cases.
    return page->newsCard() ? int(page->newsCard()->items().size()) : -1;
}

// Joins the month's payment and the total with one space, as in "1.00 2.00", so that one
// comparison covers both. While either label is missing the result is empty, which no expected
// text equals, so a QTRY_COMPARE keeps waiting.
QString amounts(const HomePage *page)
{
    if (!page->paymentAmountLabel() || !page->allPaymentAmountLabel())
        return {};
    return page->paymentAmountLabel()->text() + u' ' + page->allPaymentAmountLabel()->text();
}

// The accessible name carries both stage and count, as in 待接单 3, so comparing it checks the two
// together. Without tiles the result is empty rather than a failed access.
QString firstTile(const HomePage *page)
{
    const QList<CaseStatusTile *> tiles = page->caseTiles();
    return tiles.isEmpty() ? QString() : tiles.constFirst()->accessibleName();
}

// What the cards on screen show (a card made again replaces the one
// before): the amounts and the case tiles' names.
template<typename T> QList<T *> onScreen(const HomePage *page, const QString &name = {})
{
    QList<T *> found;
    QAbstractScrollArea *cards = page->listView()->scrollArea();
    for (T *widget : cards->findChildren<T *>(name)) {
        // Visibility is judged relative to the scroll area, so a card scrolled out of view still
        // counts, while one hidden inside the area does not.
        if (widget->isVisibleTo(cards))
            found << widget;
    }
    return found;
}

// Insists on exactly one visible label of each kind. While a card is being replaced there may be
// none or two, and the empty result then makes a waiting comparison try again instead of reading
// the wrong card.
QString amountsOnScreen(const HomePage *page)
{
    const QList<ShrinkingText *> payment = onScreen<ShrinkingText>(page, QStringLiteral("paymentAmount"));
    const QList<ShrinkingText *> all = onScreen<ShrinkingText>(page, QStringLiteral("allPaymentAmount"));
    if (payment.size() != 1 || all.size() != 1)
        return {};
    return payment.constFirst()->text() + u' ' + all.constFirst()->text();
}

// Returns the names of all visible tiles in the order findChildren gives them. The caller compares
// the complete list, so a leftover tile of the organisation before would make it fail.
QStringList tilesOnScreen(const HomePage *page)
{
    QStringList names;
    for (CaseStatusTile *tile : onScreen<CaseStatusTile>(page))
        names << tile->accessibleName();
    return names;
}

// Counts the visible kind labels, so rows kept but hidden as surplus are left out. -1 means the
// notice body does not exist yet, as opposed to 0 for a body without visible rows.
int noticeRows(const HomePage *page)
{
    QWidget *body = page->noticeBody();
    if (!body)
        return -1;
    int rows = 0;
    for (QLabel *kind : body->findChildren<QLabel *>(QStringLiteral("noticeKind")))
        rows += kind->isVisibleTo(body) ? 1 : 0;
    return rows;
}

// A delay the page asked for, kept instead of being started. The QPointer turns null when its
// context is destroyed, which lets runDelays() skip an action whose owner is gone.
struct Delay
{
    int ms;
    QPointer<QObject> context;
    std::function<void()> action;
};

} // namespace

// The home dashboard inside the root tab page, against the fake service.
class TestHomePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class. The toast sink and the delay starter are set for the process,
    // not for one page, and both refer to members of this object, so they serve every page the
    // tests open.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
        HomePage::setDelayStarter([this](int ms, QObject *context, std::function<void()> action) {
            m_delays.append({ ms, context, std::move(action) });
        });
    }

    // Runs before each test and each data row. The defaults describe a person with no
    // organisation, no unread messages, two notices and a full news card. A test changes one by
    // setting a reply for the same method and path again, before open() for the first load or
    // later for a reload.
    void init()
    {
        m_delays.clear();
        m_sink.shown.clear();
        // If this fails, Qt Test skips the test function, so no test runs without an open root.
        QVERIFY(m_root.open());
        m_service.reset();
        m_service.replyData("GET", kUnread, 0);
        m_service.replyData("POST", kNotices, notices(2));
        m_service.replyData("POST", kNews, news(HomeModel::kNewsCount));
        m_service.replyData("GET", kCompanies, Json::array());
    }

    // Qt Test calls this after a failed test too, so the next init() does not meet a root left
    // open.
    void cleanup() { m_root.close(); }

    void dashboardFollowsTheOrganisation_data();
    void dashboardFollowsTheOrganisation();
    void organisationBarWithoutOrganisationsLeadsToTheAddressBook();
    void organisationBarOffersTheOrganisations();
    void anOrganisationChosenByAClickIsToldOnce();
    void calendarEntryOpensTheTodoCalendar();
    void lateAnswerForThePreviousOrganisationIsDropped();
    void answerForThePreviousOrganisationDuringTheNoticesIsDropped();
    void organisationWhoseLoadsFailShowsNoFigureOfTheOneBefore();
    void switchClearsTheFiguresBeforeTheNoticesAnswer();
    void eachAmountIsStoredAsItAnswers_data();
    void eachAmountIsStoredAsItAnswers();
    void failedFirstLoadShowsTheErrorViewUntilARetrySucceeds();
    void failedReloadKeepsTheCardsAndToasts();
    void returningToTheHomeTabReloads();
    void eachThingIsAskedForOnce_data();
    void eachThingIsAskedForOnce();
    void remindersAreOfferedTwoSecondsAfterOpening();
    void offersFollowTheVersionCheckAndTheProfile_data();
    void offersFollowTheVersionCheckAndTheProfile();
    void gridTakesAsManyColumnsAsTheWidthHolds_data();
    void gridTakesAsManyColumnsAsTheWidthHolds();
    void largeAmountShrinksInsteadOfWrapping();
    void reloadOfTheSameFiguresTellsAReaderNothing();
    void anotherKindOfOrganisationTellsTheTilesAlone();

private:
    // Shows the root and takes the page on top of the first tab's navigator. The result is null if
    // that page is not a HomePage, which is why several tests verify it before use.
    HomePage *open() { return qobject_cast<HomePage *>(m_root.show()->navigator(0)->currentPage()); }
    TabPage *tabPage() const { return m_root.tabPage(); }
    // The person belongs to the law firm (figures 1, 2, 3) and the mediation
    // centre (4, 5, 6).
    void serveLawFirmAndMediation()
    {
        // The law firm comes first and is the one the page starts with. The mediation centre is
        // entry 1, both in the model's list and in the menu.
        m_service.replyData("GET", kCompanies,
            Json::array({ companyJson(kLawFirmId, "澄溪律所", "2"), companyJson(kMediationId, "溪南调解", "1") }));
        serveOrganisation(kLawFirmId, 1, 2, 3);
        serveOrganisation(kMediationId, 4, 5, 6);
    }
    // Only pending varies between organisations, and it shows on a law firm's first tile: 3 gives
    // 待接单 3. The other counts are fixed: 7, 8 and 9 feed the three mediation tiles, 2 gives 已立案 2
    // and 1 gives 执行终本 1.
    void serveOrganisation(const QString &id, double payment, double all, qint64 pending)
    {
        m_service.replyData("GET", kPayment + id, payment);
        m_service.replyData("GET", kAllPayment + id, all);
        m_service.replyData("GET", kCaseCounts + id,
            Json { { "beforeDisposal", 7 }, { "disposal", 8 }, { "afterDisposal", 9 }, { "caseSendStatus", pending },
                { "litigation412", 2 }, { "execution592", 1 } });
    }
    void runDelays()
    {
        // The list is emptied before the actions run. A delay asked for by one of them lands in
        // the fresh list, neither disturbing this loop nor running in the same pass.
        const QList<Delay> due = std::exchange(m_delays, {});
        for (const Delay &delay : due) {
            if (delay.context)
                delay.action();
        }
    }

    // Members are destroyed in reverse order, so the root goes first, while the service, the sink
    // and the list of delays it may still use are alive.
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    QList<Delay> m_delays;
    roottabtest::SignedInRoot m_root;
};

void TestHomePage::dashboardFollowsTheOrganisation_data()
{
    QTest::addColumn<QString>("businessType");
    QTest::addColumn<QString>("barText");
    QTest::addColumn<QString>("amounts");
    // Three names stand for the whole row of tiles: the first, one that must be present somewhere,
    // and the last. The number of tiles is checked through the colours instead.
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("colours");
    const QString orange = CaseStatusTile::kPendingColor.name();
    const QString blue = CaseStatusTile::kProcessColor.name();
    const QString grey = CaseStatusTile::kCompletedColor.name();
    // A law firm has 1 orange, 9 blue and 10 grey tiles, 20 in all, in the order of the stages.
    QStringList lawFirmColours { orange };
    for (int i = 0; i < 9; ++i)
        lawFirmColours << blue;
    for (int i = 0; i < 10; ++i)
        lawFirmColours << grey;
    // Without an organisation the page shows the law firm's 20 stages with every checked count at
    // zero.
    QTest::newRow("no organisation") << QString() << "请先加入机构"
                                     << "0.00 0.00" << QStringList { "待接单 0", "已立案 0", "执行终本 0" }
                                     << lawFirmColours;
    QTest::newRow("law firm") << "2"
                              << "澄溪律所"
                              << "1,234.50 98,765.00" << QStringList { "待接单 3", "已立案 2", "执行终本 1" }
                              << lawFirmColours;
    QTest::newRow("mediation") << "1"
                               << "溪南调解"
                               << "1,234.50 98,765.00" << QStringList { "待处置 7", "处置中 8", "已完成 9" }
                               << QStringList { blue, blue, blue };
}

void TestHomePage::dashboardFollowsTheOrganisation()
{
    QFETCH(QString, businessType);
    QFETCH(QString, barText);
    // This local hides the helper function of the same name, so the helper is called as
    // tst_home_page::amounts below.
    QFETCH(QString, amounts);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, colours);
    const bool organised = !businessType.isEmpty();
    if (organised) {
        // The id stays 501 in both organised rows and only the type differs. That is why the
        // request counts at the end look at kLawFirmId for the mediation row too.
        m_service.replyData("GET", kCompanies,
            Json::array({ companyJson(kLawFirmId, barText.toUtf8().constData(), businessType.toUtf8().constData()) }));
        serveOrganisation(kLawFirmId, 1234.5, 98765, 3);
    }
    HomePage *page = open();
    QVERIFY(page);
    QTRY_VERIFY(page->model()->loaded());
    QTRY_COMPARE(newsItemCount(page), HomeModel::kNewsCount);
    if (organised)
        QTRY_COMPARE(tst_home_page::amounts(page), amounts);
    QTRY_COMPARE(page->companyBarText(), barText);
    QCOMPARE(page->currentView(), page->contentView());
    // Two columns, filled row by row, once the card is laid out.
    const auto item = [page](int at) { return page->newsCard()->items().at(at)->geometry(); };
    // Positions are valid only after a layout pass, so this one is waited for. Once item 1 lies to
    // the right of item 0 the pass is done, and the next two comparisons need no waiting.
    QTRY_VERIFY(item(1).x() > item(0).x());
    QCOMPARE(item(1).y(), item(0).y());
    QVERIFY(item(2).y() > item(0).y());
    QCOMPARE(tst_home_page::amounts(page), amounts);

    // The number of tiles follows the kind of organisation and the counts follow the service's
    // answer, so the two are waited for one after the other before the tiles are read.
    QTRY_COMPARE(page->caseTiles().size(), colours.size());
    QTRY_COMPARE(firstTile(page), tiles.constFirst());
    QStringList shownColours;
    QStringList names;
    for (CaseStatusTile *tile : page->caseTiles()) {
        shownColours << tile->countColor().name();
        names << tile->accessibleName();
    }
    QCOMPARE(shownColours, colours);
    QCOMPARE(names.constFirst(), tiles.at(0));
    QVERIFY(names.contains(tiles.at(1)));
    QCOMPARE(names.constLast(), tiles.at(2));

    // The notices went out as the first page of 4, the news as 8 of any type.
    QCOMPARE(m_service.lastTo(kNotices).json().dump(),
        R"({"pageNumber":1,"pageSize":4,"searchExample":{"appName":"zeriziVer"}})");
    // The body is compared as complete text, so an extra field fails as well. The type has to go
    // out as an explicit null, not be left out.
    QCOMPARE(m_service.lastTo(kNews).json().dump(), R"({"pageNumber":1,"pageSize":8,"searchExample":{"type":null}})");
    QTRY_VERIFY(testsupport::loadsEnded());
    // Counted only after the loads have ended, since a request sent later would be missed. The sum
    // must be above zero exactly when there is an organisation.
    const int organisationRequests = m_service.countOf(kPayment + kLawFirmId)
        + m_service.countOf(kAllPayment + kLawFirmId) + m_service.countOf(kCaseCounts + kLawFirmId);
    QCOMPARE(organisationRequests > 0, organised);
    // The sum above knows only id 501. This loop matches the bare prefixes, so without an
    // organisation it also catches a request sent with an empty or a different id.
    for (const auto &request : m_service.requests()) {
        const bool organisationCard = request.path.startsWith(kPayment) || request.path.startsWith(kAllPayment)
            || request.path.startsWith(kCaseCounts);
        QVERIFY2(organised || !organisationCard, qPrintable(request.path));
    }
}

void TestHomePage::organisationBarWithoutOrganisationsLeadsToTheAddressBook()
{
    HomePage *page = open();
    QTRY_VERIFY(page->model()->loaded());
    QTRY_COMPARE(m_service.countOf(kCompanies), 1);
    // The organisations have been asked for by now, so the click meets a page that has none to
    // offer. It must select the tab at index 2 and open no menu.
    QVERIFY(testsupport::click(page->companyBar()));
    QTRY_COMPARE(tabPage()->model()->selectedIndex(), 2);
    QVERIFY(!page->window()->findChild<CompanyMenu *>());
}

void TestHomePage::organisationBarOffersTheOrganisations()
{
    serveLawFirmAndMediation();
    HomePage *page = open();
    QTRY_COMPARE(page->companyBarText(), QStringLiteral("澄溪律所"));
    QTRY_VERIFY(page->companyBar()->isVisible());
    QVERIFY(testsupport::click(page->companyBar()));
    CompanyMenu *menu = nullptr;
    // The assignment is part of the retried expression, so it runs on each try and leaves menu
    // pointing at the widget that was found. The extra parentheses keep it a plain comparison with
    // nullptr.
    QTRY_VERIFY((menu = page->window()->findChild<CompanyMenu *>()) != nullptr);
    QCOMPARE(menu->entries().size(), 2);
    QVERIFY(testsupport::key(page, Qt::Key_Escape));
    // findChild finds hidden widgets too, so this waits until the menu has left the widget tree,
    // not just the screen. Escape must leave both the organisation and the tab as they were.
    QTRY_VERIFY(!page->window()->findChild<CompanyMenu *>());
    QCOMPARE(page->companyBarText(), QStringLiteral("澄溪律所"));
    QCOMPARE(tabPage()->model()->selectedIndex(), 0);
}

// The keys were on 待办日历; a click opens the menu and another chooses: a
// reader is told the keys back on 待办日历, not the entry clicked first.
void TestHomePage::anOrganisationChosenByAClickIsToldOnce()
{
    serveLawFirmAndMediation();
    KeyboardFocus::install();
    HomePage *page = open();
    QTRY_COMPARE(page->companyBarText(), QStringLiteral("澄溪律所"));
    QTRY_VERIFY(page->companyBar()->isVisible());
    // Puts the keyboard focus on a known widget before the mouse is used, so that the end of the
    // test can tell whether it came back there.
    QVERIFY(testsupport::tabTo(page->calendarButton()));
    QVERIFY(testsupport::click(page->companyBar()));
    CompanyMenu *menu = nullptr;
    QTRY_VERIFY((menu = page->window()->findChild<CompanyMenu *>()) != nullptr);
    QTRY_VERIFY(menu->entries().at(1)->isVisible());
    // Recording starts with the menu already open, so the focus events of opening it are not
    // counted. From here on exactly one is allowed: the return to the calendar button.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::click(menu->entries().at(1)));
    QTRY_COMPARE(page->companyBarText(), QStringLiteral("溪南调解"));
    QTRY_VERIFY(!page->window()->findChild<CompanyMenu *>());
    QCOMPARE(QApplication::focusWidget(), page->calendarButton());
    QCOMPARE(events.told(QAccessible::Focus).size(), 1);
}

void TestHomePage::calendarEntryOpensTheTodoCalendar()
{
    HomePage *page = open();
    QTRY_VERIFY(page->model()->loaded());
    QVERIFY(testsupport::click(page->calendarButton()));
    TabNavigator *home = tabPage()->navigator(0);
    // The calendar is pushed on the home tab's own navigator: the depth goes from 1 to 2 and tab 0
    // stays selected.
    QTRY_COMPARE(home->depth(), 2);
    QVERIFY(home->currentPage() != page);
    QCOMPARE(tabPage()->model()->selectedIndex(), 0);
}

void TestHomePage::lateAnswerForThePreviousOrganisationIsDropped()
{
    // Both are law firms here, so the first tile is 待接单 for either and only its count tells them
    // apart: 3 for the first, 6 for the second.
    m_service.replyData("GET", kCompanies,
        Json::array({ companyJson(kLawFirmId, "澄溪律所", "2"), companyJson(kMediationId, "溪南律所", "2") }));
    serveOrganisation(kLawFirmId, 1, 2, 3);
    serveOrganisation(kMediationId, 4, 5, 6);
    HomePage *page = open();
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));

    // The first organisation answers late this time.
    CannedReply late;
    // The delay leaves time to switch while these answers are on their way. 111 and 99 occur in no
    // other reply of this test, so a late answer that got through would show as 111.00 or 待接单 99.
    late.delayMs = 400;
    late.body = FakeService::envelope(111);
    m_service.reply("GET", kPayment + kLawFirmId, late);
    late.body = FakeService::envelope(Json { { "caseSendStatus", 99 } });
    m_service.reply("GET", kCaseCounts + kLawFirmId, late);
    // The switch must come after both slow requests have gone out, or there might be no late
    // answer to drop. Counting from here shows when the pull-down has sent them.
    const int paymentsBefore = m_service.countOf(kPayment + kLawFirmId);
    const int countsBefore = m_service.countOf(kCaseCounts + kLawFirmId);
    startDetached(page->pullDownRefresh());
    QTRY_COMPARE(m_service.countOf(kPayment + kLawFirmId), paymentsBefore + 1);
    QTRY_COMPARE(m_service.countOf(kCaseCounts + kLawFirmId), countsBefore + 1);

    CompanySelectModel *companies = CompanySelectModel::instance();
    // Selects the second organisation straight in the shared model, without the menu. The page has
    // to follow the model's change by itself.
    companies->upSelectedCompany(companies->companies().at(1));
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("4.00 5.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 6"));
    // The late answers have come and gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    // The same figures were waited for above. Reading them again after all loads have ended is the
    // real check, since the late answers have had their chance to overwrite them.
    QCOMPARE(tst_home_page::amounts(page), QStringLiteral("4.00 5.00"));
    QCOMPARE(firstTile(page), QStringLiteral("待接单 6"));
    QCOMPARE(page->companyBarText(), QStringLiteral("溪南律所"));
}

// The answers of the organisation before land while the new one's notices
// load (its own loads wait for them): they show nothing under the new name.
void TestHomePage::answerForThePreviousOrganisationDuringTheNoticesIsDropped()
{
    // Two law firms again, so the tiles keep their stages across the switch and the first tile's
    // count alone shows whose figures are up.
    m_service.replyData("GET", kCompanies,
        Json::array({ companyJson(kLawFirmId, "澄溪律所", "2"), companyJson(kMediationId, "溪南律所", "2") }));
    serveOrganisation(kLawFirmId, 1, 2, 3);
    serveOrganisation(kMediationId, 4, 5, 6);
    HomePage *page = open();
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));
    QTRY_VERIFY(testsupport::loadsEnded());

    // A pull-down of the first organisation, whose figures the service holds.
    CannedReply held;
    // A reply marked never is held back until release() is called for its path. The test thus
    // fixes the order of the answers itself instead of relying on delays.
    held.never = true;
    m_service.reply("GET", kPayment + kLawFirmId, held);
    m_service.reply("GET", kCaseCounts + kLawFirmId, held);
    const int payments = m_service.countOf(kPayment + kLawFirmId);
    const int counts = m_service.countOf(kCaseCounts + kLawFirmId);
    // Taken before the pull-down. The total is asked for only after the payment has answered, so
    // with the payment held this count should not move.
    const int totals = m_service.countOf(kAllPayment + kLawFirmId);
    startDetached(page->pullDownRefresh());
    QTRY_COMPARE(m_service.countOf(kPayment + kLawFirmId), payments + 1);
    QTRY_COMPARE(m_service.countOf(kCaseCounts + kLawFirmId), counts + 1);

    // The other organisation, whose notices the service holds too.
    m_service.reply("POST", kNotices, held);
    const int noticeLoads = m_service.countOf(kNotices);
    CompanySelectModel *companies = CompanySelectModel::instance();
    companies->upSelectedCompany(companies->companies().at(1));
    // The switch asks for the notices first. While they are held, nothing of the new organisation
    // can arrive, so the zeros that follow come from clearing the old figures.
    QTRY_COMPARE(m_service.countOf(kNotices), noticeLoads + 1);
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("0.00 0.00"));

    // The first organisation's answers come now, and are read.
    CannedReply amount;
    amount.body = FakeService::envelope(111);
    // release() gives the number of held requests it answered. 1 shows that the old request was
    // still open after the switch, so its answer does reach the page and has to be dropped there.
    QCOMPARE(m_service.release(kPayment + kLawFirmId, amount), 1);
    CannedReply caseCounts;
    caseCounts.body = FakeService::envelope(Json { { "caseSendStatus", 99 } });
    QCOMPARE(m_service.release(kCaseCounts + kLawFirmId, caseCounts), 1);
    // Only the notices are still on their way.
    QTRY_COMPARE(BaseHttp::requestsInFlight(), 1);
    // No waiting is needed: with only the notices in flight, both released answers have been read,
    // and a wrongly accepted one would already show as 111.00 or 待接单 99.
    QCOMPARE(tst_home_page::amounts(page), QStringLiteral("0.00 0.00"));
    QCOMPARE(firstTile(page), QStringLiteral("待接单 0"));
    // A dropped payment answer must also end its chain: the first organisation's total is not
    // asked for afterwards.
    QCOMPARE(m_service.countOf(kAllPayment + kLawFirmId), totals);

    // Then the notices, and the new organisation's own figures.
    CannedReply answered;
    answered.body = FakeService::envelope(notices(2));
    QCOMPARE(m_service.release(kNotices, answered), 1);
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("4.00 5.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 6"));
    QCOMPARE(page->companyBarText(), QStringLiteral("溪南律所"));
}

void TestHomePage::organisationWhoseLoadsFailShowsNoFigureOfTheOneBefore()
{
    m_service.replyData("GET", kCompanies,
        Json::array({ companyJson(kLawFirmId, "澄溪律所", "2"), companyJson(kMediationId, "溪南律所", "2") }));
    serveOrganisation(kLawFirmId, 1, 2, 3);
    // Only the paths of the second organisation fail. The first one loads normally, so there are
    // real figures on screen that must not survive the switch.
    for (const QString &path : { kPayment, kAllPayment, kCaseCounts })
        m_service.replyEnvelope("GET", path + kMediationId, 500, QStringLiteral("服务繁忙"), nullptr);
    HomePage *page = open();
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));

    // The person picks the other organisation in the bar's menu.
    QVERIFY(testsupport::click(page->companyBar()));
    CompanyMenu *menu = nullptr;
    QTRY_VERIFY((menu = page->window()->findChild<CompanyMenu *>()) != nullptr);
    QVERIFY(testsupport::click(menu->entries().at(1)));
    QTRY_COMPARE(page->companyBarText(), QStringLiteral("溪南律所"));
    // Waiting for the requests first means the zeros are read after the new organisation's loads
    // have begun, not merely before anything was asked.
    QTRY_COMPARE(m_service.countOf(kCaseCounts + kMediationId), 1);
    QTRY_COMPARE(m_service.countOf(kPayment + kMediationId), 1);
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("0.00 0.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 0"));
    // The cards tell nothing of their failures.
    QVERIFY2(!m_sink.shown.contains(QStringLiteral("服务繁忙")), qPrintable(m_sink.shown.join(u',')));
    QCOMPARE(page->currentView(), page->contentView());
}

void TestHomePage::switchClearsTheFiguresBeforeTheNoticesAnswer()
{
    serveLawFirmAndMediation();
    HomePage *page = open();
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));
    QTRY_VERIFY(testsupport::loadsEnded());

    // The notices of the switch are held back: the other cards wait for them.
    CannedReply held;
    // Holding the notices stretches the moment between the switch and the first new figures, so
    // the cleared state can be observed without racing the service.
    held.never = true;
    m_service.reply("POST", kNotices, held);
    const int notices = m_service.countOf(kNotices);
    QVERIFY(testsupport::click(page->companyBar()));
    CompanyMenu *menu = nullptr;
    QTRY_VERIFY((menu = page->window()->findChild<CompanyMenu *>()) != nullptr);
    QVERIFY(testsupport::click(menu->entries().at(1)));
    QTRY_COMPARE(page->companyBarText(), QStringLiteral("溪南调解"));
    // No figure of the firm under the mediation organisation's name, while
    // nothing of the new one can have answered.
    QTRY_COMPARE(amountsOnScreen(page), QStringLiteral("0.00 0.00"));
    // The organisation's kind changes, so the card moves from 20 stages to three. The check reads
    // what is visible, because leftover tiles with old counts would be just as wrong as old counts
    // on new tiles.
    QTRY_COMPARE(tilesOnScreen(page), (QStringList { "待处置 0", "处置中 0", "已完成 0" }));
    QTRY_COMPARE(m_service.countOf(kNotices), notices + 1);
    // No figure of the new organisation has been asked for, so the zeros cannot be answers. It
    // also shows that after a switch the figures wait for the notices.
    QCOMPARE(m_service.countOf(kPayment + kMediationId), 0);
    QCOMPARE(m_service.countOf(kCaseCounts + kMediationId), 0);
    QCOMPARE(page->currentView(), page->contentView());
}

void TestHomePage::eachAmountIsStoredAsItAnswers_data()
{
    QTest::addColumn<bool>("pull");
    QTest::addColumn<QString>("shown");
    // The month's estimate is kept although the accumulated income failed.
    QTest::newRow("first load") << false << "1,234.50 0.00";
    // The pull-down starts from 1.00 2.00. The new payment replaces 1.00, while the failed total
    // keeps its last value of 2.00; on a first load there is no such value, so it stays 0.00.
    QTest::newRow("pull-down") << true << "1,234.50 2.00";
}

void TestHomePage::eachAmountIsStoredAsItAnswers()
{
    QFETCH(bool, pull);
    QFETCH(QString, shown);
    m_service.replyData("GET", kCompanies, Json::array({ companyJson(kLawFirmId, "澄溪律所", "2") }));
    serveOrganisation(kLawFirmId, 1, 2, 3);
    // For a first load the failing total has to be in place before the page opens. For a pull-down
    // the page first loads good figures and the replies are changed afterwards.
    if (!pull) {
        m_service.replyData("GET", kPayment + kLawFirmId, 1234.5);
        m_service.replyEnvelope("GET", kAllPayment + kLawFirmId, 500, QStringLiteral("服务繁忙"), nullptr);
    }
    HomePage *page = open();
    QTRY_VERIFY(page->model()->loaded());
    if (pull) {
        QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
        QTRY_VERIFY(testsupport::loadsEnded());
        m_service.replyData("GET", kPayment + kLawFirmId, 1234.5);
        m_service.replyEnvelope("GET", kAllPayment + kLawFirmId, 500, QStringLiteral("服务繁忙"), nullptr);
        const int asked = m_service.countOf(kAllPayment + kLawFirmId);
        startDetached(page->pullDownRefresh());
        QTRY_COMPARE(m_service.countOf(kAllPayment + kLawFirmId), asked + 1);
    } else {
        QTRY_VERIFY(m_service.countOf(kAllPayment + kLawFirmId) > 0);
    }
    // The wait before this made sure the total was asked for. Only then does the end of the loads
    // mean that its failure has been handled.
    QTRY_VERIFY(testsupport::loadsEnded());
    QTRY_COMPARE(amountsOnScreen(page), shown);
    QVERIFY2(!m_sink.shown.contains(QStringLiteral("服务繁忙")), qPrintable(m_sink.shown.join(u',')));
}

void TestHomePage::failedFirstLoadShowsTheErrorViewUntilARetrySucceeds()
{
    m_service.replyEnvelope("POST", kNotices, 500, QStringLiteral("服务繁忙"), nullptr);
    HomePage *page = open();
    // The start-up loads (the organisations, the other cards) end after the
    // notices failed; whatever they change, the error view stays.
    QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(page->currentView()) && testsupport::loadsEnded());
    // The error view takes the place of the content, so the cards must be hidden and not just lie
    // beneath it.
    QVERIFY(!page->contentView()->isVisible());
    // The failure is not toasted (the other tabs' loads, which this fixture
    // leaves unanswered, toast theirs at any time).
    QVERIFY2(!m_sink.shown.contains(QStringLiteral("服务繁忙")), qPrintable(m_sink.shown.join(u',')));

    // The service must answer well before the button is pressed, as the retry sends its request in
    // response to the click.
    m_service.replyData("POST", kNotices, notices(HomeModel::kNoticeCount));
    auto *retry = page->currentView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    QVERIFY(testsupport::click(retry));
    QTRY_COMPARE(page->currentView(), page->contentView());
    // This reply fills the page of 4 notices while the default holds two, so the number of rows
    // shows that the retry's own answer is on screen.
    QTRY_COMPARE(noticeRows(page), HomeModel::kNoticeCount);
}

void TestHomePage::failedReloadKeepsTheCardsAndToasts()
{
    HomePage *page = open();
    QTRY_VERIFY(page->model()->loaded());
    QTRY_COMPARE(newsItemCount(page), HomeModel::kNewsCount);
    m_service.replyEnvelope("POST", kNotices, 500, QStringLiteral("服务繁忙"), nullptr);
    m_service.replyEnvelope("POST", kNews, 500, QStringLiteral("资讯出错"), nullptr);
    // Refreshes through the list view, as a person's pull does, not by calling the page's
    // pullDownRefresh() directly.
    page->listView()->requestRefresh();
    // Only the notices' failure is toasted, once (the other tabs' loads toast
    // theirs at any time).
    QTRY_VERIFY2(m_sink.shown.contains(QStringLiteral("服务繁忙")), qPrintable(m_sink.shown.join(u',')));
    QCOMPARE(page->currentView(), page->contentView());
    QCOMPARE(noticeRows(page), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    // The news request has failed by now, and the items of the first load must still be there.
    // Before the loads ended this would have proved nothing.
    QCOMPARE(newsItemCount(page), HomeModel::kNewsCount);
    // Counted after all loads have ended, so a second toast of the same failure would be seen.
    QCOMPARE(m_sink.shown.count(QStringLiteral("服务繁忙")), 1);
    QVERIFY(!m_sink.shown.contains(QStringLiteral("资讯出错")));
}

void TestHomePage::returningToTheHomeTabReloads()
{
    HomePage *page = open();
    QTRY_VERIFY(page->model()->loaded());
    QTRY_COMPARE(m_service.countOf(kNews), 1);
    const int notices = m_service.countOf(kNotices);
    QVERIFY(testsupport::click(tabPage()->railTab(4)));
    QTRY_VERIFY(testsupport::loadsEnded());
    // Leaving for another tab must not reload the home page. The loads of the other tab have ended
    // here, so a stray request would have been counted.
    QCOMPARE(m_service.countOf(kNotices), notices);
    QVERIFY(testsupport::click(tabPage()->railTab(0)));
    QTRY_COMPARE(m_service.countOf(kNews), 2);
    QTRY_COMPARE(m_service.countOf(kNotices), notices + 1);
}

void TestHomePage::eachThingIsAskedForOnce_data()
{
    // Held until the rest has answered; none: all answer at once.
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("comingBack");
    QTest::newRow("signed in, the organisations answer last") << kCompanies << false;
    QTest::newRow("signed in, the notices answer last") << kNotices << false;
    QTest::newRow("back on the tab") << QString() << true;
}

// The organisations and each card are asked for once: as the page opens
// at a sign-in, whose preload of the organisations is on its way, whichever
// answers first, and as the person comes back to the tab.
void TestHomePage::eachThingIsAskedForOnce()
{
    QFETCH(QString, last);
    QFETCH(bool, comingBack);
    serveLawFirmAndMediation();
    // With no path held, both values fall to the notices' branch but go unused: each use is
    // guarded by last not being empty.
    const QByteArray lastMethod = last == kCompanies ? "GET" : "POST";
    const Json lastData = last == kCompanies
        ? Json::array({ companyJson(kLawFirmId, "澄溪律所", "2"), companyJson(kMediationId, "溪南调解", "1") })
        : notices(2);
    if (!last.isEmpty()) {
        CannedReply held;
        held.never = true;
        m_service.reply(lastMethod, last, held);
    }
    // Comes before open(), as at a sign-in: the page then finds the organisations' request under
    // way and must share it instead of sending a second one.
    CompanySelectModel::startPreLoad();
    HomePage *page = open();
    QVERIFY(page);
    const QStringList paths { kCompanies, kNotices, kNews, kPayment + kLawFirmId, kAllPayment + kLawFirmId,
        kCaseCounts + kLawFirmId };
    // While the organisations are held no id is known, so the figures cannot be asked for; a full
    // news card is the sign that the rest has answered.
    if (last == kCompanies) {
        QTRY_COMPARE(newsItemCount(page), HomeModel::kNewsCount);
    } else if (last == kNotices) {
        // With the notices held, the figures are still asked for: on the first opening they do not
        // wait for the notices, unlike after a switch.
        QTRY_COMPARE(m_service.countOf(kAllPayment + kLawFirmId), 1);
        QTRY_COMPARE(m_service.countOf(kCaseCounts + kLawFirmId), 1);
    }
    if (!last.isEmpty()) {
        CannedReply answer;
        answer.body = FakeService::envelope(lastData);
        // 1 means a single request was being held. For the organisations this shows that the
        // preload and the page shared it.
        QCOMPARE(m_service.release(last, answer), 1);
    }
    QTRY_VERIFY(page->model()->loaded());
    QTRY_COMPARE(tst_home_page::amounts(page), QStringLiteral("1.00 2.00"));
    QTRY_VERIFY(testsupport::loadsEnded());
    QStringList counts;
    for (const QString &path : paths)
        counts << QString::number(m_service.countOf(path));
    // Joined into one string in the order of paths, so a failure shows all six counts at once and
    // its position names the path asked for too often or not at all.
    QCOMPARE(counts.join(u' '), QStringLiteral("1 1 1 1 1 1"));
    if (!comingBack)
        return;
    QVERIFY(testsupport::click(tabPage()->railTab(4)));
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(testsupport::click(tabPage()->railTab(0)));
    // Coming back must ask for all six again, including the organisations. The case counts
    // reaching 2 shows that the reload is under way; without this wait, the loads could seem ended
    // before it began.
    QTRY_COMPARE(m_service.countOf(kCaseCounts + kLawFirmId), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    counts.clear();
    for (const QString &path : paths)
        counts << QString::number(m_service.countOf(path));
    QCOMPARE(counts.join(u' '), QStringLiteral("2 2 2 2 2 2"));
}

void TestHomePage::remindersAreOfferedTwoSecondsAfterOpening()
{
    HomePage *page = open();
    QVERIFY(page);
    // The reminder counts from the page's start, the version check from ready.
    QCOMPARE(m_delays.size(), 2);
    // The delays were recorded, not started, so their lengths can be read at once and runDelays()
    // below replaces two real seconds of waiting.
    QCOMPARE(m_delays.at(0).ms, 2000);
    QCOMPARE(m_delays.at(1).ms, 2000);
    runDelays();
    // The profile lacks its areas: the reminder comes up, and is closed first.
    QWidget *window = page->window();
    QTRY_VERIFY(uitest::openOverlay<UserInfoSettingsNotify>(window));
    QTest::keyClick(uitest::openOverlay<UserInfoSettingsNotify>(window), Qt::Key_Escape);
    QTRY_VERIFY(!uitest::openOverlay<UserInfoSettingsNotify>(window));
    // Leaves the home tab and returns. runDelays() emptied the list, so a delay asked for on the
    // return would be found in it.
    QVERIFY(testsupport::click(tabPage()->railTab(1)));
    QVERIFY(testsupport::click(tabPage()->railTab(0)));
    // Once per page.
    QVERIFY(m_delays.isEmpty());
}

void TestHomePage::offersFollowTheVersionCheckAndTheProfile_data()
{
    QTest::addColumn<QByteArray>("version"); // empty: the check fails
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("updateOffered");
    QTest::addColumn<bool>("reminderShown");
    const QByteArray noAreas = R"({"id":"u1","mobile":"13800000000"})";
    const QByteArray areas = R"({"id":"u1","mobile":"13800000000","serviceAreas":"33","serviceAreasName":"浙江省"})";
    const QByteArray offer = R"({"hasUpdate":true,"path":"https://dl.example.com/app","content":"修复若干问题"})";
    QTest::newRow("new version, profile lacks areas") << offer << noAreas << true << true;
    // An address alone is not enough: hasUpdate is false here, so nothing is offered although a
    // path is given. The next row is the reverse, an update without a path.
    QTest::newRow("no new version, profile filled")
        << QByteArray(R"({"hasUpdate":false,"path":"https://dl.example.com/app"})") << areas << false << false;
    QTest::newRow("an update without address") << QByteArray(R"({"hasUpdate":true})") << areas << false << false;
    // The two offers are independent: a failed version check must not keep the reminder from
    // coming up.
    QTest::newRow("a failed check shows nothing") << QByteArray() << noAreas << false << true;
}

void TestHomePage::offersFollowTheVersionCheckAndTheProfile()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, user);
    QFETCH(bool, updateOffered);
    QFETCH(bool, reminderShown);
    if (version.isEmpty()) {
        CannedReply failure;
        // The failure is set as the reply's status, where other tests send an envelope with a code
        // and a message.
        failure.status = 500;
        m_service.reply("GET", kVersion, failure);
    } else {
        m_service.replyData("GET", kVersion, Json::parse(version.toStdString()));
    }
    m_service.replyData("GET", kUserInfo, Json::parse(user.toStdString()));
    HomePage *page = open();
    QVERIFY(page);
    QWidget *window = page->window();
    // The mine tab loads the user too: count the reminder's own refresh.
    QTRY_VERIFY(m_service.countOf(kUserInfo) >= 1);
    // Taken before the delays run. The reminder fetches the profile afresh before deciding, so
    // exactly one more request must follow.
    const int userLoads = m_service.countOf(kUserInfo);
    runDelays();
    // The settings' version row checks too: at least the page's own check.
    QTRY_VERIFY(m_service.countOf(kVersion) >= 1);
    QTRY_COMPARE(m_service.countOf(kUserInfo), userLoads + 1);
    if (updateOffered) {
        QTRY_VERIFY(uitest::openOverlay<UpdateDialog>(window));
        QCOMPARE(uitest::openOverlay<UpdateDialog>(window)->findChild<QLabel *>(QStringLiteral("releaseNotes"))->text(),
            QStringLiteral("修复若干问题"));
    }
    if (reminderShown)
        QTRY_VERIFY(uitest::openOverlay<UserInfoSettingsNotify>(window));
    // Both answers are in; whatever was to open has opened.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Repeated for all rows once the loads have ended. For rows that expect no dialog this is the
    // check itself, since its absence cannot be waited for.
    QCOMPARE(uitest::openOverlay<UpdateDialog>(window) != nullptr, updateOffered);
    QCOMPARE(uitest::openOverlay<UserInfoSettingsNotify>(window) != nullptr, reminderShown);
}

void TestHomePage::gridTakesAsManyColumnsAsTheWidthHolds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("600 wide") << 600 << 5;
    QTest::newRow("239 wide") << 239 << 1;
    // A width of 0 still gives one column, so the layout is never left without any.
    QTest::newRow("nothing") << 0 << 1;
}

void TestHomePage::gridTakesAsManyColumnsAsTheWidthHolds()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    // Checks the calculation alone first, then the same width through a real layout. Both must
    // give the same number, although the layout also has a spacing of 15.
    QCOMPARE(adaptiveColumnCount(width, HomePage::kCaseTileWidth), columns);
    QWidget grid;
    // The layout belongs to the grid, and addWidget makes each tile the grid's child, so all of
    // them are freed when the grid leaves scope.
    auto *layout = new AdaptiveGridLayout(HomePage::kCaseTileWidth, &grid);
    layout->setAspectRatio(1.6);
    layout->setHorizontalSpacing(15);
    layout->setVerticalSpacing(15);
    QList<QWidget *> tiles;
    for (int i = 0; i < 20; ++i) {
        tiles << new QWidget;
        layout->addWidget(tiles.last());
    }
    // The row of width 0 uses 1 here, so the layout gets a real width to work with. The height
    // comes from the layout itself, since it depends on the number of columns.
    grid.resize(std::max(width, 1), layout->heightForWidth(std::max(width, 1)));
    // The grid is never shown, so the layout would not run by itself; the positions are read right
    // after this.
    layout->activate();
    QCOMPARE(layout->columnCount(), columns);
    // The first row holds the first `columns` tiles; the next starts below.
    for (int i = 1; i < columns; ++i)
        QCOMPARE(tiles.at(i)->y(), tiles.at(0)->y());
    // Tile number `columns`, counted from 0, is the first of the second row: index 5 for five
    // columns, index 1 for one. The 20 tiles are enough for either, and with one column the loop
    // above has nothing to compare.
    QVERIFY(tiles.at(columns)->y() > tiles.at(0)->y());
}

void TestHomePage::largeAmountShrinksInsteadOfWrapping()
{
    m_service.replyData("GET", kCompanies, Json::array({ companyJson(kLawFirmId, "澄溪律所", "2") }));
    // Too large for a double to hold exactly: the nearest value is 123456789012345680. The
    // expected text is therefore made with formatAmount from the same double, not written out.
    const double huge = 123456789012345678.0;
    serveOrganisation(kLawFirmId, huge, 1234.5, 3);
    HomePage *page = open();
    QTRY_COMPARE(tst_home_page::amounts(page), StringUtils::formatAmount(huge) + QStringLiteral(" 1,234.50"));
    ShrinkingText *large = page->paymentAmountLabel();
    const int width = large->width();
    // The font may shrink from 20 to no less than 12, and the amount must still fit on one line at
    // that size. The short amount, measured at the same width, keeps the full 20.
    QVERIFY(large->fittedFontSize(width) < 20);
    QVERIFY(large->fittedFontSize(width) >= 12);
    QCOMPARE(large->shownLines(width).size(), 1);
    QCOMPARE(page->allPaymentAmountLabel()->fittedFontSize(width), 20);
}

// A pull-down whose answers are what the cards show leaves them as they
// are: the same tiles, and a reader is told nothing of them again (Qt tells
// of every name set, the same one too).
void TestHomePage::reloadOfTheSameFiguresTellsAReaderNothing()
{
    m_service.replyData("GET", kCompanies, Json::array({ companyJson(kLawFirmId, "澄溪律所", "2") }));
    serveOrganisation(kLawFirmId, 1, 2, 3);
    HomePage *page = open();
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));
    QTRY_COMPARE(noticeRows(page), 2);
    QTRY_COMPARE(newsItemCount(page), HomeModel::kNewsCount);
    QTRY_COMPARE(amountsOnScreen(page), QStringLiteral("1.00 2.00"));
    QTRY_VERIFY(testsupport::loadsEnded());
    // Kept as pointers: the comparison after the reload passes only if the very same tile widgets
    // are still in use, not new ones with equal names.
    const QList<CaseStatusTile *> tiles = page->caseTiles();
    QSet<QString> shown;
    for (QWidget *widget : page->listView()->scrollArea()->findChildren<QWidget *>()) {
        if (!widget->accessibleName().isEmpty())
            shown.insert(widget->accessibleName());
    }
    // Guards the test against passing for nothing: with an empty or wrong set of names, no
    // repeated announcement would be recognised below.
    QVERIFY(shown.contains(QStringLiteral("待接单 3")));
    QVERIFY(shown.contains(QStringLiteral("资讯1")));

    testsupport::AccessibilityEvents events;
    const int counts = m_service.countOf(kCaseCounts + kLawFirmId);
    const int news = m_service.countOf(kNews);
    startDetached(page->pullDownRefresh());
    // The two counts show that the pull-down has sent its requests. Only after that does the end
    // of the loads mean that its answers have been applied.
    QTRY_COMPARE(m_service.countOf(kCaseCounts + kLawFirmId), counts + 1);
    QTRY_COMPARE(m_service.countOf(kNews), news + 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(page->caseTiles(), tiles);
    QStringList toldAgain;
    for (const QAccessible::Event type :
        { QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::ObjectHide }) {
        for (const testsupport::AccessibilityEvents::Told &told : events.told(type)) {
            // Only names that were on screen before the reload count. Events from other widgets,
            // such as those of the other tabs, carry other names and are passed over.
            if (shown.contains(told.name))
                toldAgain << told.name;
        }
    }
    QVERIFY2(toldAgain.isEmpty(), qPrintable(toldAgain.join(u',')));
}

// From a law firm's 20 stages to a mediation centre's 3: a reader is told
// the tiles that go and come and their new names, each a node of its own,
// and nothing from inside a tile.
void TestHomePage::anotherKindOfOrganisationTellsTheTilesAlone()
{
    serveLawFirmAndMediation();
    HomePage *page = open();
    QTRY_COMPARE(firstTile(page), QStringLiteral("待接单 3"));
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(page->caseTiles().size(), 20);
    // Taken from a law firm tile and used after the switch, so the test relies on the grid staying
    // while its tiles change.
    QWidget *grid = page->caseTiles().constFirst()->parentWidget();

    testsupport::AccessibilityEvents events;
    CompanySelectModel *companies = CompanySelectModel::instance();
    companies->upSelectedCompany(companies->companies().at(1));
    QTRY_COMPARE(page->caseTiles().size(), 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    QStringList fromInside;
    for (const QAccessible::Event type :
        { QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::ObjectHide }) {
        for (const testsupport::AccessibilityEvents::Told &told : events.told(type)) {
            // An event keeps only the id of its node, which is turned back into a widget here.
            // Nodes that no longer exist or are not widgets give null and are skipped.
            QAccessibleInterface *node = QAccessible::accessibleInterface(told.id);
            auto *widget = node ? qobject_cast<QWidget *>(node->object()) : nullptr;
            // Fails for widgets below the grid that are not tiles themselves, such as a label
            // inside a tile. The grid does not count as its own ancestor, so events about the grid
            // as a whole are allowed.
            if (widget && grid->isAncestorOf(widget) && !qobject_cast<CaseStatusTile *>(widget))
                fromInside << QString::fromLatin1(widget->metaObject()->className()) + u' ' + told.name;
        }
    }
    QVERIFY2(fromInside.isEmpty(), qPrintable(fromInside.join(u',')));
}

} // namespace tst_home_page

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it.
CHENGXI_TEST(tst_home_page::TestHomePage);
#include "tst_home_page.moc"
