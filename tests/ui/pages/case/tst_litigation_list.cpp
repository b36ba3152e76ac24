/*
 * Drives the litigation case list, as a whole page or as its model alone, against a fake service,
 * and checks the requests sent, the state shown and the panels or pages opened. A test first sets
 * canned replies, then calls open() or model(), and waits for the asynchronous loads before it
 * judges. The search text and the count of taken packages live in the fixture and reach the page
 * through host callbacks. Replies changed in the middle of a test act on the next request, so a
 * reload can be made to fail, hang or return another list.
 */
#include "../../click_through.h"
#include "../../list_states.h"
#include "../../placeholder_routes.h"
#include "../root_tab_test_support.h"
#include "support/accessibility_events.h"
#include "support/cut_text.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/group_volume_page.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_upload_progress_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QFile>
#include <QFutureWatcher>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_litigation_list {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kPage = QStringLiteral("/order-service/assetPackage/condition/findPage");
// This path is the beginning of kPage, so the two can be counted apart only when paths are
// compared whole.
const QString kOptions = QStringLiteral("/order-service/assetPackage/condition");
// Bound to package "p1", the first one that packages() makes; a test that takes on another package
// would need its own path.
const QString kContract = QStringLiteral("/order-service/assetPackageAnnex/findByAssetPackageId/p1");
const QString kReceive = QStringLiteral("/order-service/assetPackage/receiving");

// The type decides whether the list loads at all: the tests use "2" for an organisation whose
// cases are listed and "1" for a mediation organisation, which sends nothing. The company name is
// fixed because the request for taking on a package is compared with it.
Company organisation(const char *id, const char *type)
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.companyName = QStringLiteral("澄溪律所");
    c.businessType = QString::fromLatin1(type);
    return c;
}

// The stage is the status code as the service sends it; "412" is shown as "已立案". With reviewing
// set, the row still lists "更新", but disabled. The amount 1000 appears in the table as "1000.0元".
Json caseRow(const char *id, const char *stage, bool reviewing)
{
    return Json { { "caseId", id }, { "partyACoName", "溪源金融" }, { "debtorName", "张某" },
        { "debtorDomicileArea", "杭州" }, { "litigationStatus", stage }, { "reviewStatus", reviewing },
        { "sueAmount", 1000 } };
}

// Package i gets id "p" + i and size i, so the second is "p2" with the title "包2(2件)". The given
// cases go to the first package only; the others have an empty list, which lets a test see from
// the row count which package is shown.
Json packages(int count, Json cases = Json::array())
{
    // Made an array from the start: a default Json is null, and with a count of 0 it would stay
    // null instead of becoming an empty list.
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "id", "p" + std::to_string(i) }, { "pkgName", "包" + std::to_string(i) },
            { "pkgSize", i }, { "pkgMaxSize", 50 }, { "creditorName", "溪源金融" }, { "averageDisposalAmount", 1000 },
            { "contractFileId", "f-own" }, { "caseInfoList", i == 1 ? cases : Json::array() } });
    return Json { { "content", content } };
}

// One count feeds both the "412" status number and the total, so a test can tell from a single
// number which reply the page is showing.
Json options(int count)
{
    return Json { { "areaNames", Json::array({ Json { { "partyACoId", "a1" }, { "partyACoName", "杭州" } } }) },
        { "partyACoIdAndName", Json::array() }, { "processNumber", Json { { "412", count } } },
        { "caseInfoNumber", count } };
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the one of the same name. A test added without a declaration among these
// slots would compile as nothing more than an unused function.
class TestLitigationList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests. The sink is a member, so it is still there for toasts that any
    // of the tests cause.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
    }
    // Runs before each test and each data row. Replies, request counts, toasts, search text and
    // the received count start afresh, since many checks compare absolute counts such as "two page
    // requests".
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_keyword.clear();
        m_received = 0;
        QVERIFY(m_root.open());
        // Set after the root is open. Organisation 501 of type "2" is what the expected request
        // bodies name as lawyerCoId; a test that needs another choice overrides it before calling
        // open().
        CompanySelectModel::instance()->setSelectedCompanies({ organisation("501", "2") });
    }
    // The overlay goes before the navigator that hosts it, and the navigator with its pages before
    // the signed-in root.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_navigator.reset();
        m_root.close();
    }

    void withoutLawFirmNothingIsSent_data();
    void withoutLawFirmNothingIsSent();
    void pageBodyPerQuery_data();
    void pageBodyPerQuery();
    void pullDownDropsPanelAndSearchText();
    void nextPageCarriesTheSearchText();
    void pendingOptionsHaveNoStatusChips();
    void lateOptionsOfEarlierOrganisationDropped();
    void pendingGrid();
    void agreementWithoutAgreeSendsNothing();
    void takingOnMovesToDoing();
    void contractFallsBack();
    void staleSelectedPackage();
    void updateButtonPerTabAndReview_data();
    void updateButtonPerTabAndReview();
    void viewOpensTheCase();
    void meaningfulTextsWholeAtEverySize_data();
    void longPressOnAPartlyShownRowOpensThatCase();
    void meaningfulTextsWholeAtEverySize();
    void acceptedReportGreysUpdateBeforeTheReload();
    void failedReloadIsToldOnceByTheErrorView();
    void failedReloadTakesTheCaseTableAway_data();
    void failedReloadTakesTheCaseTableAway();
    void chipOrSearchKeepsThePackagesUntilTheAnswer_data();
    void chipOrSearchKeepsThePackagesUntilTheAnswer();
    void caseTableKeys_data();
    void caseTableKeys();
    void packageListKeys_data();
    void packageListKeys();
    void packageClicks_data();
    void packageClicks();

private:
    // Builds the page inside a navigator and shows it, which starts the first load, so canned
    // replies must be set before the call. The result is null if the navigator's current page is
    // not a LitigationListPage.
    LitigationListPage *open(CaseStatus status, int width = 1000, int height = 700)
    {
        CaseTabListHost host;
        host.caseStatus = status;
        // The callbacks read and write the fixture's own members, so a test changes the search
        // text by assigning m_keyword and then asking the page to reload. The page sees the new
        // text only when it calls back.
        host.getKeyword = [this] { return m_keyword; };
        host.clearKeyword = [this] { m_keyword.clear(); };
        host.onReceived = [this] { ++m_received; };
        m_navigator = uitest::placeholderNavigator([host] { return new LitigationListPage(host); });
        uitest::showWindow(m_navigator.get(), QSize(width, height));
        // The overlay needs the new navigator as its host, because cleanup() destroyed the one
        // from the test before.
        LoadingOverlay::setHost(m_navigator.get());
        return qobject_cast<LitigationListPage *>(m_navigator->currentPage());
    }
    // Gives a model without any page, for tests that look only at requests and results. A second
    // call destroys the model made before, so a pointer kept from the first call must not be used
    // any more.
    LitigationListModel *model(CaseStatus status, const char *type = "2")
    {
        m_model = std::make_unique<LitigationListModel>(
            status, true, [type] { return std::optional(organisation("501", type)); });
        return m_model.get();
    }
    // Looks the panel up by object name and gives null until it is open, so callers wait on it
    // with QTRY_VERIFY. Needs open() to have run, as it goes through the navigator.
    QWidget *signPage() const { return m_navigator->findChild<QWidget *>(QStringLiteral("signCasePage")); }

    // Members are destroyed in reverse order, so the model and the navigator are gone before the
    // service and the toast sink they may still use. The model is not reset in cleanup(); it stays
    // until the next model() call or the end.
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<LitigationListModel> m_model;
    QString m_keyword;
    int m_received = 0;
};

// Two ways to lack a law firm: an empty selection, and a selected organisation of the other type.
void TestLitigationList::withoutLawFirmNothingIsSent_data()
{
    QTest::addColumn<bool>("mediation");
    QTest::newRow("no organisation") << false;
    QTest::newRow("mediation organisation") << true;
}

void TestLitigationList::withoutLawFirmNothingIsSent()
{
    QFETCH(bool, mediation);
    // Replaces the organisation that init() selected. It has to happen before open(), as the page
    // loads on being shown.
    CompanySelectModel::instance()->setSelectedCompanies(
        mediation ? QList<Company> { organisation("502", "1") } : QList<Company> {});
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_VERIFY(page->model()->viewState() == ViewState::empty);
    // Waiting for the loads to end gives the next check its meaning: a request still on its way
    // would otherwise go unnoticed.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QVERIFY(page->listView()->stateView());
    QVERIFY(!page->isCaseTableShown());
    // With no options loaded there are no status chips, only the one for all cases, and it counts
    // 0.
    QCOMPARE(page->toolbar()->chips().size(), 1);
    QCOMPARE(page->toolbar()->chips().at(0)->text(), QStringLiteral("全部(0)"));
}

void TestLitigationList::pageBodyPerQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("example");
    // The whole search example with nothing filtered: unset amounts are sent as null, unset lists
    // as empty arrays and the status numbers as an empty object, not left out. It is compared as
    // text, so the order of the keys counts as well.
    QTest::newRow("none")
        << QString()
        << R"({"status":"1","lawyerCoId":"501","likeStr":"张","maxSueAmount":null,"minSueAmount":null,)"
           R"("minAgencyFee":null,"maxAgencyFee":null,"maxAverageBidAmount":null,)"
           R"("minAverageBidAmount":null,"areaNames":[],"partyACoIdAndName":[],"processNumber":{},)"
           R"("disposalMode":"1"})";
    // The chip and panel rows compare one field each. The chip's number 4 comes back under the key
    // "412"; the panel's amount is sent as the string "100", not as a number.
    QTest::newRow("chip") << QStringLiteral("chip") << R"({"412":4})";
    QTest::newRow("panel") << QStringLiteral("panel") << R"("100")";
}

// Uses the model alone: sets the filter for the row, refreshes with a search text and reads the
// body that reached the service.
void TestLitigationList::pageBodyPerQuery()
{
    QFETCH(QString, query);
    QFETCH(QString, example);
    m_service.replyData("POST", kPage, packages(1));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListModel *list = model(CaseStatus::doing);
    if (query == QLatin1String("chip")) {
        CaseSearchCondition chip;
        // The status enum value must turn into its code in the request: register_ with the number
        // 4 becomes {"412":4}.
        chip.litigationStatusNumbers = { LitigationStatusAndNumber { LitigationStatus::register_, 4, false } };
        list->onSingleFilter(chip);
    } else if (query == QLatin1String("panel")) {
        CaseSearchCondition panel;
        panel.minSueAmount = QStringLiteral("100");
        // A chip filter is set first, so that the check below proves something: applying the panel
        // has to clear it, as the two kinds of filter replace each other here.
        list->onSingleFilter(CaseSearchCondition());
        list->onMultipleFilter(panel);
        QVERIFY(!list->singleSearchCondition());
    }
    // The result is dropped on purpose, because the test judges the request and not the outcome of
    // the task.
    static_cast<void>(runTask(list->refresh(Reload::query, QStringLiteral("张"))));
    const Json body = m_service.lastTo(kPage).json();
    QVERIFY(body["pageNumber"] == 1 && body["pageSize"] == 20);
    const Json &sent = body["searchExample"];
    if (query.isEmpty())
        QCOMPARE(QString::fromStdString(sent.dump()), example);
    else if (query == QLatin1String("chip"))
        QCOMPARE(QString::fromStdString(sent["processNumber"].dump()), example);
    else
        QCOMPARE(QString::fromStdString(sent["minSueAmount"].dump()), example);
    // The filter options come by a request of their own, which may still be running when the
    // refresh task has ended.
    QTRY_VERIFY(list->filterCondition());
    QCOMPARE(QString::fromStdString(m_service.lastTo(kOptions).json().dump()),
        QStringLiteral(R"({"lawyerCoId":"501","status":"1","disposalMode":"1"})"));
}

// A pull-down starts over: the panel's filter and the search text are both gone from the request,
// and the host's own copy of the text is cleared too, through clearKeyword.
void TestLitigationList::pullDownDropsPanelAndSearchText()
{
    m_service.replyData("POST", kPage, packages(2));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->model()->list().size(), 2);
    CaseSearchCondition panel;
    panel.maxSueAmount = QStringLiteral("900");
    // Sets the filter on the model without a reload, so the second page request counted below can
    // only come from the pull-down.
    page->model()->onMultipleFilter(panel);
    m_keyword = QStringLiteral("李");
    page->listView()->requestRefresh();
    QTRY_COMPARE(m_service.countOf(kPage), 2);
    const Json sent = m_service.lastTo(kPage).json()["searchExample"];
    // The two resets look different in the request: an amount goes back to null, the search text
    // to an empty string.
    QVERIFY(sent["maxSueAmount"].is_null());
    QVERIFY(sent["likeStr"] == "");
    QVERIFY(m_keyword.isEmpty());
}

void TestLitigationList::nextPageCarriesTheSearchText()
{
    // Twenty packages fill a page, since the requests ask for a pageSize of 20; the test needs a
    // further page to ask for.
    m_service.replyData("POST", kPage, packages(20));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->model()->list().size(), 20);
    m_keyword = QStringLiteral("王");
    // Stands for the case tab rebuilding the list after a search: the page fetches the text from
    // the host and loads again, which is page request 2.
    page->hostRebuilt();
    QTRY_COMPARE(m_service.countOf(kPage), 2);
    // The footer takes a pull-up once the reload has settled.
    QTRY_VERIFY([&] {
        // The request is repeated on each try, because one made too early is ignored. The lambda
        // turns true once the third page request has gone out.
        page->listView()->requestLoadMore();
        return m_service.countOf(kPage) == 3;
    }());
    const Json body = m_service.lastTo(kPage).json();
    QVERIFY(body["pageNumber"] == 2);
    QVERIFY(body["searchExample"]["likeStr"] == "王");
}

// The service sends a "412" number here as well, but on the pending tab it must not become a chip:
// only "全部(7)" is left, from the total.
void TestLitigationList::pendingOptionsHaveNoStatusChips()
{
    m_service.replyData("POST", kPage, packages(1));
    m_service.replyData("POST", kOptions, options(7));
    LitigationListPage *page = open(CaseStatus::pending);
    QTRY_VERIFY(page->model()->filterCondition());
    QVERIFY(page->model()->filterCondition()->litigationStatusNumbers.isEmpty());
    QTRY_COMPARE(page->toolbar()->chips().size(), 1);
    QCOMPARE(page->toolbar()->chips().at(0)->text(), QStringLiteral("全部(7)"));
}

// Two refreshes overlap: the first one's options (total 77) take 400 ms, the second one's (total
// 5) come at once. The older answer arrives last and must not overwrite the newer one.
void TestLitigationList::lateOptionsOfEarlierOrganisationDropped()
{
    m_service.replyData("POST", kPage, packages(1));
    CannedReply late;
    late.body = FakeService::envelope(options(77));
    late.delayMs = 400;
    m_service.reply("POST", kOptions, late);
    LitigationListModel *list = model(CaseStatus::doing);
    static_cast<void>(runTask(list->refresh()));
    // The reply is swapped between the refreshes, so only the first options request is meant to
    // get the slow answer.
    m_service.replyData("POST", kOptions, options(5));
    static_cast<void>(runTask(list->refresh()));
    QTRY_VERIFY(list->filterCondition());
    // The late answer has come and gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Checked after all loads have ended. Right after filterCondition() is first set, the total
    // would be 5 even if the late answer were to replace it afterwards.
    QCOMPARE(list->filterCondition()->total, 5);
}

// The pending tab shows cards instead of the table. The test covers the layout, what a screen
// reader is told, the way of the arrow keys and the message for a package without a sample.
void TestLitigationList::pendingGrid()
{
    m_service.replyData("POST", kPage, packages(3));
    LitigationListPage *page = open(CaseStatus::pending, 800);
    QTRY_COMPARE(page->model()->list().size(), 3);
    // (800 - 40) / 365 gives two columns of 185 high cards.
    QTRY_COMPARE(page->grid()->columns(), 2);
    QTRY_COMPARE(page->grid()->itemCount(), 3);
    QCOMPARE(page->grid()->cardRect(0).height(), LitigationListPage::kPendingCardHeight);
    // To assistive technology: the card named by its title, its lines as
    // its description; the keyboard goes over its two buttons, each told
    // once, by its name and its card.
    QAccessibleInterface *card = testsupport::cardAccessible(page->grid(), 0);
    QVERIFY(card);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("包1(1件)"));
    const QString lines = card->text(QAccessible::Description);
    QVERIFY2(lines.contains(QStringLiteral("件均标的额：1000.0元")), qPrintable(lines));
    testsupport::AccessibilityEvents events;
    QListView *list = page->grid()->listView();
    // Focus is taken away first, so that setting it raises a focus event even if the list already
    // had it. The first name expected below comes from that event.
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(testsupport::keyClick(list, Qt::Key_Right));
    QVERIFY(testsupport::keyClick(list, Qt::Key_Right));
    // Three stops from one focus and two presses of the right arrow: the first card's two buttons,
    // then on to the first button of the next card.
    QCOMPARE(
        events.focusNames().join(u'|'), QStringLiteral("查看样本案例 包1(1件)|接单 包1(1件)|查看样本案例 包2(2件)"));
    // No sample file: the info display says so.
    const testsupport::RowPoint sample = testsupport::cardPoint(page->grid(), 0, QStringLiteral("查看样本案例"));
    QVERIFY(testsupport::click(sample.viewport, sample.at));
    // Tested for null first, since the text is read through the pointer in the next line.
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("无样本案例文档"));
}

// Closing the agreement panel with an empty answer counts as not agreeing: nothing is posted and
// the host is not told.
void TestLitigationList::agreementWithoutAgreeSendsNothing()
{
    m_service.replyData("POST", kPage, packages(1));
    m_service.replyData("GET", kContract, Json::array());
    LitigationListPage *page = open(CaseStatus::pending);
    QTRY_COMPARE(page->grid()->itemCount(), 1);
    const testsupport::RowPoint take = testsupport::cardPoint(page->grid(), 0, QStringLiteral("接单"));
    QVERIFY(testsupport::click(take.viewport, take.at));
    QTRY_VERIFY(signPage());
    // A watcher set up now hears the panel's answer after the page that awaits it.
    QFutureWatcher<QVariant> answered;
    answered.setFuture(ModalOverlay::enclosing(signPage())->result());
    // The watcher reports through the event loop, so the signal cannot slip by between closing the
    // panel and waiting for it. Without this wait, the zero counts below would be read before the
    // page had handled the answer.
    QSignalSpy handled(&answered, &QFutureWatcherBase::finished);
    RightWindow::closeWith(signPage(), QVariant());
    QVERIFY(handled.wait());
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kReceive), 0);
    QCOMPARE(m_received, 0);
}

// The whole way of taking on a package: the button opens the agreement, the answer true posts the
// package with the organisation's id and name, the host is told once and the list loads again.
void TestLitigationList::takingOnMovesToDoing()
{
    m_service.replyData("POST", kPage, packages(1));
    m_service.replyData("GET", kContract, Json::array());
    m_service.replyData("POST", kReceive, nullptr);
    LitigationListPage *page = open(CaseStatus::pending);
    QTRY_COMPARE(page->grid()->itemCount(), 1);
    const testsupport::RowPoint take = testsupport::cardPoint(page->grid(), 0, QStringLiteral("接单"));
    QVERIFY(testsupport::click(take.viewport, take.at));
    QTRY_VERIFY(signPage());
    RightWindow::closeWith(signPage(), true);
    QTRY_COMPARE(m_received, 1);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kReceive).json().dump()),
        QStringLiteral(R"({"id":"p1","lawyerCoId":"501","lawyerCoName":"澄溪律所"})"));
    // The first load plus one reload, so the package just taken on does not linger in the pending
    // list.
    QTRY_COMPARE(m_service.countOf(kPage), 2);
}

// A failed contract lookup, or a package without an id, gives the file id that came with the
// package, and without a toast. Taking on a package that has no data does the opposite: it fails
// and tells the user.
void TestLitigationList::contractFallsBack()
{
    m_service.replyEnvelope("GET", kContract, 500, QStringLiteral("失败"), nullptr);
    LitigationListModel *list = model(CaseStatus::pending);
    QCOMPARE(runTask(list->getContractId(QStringLiteral("p1"), QStringLiteral("f-own"))), QStringLiteral("f-own"));
    QCOMPARE(runTask(list->getContractId(std::nullopt, QStringLiteral("f-own"))), QStringLiteral("f-own"));
    QVERIFY(m_sink.shown.isEmpty());
    CaseAssetPackageInfo none;
    QVERIFY(!runTask(list->litigationReceiving(none)));
    QCOMPARE(m_sink.shown, QStringList { QStringLiteral("案件数据出错") });
}

// The chosen index and the shown index are two things. A list too short for the choice shows
// package 0 but keeps the choice, and a longer list later brings it back.
void TestLitigationList::staleSelectedPackage()
{
    m_service.replyData("POST", kPage, packages(3, Json::array({ caseRow("c1", "412", false) })));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->model()->list().size(), 3);
    QVERIFY(page->isCaseTableShown());
    QCOMPARE(page->caseTable()->entryCount(), 1);
    page->selectPackage(2);
    QCOMPARE(page->shownPackageIndex(), 2);
    // Only the first package carries a case, so an empty table proves that the third one is shown.
    QCOMPARE(page->caseTable()->entryCount(), 0);
    // A shorter list shows the first package; the choice is kept for later.
    m_service.replyData("POST", kPage, packages(1, Json::array({ caseRow("c1", "412", false) })));
    runTask(page->refresh(Reload::pull));
    QCOMPARE(page->shownPackageIndex(), 0);
    QCOMPARE(page->selectedPackageIndex(), std::optional<int>(2));
    QCOMPARE(page->caseTable()->entryCount(), 1);
    // Four packages make index 2 valid again. It is shown without a new selection.
    m_service.replyData("POST", kPage, packages(4));
    runTask(page->refresh(Reload::pull));
    QCOMPARE(page->shownPackageIndex(), 2);
}

// The tab decides which actions a row has, the review state only whether "更新" is enabled; hence
// the same text in the first two rows.
void TestLitigationList::updateButtonPerTabAndReview_data()
{
    QTest::addColumn<bool>("doing");
    QTest::addColumn<bool>("reviewing");
    QTest::addColumn<QString>("row");
    QTest::newRow("doing") << true << false << QStringLiteral("查看，更新");
    QTest::newRow("doing, under review") << true << true << QStringLiteral("查看，更新");
    QTest::newRow("completed") << false << false << QStringLiteral("查看");
}

void TestLitigationList::updateButtonPerTabAndReview()
{
    QFETCH(bool, doing);
    QFETCH(bool, reviewing);
    QFETCH(QString, row);
    m_service.replyData("POST", kPage, packages(1, Json::array({ caseRow("c1", "412", reviewing) })));
    LitigationListPage *page = open(doing ? CaseStatus::doing : CaseStatus::completed);
    QTRY_COMPARE(page->caseTable()->entryCount(), 1);
    const QList<TableAction> actions = page->caseTable()->entryActions(0);
    QStringList texts;
    for (const TableAction &action : actions)
        texts << action.text;
    QCOMPARE(texts.join(u'，'), row);
    // The empty fifth field is a column for which caseRow() gives no value; it is shown blank and
    // still keeps its place before the status.
    QCOMPARE(page->caseTable()->entryTexts(0).join(u'|'), QStringLiteral("溪源金融|张某|杭州|1000.0元||已立案"));
    if (actions.size() == 2)
        QCOMPARE(actions.at(1).enabled, !reviewing);
    // An inert "更新" opens nothing.
    // The panel opens within the action itself: nothing comes later.
    page->caseTable()->trigger(0, 1);
    QCOMPARE(m_navigator->findChildren<RightWindow *>().size(), doing && !reviewing ? 1 : 0);
}

// Uses a real mouse click, so it also covers the mapping from a point in the painted cell to one
// of its two actions.
void TestLitigationList::viewOpensTheCase()
{
    m_service.replyData("POST", kPage, packages(1, Json::array({ caseRow("c9", "420", false) })));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->caseTable()->entryCount(), 1);
    // A click on the left half of the action cell.
    PaintedTableView *table = page->caseTable();
    QVERIFY(testsupport::click(table->viewport(), [table] {
        const QRect row = table->entryRect(0);
        const QRect cell = table->tableRows().cellRects(row).last();
        // A quarter of the cell's width lies within "查看", the first of the two. For a cell from
        // 800 to 1000 that is x = 850.
        return QPoint(cell.left() + cell.width() / 4, row.center().y());
    }));
    QTRY_COMPARE(m_navigator->depth(), 2);
    QCOMPARE(m_navigator->currentPage()->objectName(), QStringLiteral("litigationCaseDetail c9"));
}

// Pressing a row that is cut off at the bottom must not scroll it into view: the rows would move
// under the pointer, and the release would land on another case.
void TestLitigationList::longPressOnAPartlyShownRowOpensThatCase()
{
    Json rows = Json::array();
    for (int i = 0; i < 12; ++i)
        rows.push_back(caseRow(("c" + std::to_string(i)).c_str(), "420", false));
    m_service.replyData("POST", kPage, packages(1, rows));
    LitigationListPage *page = open(CaseStatus::doing, 1000, 500);
    QTRY_COMPARE(page->caseTable()->entryCount(), 12);
    PaintedTableView *table = page->caseTable();
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(testsupport::settle(table));
    // The first row that the view's bottom edge cuts.
    int cut = -1;
    for (int i = 0; i < 12 && cut < 0; ++i) {
        const QRect row = table->entryRect(i);
        // At least 10 px of the row must show, because the press goes 5 px below its top. With a
        // viewport 400 high, a row from 385 to 425 qualifies and is pressed at 390; one starting
        // at 392 does not.
        if (row.bottom() > table->viewport()->height() && row.top() < table->viewport()->height() - 10)
            cut = i;
    }
    QVERIFY(cut >= 0);
    const QRect row = table->entryRect(cut);
    const QRect cell = table->tableRows().cellRects(row).last();
    const QPoint at(cell.left() + cell.width() / 4, row.top() + 5);
    QScrollBar *bar = table->verticalScrollBar();
    const int before = bar->value();
    // Held a while, as a person who looks before letting go.
    QVERIFY(testsupport::slowClick(table->viewport(), at, 1000));
    // Compared before the detail page is awaited, so a scroll caused by the press is reported as
    // such and not as a wrong case.
    QCOMPARE(bar->value(), before);
    QTRY_COMPARE(m_navigator->depth(), 2);
    QCOMPARE(m_navigator->currentPage()->objectName(), QStringLiteral("litigationCaseDetail c%1").arg(cut));
}

// Four rows, each tab at two sizes. QSize() is empty because its sides are -1; the test replaces
// it with a computed size.
void TestLitigationList::meaningfulTextsWholeAtEverySize_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QSize>("size");
    // An empty size: what the list has of the smallest window; and a large one.
    for (const bool pending : { false, true }) {
        const char *tab = pending ? "pending" : "doing";
        QTest::addRow("%s, smallest", tab) << pending << QSize();
        QTest::addRow("%s, large", tab) << pending << QSize(1800, 1000);
    }
}

void TestLitigationList::meaningfulTextsWholeAtEverySize()
{
    QFETCH(bool, pending);
    QFETCH(QSize, size);
    // The cases tab less its kind and status rows (120, as tst_case_page checks).
    if (size.isEmpty())
        size = roottabtest::smallestTabArea() - QSize(0, 120);
    // Guards the subtraction above: a height of zero or less would leave nothing to lay out, and
    // the check for cut texts could pass without having looked at anything.
    QVERIFY(!size.isEmpty());
    // Long values for one case and ordinary ones for the other, so wide and narrow cells meet in
    // the same columns.
    Json longCase = caseRow("c1", "413", false);
    longCase["partyACoName"] = "溪源金融资产管理股份有限公司杭州分公司";
    longCase["debtorName"] = "欧阳娜娜";
    longCase["debtorDomicileArea"] = "浙江省杭州市西湖区人民法院";
    longCase["sueAmount"] = 12800000.5;
    Json reply = packages(2, Json::array({ longCase, caseRow("c2", "420", false) }));
    for (Json &package : reply["content"]) {
        package["jurisdictions"] = "浙江省杭州市西湖区";
        package["caseCommission"] = "律师费 8% 按回款计";
        package["incentiveAmountStr"] = "回款 5% 奖励";
    }
    m_service.replyData("POST", kPage, reply);
    LitigationListPage *page = open(pending ? CaseStatus::pending : CaseStatus::doing, size.width(), size.height());
    if (pending)
        QTRY_COMPARE(page->grid()->itemCount(), 2);
    else
        QTRY_COMPARE(page->caseTable()->entryCount(), 2);
    // The creditor and the address give way first; all else stays whole.
    const QStringList mayCut { QStringLiteral("债权方"), QStringLiteral("管辖地址") };
    // Joined and compared with an empty string, so that a failure prints the texts that were cut
    // or overlap.
    QCOMPARE(testsupport::cutOrOverlappingTexts(page, mayCut).join(u'\n'), QString());
}

// After an accepted report the row must not offer "更新" a second time while the list is still
// loading. The test fills in and submits the real update form, closes its panel and looks at the
// row while the reload hangs.
void TestLitigationList::acceptedReportGreysUpdateBeforeTheReload()
{
    m_service.replyData("POST", kPage, packages(1, Json::array({ caseRow("c1", "420", false) })));
    // The replies up to the judgment amount are what the panel needs to build its form; the upload
    // and the notice are for submitting it. The task and the case share stage "420".
    m_service.replyData("GET", QStringLiteral("/order-service/orderCase/findByCaseId/c1"),
        Json { { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "debtorName", "张某" }, { "caseStage", "420" } });
    m_service.replyData("GET", QStringLiteral("/order-service/caseInfoI/getUserTaskList"),
        Json::array({ Json { { "taskId", "t1" }, { "taskName", "办理" }, { "taskDefinitionKey", "420" } } }));
    m_service.replyData("GET", QStringLiteral("/order-service/litigation/getJudgmentAmount/c1"), 0);
    m_service.replyData("POST", QStringLiteral("/file-service/file/upload"),
        Json { { "id", "f1" }, { "fileName", "a.pdf" }, { "fileSuffix", "pdf" }, { "fileUrl", "u" } });
    m_service.replyData("POST", QStringLiteral("/order-service/litigation/trialSessionsNotice"), nullptr);
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->caseTable()->entryCount(), 1);
    QVERIFY(page->caseTable()->entryActions(0).at(1).enabled);

    // "更新" of the row (the click itself is another test's subject).
    page->caseTable()->trigger(0, 1);
    LitigationUpdatePage *update = nullptr;
    // The panel loads the case, its steps and the proposed amount first.
    QTRY_VERIFY_WITH_TIMEOUT((update = m_navigator->findChild<LitigationUpdatePage *>()) && update->form(), 20000);
    // Kept in a local that lasts to the end of the test, since the directory and the file in it
    // are deleted with the object.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    // Closing writes the buffered bytes to disk; the upload opens the file by its path and would
    // otherwise find it empty.
    pdf.close();
    auto item = FileUploadProgressItemController::init(path);
    // The upload is finished before the item is put into the form, so submitting does not meet a
    // file without an id from the service.
    runTask(item->uploadFile());
    update->form()->setHearingTime(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
    update->form()->slot(0)->addItemControllers({ item });
    runTask(update->form()->submit());
    QTRY_VERIFY(update->isComplete());

    // The list's reload is held: "更新" is grey from the moment the panel closes.
    testsupport::CannedReply held;
    // A reply that never comes keeps the list in its state before the reload. With a normal
    // answer, fresh data could enable or disable the button and hide what is tested.
    held.never = true;
    m_service.reply("POST", kPage, held);
    RightWindow *panel = m_navigator->findChild<RightWindow *>();
    QVERIFY(panel);
    // Clears an overlay that submitting may have left, so the click reaches the panel's close
    // button.
    LoadingOverlay::dismiss();
    QVERIFY(testsupport::click(panel->closeButton()));
    // Closing the panel has asked for the list again, but the answer is held, so the grey button
    // can only be the page's own doing.
    QTRY_COMPARE(m_service.countOf(kPage), 2);
    QVERIFY(!page->caseTable()->entryActions(0).at(1).enabled);
}

void TestLitigationList::chipOrSearchKeepsThePackagesUntilTheAnswer_data()
{
    QTest::addColumn<bool>("search");
    QTest::addColumn<QString>("sent");
    QTest::newRow("chip") << false << "";
    QTest::newRow("search") << true << "王";
}

// A chip or a new search asks for another list but leaves the old one on screen; this differs from
// loads that show a busy view. The reply is held, so the state in between can be examined at
// leisure.
void TestLitigationList::chipOrSearchKeepsThePackagesUntilTheAnswer()
{
    QFETCH(bool, search);
    QFETCH(QString, sent);
    m_service.replyData("POST", kPage, packages(2, Json::array({ caseRow("c1", "412", false) })));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->model()->list().size(), 2);
    QTRY_COMPARE(page->toolbar()->chips().size(), 2);
    // The second chip arrives with the options. It must be laid out and visible before it can be
    // clicked.
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    QTRY_VERIFY(testsupport::loadsEnded());
    CannedReply held;
    held.never = true;
    m_service.reply("POST", kPage, held);
    // Counted after the first load has ended, so exactly one more request is expected from the
    // chip or the search.
    const int before = m_service.countOf(kPage);
    if (search) {
        // The case tab redraws the list with the text typed there.
        m_keyword = QStringLiteral("王");
        page->hostRebuilt();
    } else {
        QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    }
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QCOMPARE(
        QString::fromStdString(m_service.lastTo(kPage).json()["searchExample"]["likeStr"].get<std::string>()), sent);
    // No busy view: the packages and the case table stay until the answer.
    QVERIFY(!page->model()->isBusy());
    QVERIFY(!page->listView()->stateView());
    QCOMPARE(page->model()->list().size(), 2);
    QVERIFY(page->isCaseTableShown());
}

// The case tab shown again reloads the list; a failure is the error view in
// place of the packages, with no toast telling it again.
void TestLitigationList::failedReloadIsToldOnceByTheErrorView()
{
    m_service.replyData("POST", kPage, packages(2, Json::array({ caseRow("c1", "412", false) })));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->model()->list().size(), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Swapped in only after a good first load, so the error view has to replace packages that were
    // already there.
    m_service.replyEnvelope("POST", kPage, 500, QStringLiteral("服务繁忙"), nullptr);
    const int before = m_service.countOf(kPage);
    page->hostRebuilt();
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    // Gives a toast that was queued along with the failure the chance to appear before the check
    // that there is none.
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
}

void TestLitigationList::failedReloadTakesTheCaseTableAway_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("pull") << "pull";
    QTest::newRow("chip") << "chip";
    QTest::newRow("search") << "search";
}

// The error view stands for everything the failed load fed: the packages
// and the chosen package's cases beside them, whose "查看" and "更新" go too.
void TestLitigationList::failedReloadTakesTheCaseTableAway()
{
    QFETCH(QString, how);
    m_service.replyData("POST", kPage, packages(2, Json::array({ caseRow("c1", "412", false) })));
    m_service.replyData("POST", kOptions, options(3));
    LitigationListPage *page = open(CaseStatus::doing);
    QTRY_COMPARE(page->caseTable()->entryCount(), 1);
    QTRY_COMPARE(page->toolbar()->chips().size(), 2);
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(page->isCaseTableShown());
    QVERIFY(page->caseTable()->isVisible());
    // With the keys in the table: as it goes, none of its cases is told.
    QVERIFY(testsupport::tabTo(page->caseTable()));
    // The names of all cells are collected while the table is still shown; they are compared later
    // with what was announced as it went away.
    QStringList cells;
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(page->caseTable())->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->cellAt(row, column)->text(QAccessible::Name);
    }
    // Recording starts after Tab has brought the focus in, so the table's own first announcement
    // is not counted against it.
    testsupport::AccessibilityEvents events;
    m_service.replyEnvelope("POST", kPage, 500, QStringLiteral("服务繁忙"), nullptr);
    const int before = m_service.countOf(kPage);
    if (how == QLatin1String("pull")) {
        // A pull of 160 px downwards, done with the mouse on the inner list, so the gesture itself
        // is tested and not just the reload.
        QVERIFY(testsupport::drag(page->listView()->listView(), QPoint(0, 160)));
    } else if (how == QLatin1String("chip")) {
        QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    } else {
        m_keyword = QStringLiteral("王");
        page->hostRebuilt();
    }
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    QVERIFY(!page->isCaseTableShown());
    QVERIFY(!page->caseTable()->isVisible());
    // The error view has the width the table had.
    QTRY_VERIFY(page->listView()->stateView()->width() > LitigationListPage::kPackageColumnWidth);
    for (const QString &told : events.focusNames())
        QVERIFY2(!cells.contains(told), qPrintable(told));

    // "重试" brings the packages back, and the chosen one's cases beside them.
    m_service.replyData("POST", kPage, packages(2, Json::array({ caseRow("c1", "412", false) })));
    QAbstractButton *retry = page->listView()->stateView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QVERIFY(testsupport::click(retry));
    QTRY_VERIFY(page->isCaseTableShown());
    QVERIFY(!page->listView()->stateView());
    QCOMPARE(page->caseTable()->entryCount(), 1);
}

// Row and action are where the keys must end up, counted from 0; action 0 is "查看" and 1 is "更新".
// The cases are named c0 to c2, so the number in an id equals its row.
void TestLitigationList::caseTableKeys_data()
{
    QTest::addColumn<bool>("reviewing");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("action");
    // "litigationCaseDetail cN", "update cN" (the update panel of that case) or nothing.
    QTest::addColumn<QString>("opened");
    const QList<int> none;
    QTest::newRow("Tab in: the first row's 查看") << false << none << 0 << 0 << QString();
    QTest::newRow("↓ moves the current row") << false << QList<int> { Qt::Key_Down } << 1 << 0 << QString();
    QTest::newRow("↓ stops at the last row")
        << false << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down } << 2 << 0 << QString();
    // End goes to the last of the three rows, row 2, and keeps the action, so one step up gives
    // row 1 with "查看".
    QTest::newRow("End, then ↑") << false << QList<int> { Qt::Key_End, Qt::Key_Up } << 1 << 0 << QString();
    QTest::newRow("→ moves to 更新") << false << QList<int> { Qt::Key_Right } << 0 << 1 << QString();
    QTest::newRow("→ stops at 更新") << false << QList<int> { Qt::Key_Right, Qt::Key_Right } << 0 << 1 << QString();
    QTest::newRow("↓ keeps 更新") << false << QList<int> { Qt::Key_Right, Qt::Key_Down } << 1 << 1 << QString();
    QTest::newRow("Enter opens the case")
        << false << QList<int> { Qt::Key_Down, Qt::Key_Return } << 1 << 0 << QStringLiteral("litigationCaseDetail c1");
    QTest::newRow("Space opens the case")
        << false << QList<int> { Qt::Key_Space } << 0 << 0 << QStringLiteral("litigationCaseDetail c0");
    QTest::newRow("← back to 查看") << false << QList<int> { Qt::Key_Right, Qt::Key_Left, Qt::Key_Return } << 0 << 0
                                    << QStringLiteral("litigationCaseDetail c0");
    QTest::newRow("Enter on 更新 opens the update")
        << false << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return } << 1 << 1 << QStringLiteral("update c1");
    // The keys can still reach a disabled "更新", so the position moves to action 1, but neither
    // Enter nor Space opens anything.
    QTest::newRow("a grey 更新 does nothing")
        << true << QList<int> { Qt::Key_Right, Qt::Key_Return, Qt::Key_Space } << 0 << 1 << QString();
}

// Keys only, at the smallest window a person uses: Tab into the case table,
// then the arrows and Enter or Space, as with any Qt table.
void TestLitigationList::caseTableKeys()
{
    QFETCH(bool, reviewing);
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(int, action);
    QFETCH(QString, opened);
    m_service.replyData("POST", kPage,
        packages(2,
            Json::array({ caseRow("c0", "420", reviewing), caseRow("c1", "420", reviewing),
                caseRow("c2", "420", reviewing) })));
    LitigationListPage *page = open(CaseStatus::doing, 1024, 640);
    PaintedTableView *table = page->caseTable();
    QTRY_COMPARE(table->entryCount(), 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(testsupport::tabTo(table));
    for (const int key : keys)
        QVERIFY(testsupport::key(table, key));
    // Checked also after something has opened: the table lives on under the new page or panel and
    // keeps its current cell.
    QCOMPARE(table->entryOf(table->currentIndex()), row);
    QCOMPARE(table->actionOf(table->currentIndex()), action);
    if (opened.startsWith(QLatin1String("litigationCaseDetail"))) {
        QTRY_COMPARE(m_navigator->depth(), 2);
        QCOMPARE(m_navigator->currentPage()->objectName(), opened);
    } else if (opened.startsWith(QLatin1String("update"))) {
        // The panel opens within the key press and asks for its case.
        QVERIFY(m_navigator->findChild<LitigationUpdatePage *>());
        const QString caseId = opened.section(u' ', 1);
        // At least once, not exactly once, because the test does not fix how often the panel may
        // ask for its case.
        QTRY_VERIFY(m_service.countOf(QStringLiteral("/order-service/orderCase/findByCaseId/") + caseId) >= 1);
    } else {
        // What a key presses opens within the key press: nothing came.
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(!m_navigator->findChild<LitigationUpdatePage *>());
        QCOMPARE(m_navigator->findChildren<RightWindow *>().size(), 0);
    }
}

// The arrows only move the current entry; Enter or Space chooses it. So chosen stays 0 where the
// keys go down and then press "组卷" of the second package: "e2" opens, yet package 0 is still
// shown.
void TestLitigationList::packageListKeys_data()
{
    QTest::addColumn<bool>("doing");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    // The evidence project whose "组卷" opened, or none.
    QTest::addColumn<QString>("assembled");
    QTest::newRow("↓ and Enter choose the next")
        << true << QList<int> { Qt::Key_Down, Qt::Key_Return } << 1 << QString();
    QTest::newRow("Space chooses") << true << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Space } << 2
                                   << QString();
    QTest::newRow("↑ stays on the first") << true << QList<int> { Qt::Key_Up, Qt::Key_Return } << 0 << QString();
    QTest::newRow("→ and Enter press that package's 组卷")
        << true << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return } << 0 << QStringLiteral("e2");
    QTest::newRow("→ and Space press 组卷")
        << true << QList<int> { Qt::Key_Right, Qt::Key_Space } << 0 << QStringLiteral("e1");
    QTest::newRow("← goes back to the entry")
        << true << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return } << 1 << QString();
    // Without "组卷" the right arrow has nowhere to go, and Enter still chooses the entry.
    QTest::newRow("completed: no 组卷 to go to")
        << false << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return } << 1 << QString();
}

// Keys only: Tab into the package column, then the arrows, Enter and Space.
// A chosen package's cases come with the package: the table shows them at
// once, without a request.
void TestLitigationList::packageListKeys()
{
    QFETCH(bool, doing);
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    QFETCH(QString, assembled);
    Json reply = packages(3);
    // Every package gets one case with its own debtor, so the text in the table shows which
    // package is chosen: index 1 must show "债务人2".
    for (int i = 0; i < 3; ++i) {
        Json &package = reply["content"][i];
        const std::string n = std::to_string(i + 1);
        package["projectEvidenceId"] = "e" + n;
        Json one = caseRow(("c" + n).c_str(), "420", false);
        one["debtorName"] = "债务人" + n;
        package["caseInfoList"] = Json::array({ one });
    }
    m_service.replyData("POST", kPage, reply);
    LitigationListPage *page = open(doing ? CaseStatus::doing : CaseStatus::completed, 1024, 640);
    QTRY_COMPARE(page->model()->list().size(), 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Remembered after the first load; the same count at the end proves that choosing a package
    // sent no page request.
    const int pages = m_service.countOf(kPage);
    QListView *packagesView = page->listView()->listView();
    QVERIFY(testsupport::tabTo(packagesView));
    for (const int key : keys)
        QVERIFY(testsupport::key(packagesView, key));
    QCOMPARE(page->shownPackageIndex(), chosen);
    QCOMPARE(page->caseTable()->entryCount(), 1);
    QCOMPARE(page->caseTable()->entryTexts(0).at(1), QStringLiteral("债务人%1").arg(chosen + 1));
    QCOMPARE(m_service.countOf(kPage), pages);
    if (assembled.isEmpty()) {
        QVERIFY(!m_navigator->findChild<GroupVolumePage *>());
    } else {
        QVERIFY(m_navigator->findChild<GroupVolumePage *>());
        // Waited for, as the request for the evidence project follows the opening of the page and
        // may reach the service later.
        QTRY_VERIFY(
            m_service.countOf(QStringLiteral("/order-service/evidenceCatalog/assetPkgFindRootAndDetail/") + assembled)
            >= 1);
    }
}

// The double-click rows guard against acting twice: an entry is simply chosen, and "组卷" opens one
// page, not two.
void TestLitigationList::packageClicks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("onAssemble");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("assembled");
    QTest::newRow("an entry") << 1 << false << false << 1 << 0;
    QTest::newRow("an entry, double click") << 2 << false << true << 2 << 0;
    QTest::newRow("its 组卷") << 2 << true << false << 0 << 1;
    QTest::newRow("its 组卷, double click") << 1 << true << true << 0 << 1;
}

// The mouse on the painted package entries: an entry is chosen, its "组卷"
// opens the assembly of that package and chooses nothing.
void TestLitigationList::packageClicks()
{
    QFETCH(int, row);
    QFETCH(bool, onAssemble);
    QFETCH(bool, twice);
    QFETCH(int, chosen);
    QFETCH(int, assembled);
    Json reply = packages(3);
    for (int i = 0; i < 3; ++i)
        reply["content"][i]["projectEvidenceId"] = "e" + std::to_string(i + 1);
    m_service.replyData("POST", kPage, reply);
    LitigationListPage *page = open(CaseStatus::doing, 1024, 640);
    QTRY_COMPARE(page->model()->list().size(), 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    QListView *view = page->listView()->listView();
    // "组卷" sits 8 px in from the entry's right end, which is 10 px in from
    // the row's; taken once the list is laid out.
    const auto at = [view, row, onAssemble] {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // 10 and 8 px lead to the right end of "组卷", and 22 more go inside it. For a row whose
        // right edge is at 300 the click lands at x = 260.
        return onAssemble ? QPoint(rect.right() - 10 - 8 - 22, rect.center().y()) : rect.center();
    };
    QVERIFY(twice ? testsupport::doubleClick(view->viewport(), at) : testsupport::click(view->viewport(), at));
    QCOMPARE(page->shownPackageIndex(), chosen);
    const QString path = QStringLiteral("/order-service/evidenceCatalog/assetPkgFindRootAndDetail/e%1").arg(row + 1);
    // The exact count matters for the double click: one request and one page, although the button
    // was hit twice.
    if (assembled)
        QTRY_COMPARE(m_service.countOf(path), assembled);
    QCOMPARE(m_navigator->findChildren<GroupVolumePage *>().size(), assembled);
}

} // namespace tst_litigation_list

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class; without it the slots have no meta-object and the test
// does not link.
CHENGXI_TEST(tst_litigation_list::TestLitigationList);
#include "tst_litigation_list.moc"
