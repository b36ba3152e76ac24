/*
 * Checks the case search at three depths: the list and detail models run alone, the search page in
 * a window, and the page inside a navigator that records what it opens. One fake service answers
 * them all and keeps the requests, so a test can compare both the rows shown and the query sent.
 * It is reset before each test and holds no default replies, so each test sets those it needs
 * before it searches. Tests that show a page also open a signed-in root, select the organisation
 * and name an overlay host, then let go of the host and close the root at the end.
 */
#include "../../click_through.h"
#include "../../list_states.h"
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_buttons.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/pages/case/search/case_search_page.h"
#include "ui/pages/case/view_model/case_search_list_model.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/company_select_model.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_case_search {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

// Litigation and execution searches share this path; mediation has its own below.
const QString kLitigation = QStringLiteral("/order-service/assetPackage/like/findPage");
const QString kMediate = QStringLiteral("/order-service/mediate/like/findPage");
// This path and the next are fixed to md1 and c1, the ids the detail tests pass to initData().
const QString kDetail = QStringLiteral("/order-service/mediate/findById/md1");
const QString kTimeline = QStringLiteral("/order-service/mediate/getTimeLine/c1");

// The id is what a search sends as lawyerCoId, so the expected request bodies contain "co".
Company organisation()
{
    Company c;
    c.id = QStringLiteral("co");
    return c;
}

// Each package holds one case and both count from 0: row 1 is 包1 with case c1. A second page made
// by this function starts again at 包0, which lets a test tell where the new rows landed.
Json packages(int count)
{
    Json content = Json::array();
    for (int i = 0; i < count; ++i)
        content.push_back(Json { { "pkgName", "包" + std::to_string(i) }, { "creditorName", "溪源" },
            { "caseInfoList", Json::array({ Json { { "caseId", "c" + std::to_string(i) }, { "debtorName", "张三" },
                                  { "sueAmount", 1500 }, { "litigationStatus", "412" } } }) } });
    return Json { { "content", content } };
}

Json mediations()
{
    // Json::array is spelled out because a braced list holding a single object may otherwise be
    // taken as that object and not as an array of one.
    return Json { { "content", Json::array({ Json { { "caseId", "c1" }, { "mediateId", "md1" },
                                   { "creditorName", "溪源" }, { "debtorName", "李四" }, { "adjustmentFee", 0 } } }) } };
}

} // namespace


class TestCaseSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        roottabtest::quietStart();
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // Qt Test calls this before each test function and each data row, so request and toast checks
    // see only the running case.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
    }

    void nothingSentWithoutTextOrOrganisation();
    void rowsByKind_data();
    void rowsByKind();
    void nextPageKeepsTheText();
    void failedTimelineIsEmpty();
    void failedDetailKeepsWhatWasShown();
    void failedSearchForAnotherTextShowsTheErrorView();
    void anotherSearchShowsNothingOfTheLastOne();
    void nextPageShowsUnderTheRowsOnShow();
    void tapOpensItsCaseOnce_data();
    void tapOpensItsCaseOnce();

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

// Each of the three models lacks one thing a search needs: the first has no text, the second no
// organisation, and the third is of a kind that this search does not serve. All give no rows
// without asking the service.
void TestCaseSearch::nothingSentWithoutTextOrOrganisation()
{
    CaseSearchListModel withOrganisation(organisation(), CaseHandleType::mediate);
    QVERIFY(runTask(withOrganisation.refresh(Reload::query, QString())).isEmpty());
    CaseSearchListModel without(std::nullopt, CaseHandleType::mediate);
    QVERIFY(runTask(without.refresh(Reload::query, QStringLiteral("李"))).isEmpty());
    CaseSearchListModel repayment(organisation(), CaseHandleType::repayment);
    QVERIFY(runTask(repayment.refresh(Reload::query, QStringLiteral("李"))).isEmpty());
    // Checked after all three have run to their end, so one look covers them all.
    QVERIFY(m_service.requests().isEmpty());
    // A search that could not be sent counts as empty, not as failed.
    QCOMPARE(without.viewState(), ViewState::empty);
}

void TestCaseSearch::rowsByKind_data()
{
    QTest::addColumn<CaseHandleType>("kind");
    QTest::addColumn<QString>("path");
    // The body is compared as one text, so the order of the keys counts as well: likeStr has to
    // come before lawyerCoId.
    QTest::addColumn<QString>("body");
    QTest::newRow("litigation") << CaseHandleType::litigation << kLitigation
                                << R"({"pageNumber":1,"pageSize":20,"searchExample":{"likeStr":"张","lawyerCoId":"co"}})";
    QTest::newRow("execution") << CaseHandleType::execution << kLitigation
                               << R"({"pageNumber":1,"pageSize":20,"searchExample":{"likeStr":"张","lawyerCoId":"co"}})";
    // Mediation names the text likeSearchStr where the other two kinds say likeStr.
    QTest::newRow("mediation") << CaseHandleType::mediate << kMediate
                               << R"({"pageNumber":1,"pageSize":20,"searchExample":{"likeSearchStr":"张","lawyerCoId":"co"}})";
}

// Answers both paths with different rows, one mediation against two packages, so the result shows
// which path the kind led to.
void TestCaseSearch::rowsByKind()
{
    QFETCH(CaseHandleType, kind);
    QFETCH(QString, path);
    QFETCH(QString, body);
    m_service.replyData("POST", kLitigation, packages(2));
    m_service.replyData("POST", kMediate, mediations());
    CaseSearchListModel model(organisation(), kind);
    const QList<CaseSearchItemData> rows = runTask(model.refresh(Reload::query, QStringLiteral("张")));
    QCOMPARE(QString::fromStdString(m_service.lastTo(path).json().dump()), body);
    if (kind == CaseHandleType::mediate) {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().debtorName, QStringLiteral("李四"));
        // mediateInfo may be unset, as it is for packages below, so it is tested before it is
        // read.
        QVERIFY(rows.first().mediateInfo && rows.first().mediateInfo->mediateId == u"md1");
    } else {
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().pkgName, QStringLiteral("包0"));
        QCOMPARE(rows.first().caseInfoList.size(), 1);
        QVERIFY(!rows.first().mediateInfo);
    }
}

// The first reply has 20 rows, as many as the page size asked for, so the model has reason to ask
// for more. The same reply serves page 2, and 20 + 20 gives the 40 rows expected.
void TestCaseSearch::nextPageKeepsTheText()
{
    m_service.replyData("POST", kLitigation, packages(20));
    CaseSearchListModel model(organisation(), CaseHandleType::litigation);
    // The returned rows are dropped on purpose; the list the model keeps is what counts here.
    static_cast<void>(runTask(model.refresh(Reload::query, QStringLiteral("张"))));
    static_cast<void>(runTask(model.loadMore()));
    const Json page2 = m_service.lastTo(kLitigation).json();
    QVERIFY(page2["pageNumber"] == 2);
    QVERIFY(page2["searchExample"]["likeStr"] == "张");
    QCOMPARE(model.list().size(), 40);
}

// The detail and the timeline come from separate requests. When only the timeline fails, the model
// still ends idle with its detail, shows no events and raises no toast.
void TestCaseSearch::failedTimelineIsEmpty()
{
    m_service.replyData("GET", kDetail, Json { { "mediateId", "md1" }, { "sueAmount", 12000 } });
    m_service.replyEnvelope("GET", kTimeline, 500, QStringLiteral("失败"), nullptr);
    MediateInfoModel model;
    runTask(model.initData(QStringLiteral("c1"), QStringLiteral("md1")));
    QCOMPARE(model.viewState(), ViewState::idle);
    QVERIFY(model.detail());
    QVERIFY(model.timeLines().isEmpty());
    QVERIFY(m_sink.shown.isEmpty());
}

// Loads a case once, then lets the detail request fail in two settings: a further load on the same
// model, which must keep the earlier data, and a first load on a new model, which has nothing to
// keep.
void TestCaseSearch::failedDetailKeepsWhatWasShown()
{
    m_service.replyData("GET", kDetail, Json { { "mediateId", "md1" }, { "caseNo", "TJ-1" } });
    m_service.replyData("GET", kTimeline, Json::array({ Json { { "mediationStatus", "398" } } }));
    MediateInfoModel model;
    runTask(model.initData(QStringLiteral("c1"), QStringLiteral("md1")));
    QCOMPARE(model.timeLines().size(), 1);
    // Only the detail fails from here on; the timeline reply set above still stands.
    m_service.replyEnvelope("GET", kDetail, 500, QStringLiteral("案件不存在"), nullptr);
    bool failed = false;
    try {
        // With false as the last argument, the failure reaches the caller as an exception instead
        // of ending in the error state, so the task is run by the helper that lets it through.
        testsupport::runTaskThrowing(model.initData(QStringLiteral("c1"), QStringLiteral("md1"), false));
    } catch (...) {
        failed = true;
    }
    QVERIFY(failed);
    // Both parts are still those of the first load, so a failed load replaces neither of them.
    QCOMPARE(model.detail()->caseNo, QStringLiteral("TJ-1"));
    QCOMPARE(model.timeLines().size(), 1);
    // A first load that fails shows the error state and toasts it.
    MediateInfoModel fresh;
    runTask(fresh.initData(QStringLiteral("c1"), QStringLiteral("md1")));
    QCOMPARE(fresh.viewState(), ViewState::error);
    // The whole list is compared, so the one toast is from the fresh model's load. The failure
    // thrown earlier must have added none.
    QCOMPARE(m_sink.shown, QStringList { "案件不存在" });
}

// Searches once with success and once with a failure through the page's own field, and expects the
// error view in place of the first search's rows.
void TestCaseSearch::failedSearchForAnotherTextShowsTheErrorView()
{
    roottabtest::SignedInRoot root;
    QVERIFY(root.open());
    CompanySelectModel::instance()->setSelectedCompanies({ organisation() }, false);
    m_service.replyData("POST", kLitigation, packages(2));
    QWidget window;
    // The host is a local widget, so it must be taken back before this function ends; the last
    // lines do that.
    LoadingOverlay::setHost(&window);
    auto *page = new CaseSearchPage(CaseHandleType::litigation, &window);
    page->resize(1000, 600);
    uitest::showWindow(&window);
    // A person types a name and presses Enter.
    uitest::typeText(page->searchField(), QStringLiteral("张"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_COMPARE(page->listView()->rowCount(), 2);

    m_service.replyEnvelope("POST", kLitigation, 500, QStringLiteral("服务繁忙"), nullptr);
    // Selecting all makes the typed text replace the old one. Without it, the field would hold
    // both and likeStr would not be just "李".
    page->searchField()->selectAll();
    uitest::typeText(page->searchField(), QStringLiteral("李"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    QVERIFY(m_service.lastTo(kLitigation).json()["searchExample"]["likeStr"] == "李");
    // Nothing found for "张" stays on show: the error view is in place of the rows.
    QVERIFY(!page->listView()->listView()->isVisible());
    LoadingOverlay::dismiss();
    LoadingOverlay::setHost(nullptr);
    root.close();
}

// Holds the second search unanswered to see what the page shows meanwhile: the progress indicator,
// and no row of the first search.
void TestCaseSearch::anotherSearchShowsNothingOfTheLastOne()
{
    roottabtest::SignedInRoot root;
    QVERIFY(root.open());
    CompanySelectModel::instance()->setSelectedCompanies({ organisation() }, false);
    m_service.replyData("POST", kLitigation, packages(2));
    QWidget window;
    LoadingOverlay::setHost(&window);
    auto *page = new CaseSearchPage(CaseHandleType::litigation, &window);
    page->resize(1000, 600);
    uitest::showWindow(&window);
    uitest::typeText(page->searchField(), QStringLiteral("张"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_COMPARE(page->listView()->rowCount(), 2);
    // The first search's indicator has to be gone, or the check for the second one's below could
    // be met by the old one.
    QTRY_VERIFY(!LoadingOverlay::current());

    CannedReply held;
    // Without an answer, the page stays busy for as long as the checks need.
    held.never = true;
    m_service.reply("POST", kLitigation, held);
    page->searchField()->selectAll();
    uitest::typeText(page->searchField(), QStringLiteral("李"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_VERIFY(m_service.lastTo(kLitigation).json()["searchExample"]["likeStr"] == "李");
    // Another query: the window's progress indicator over the busy view,
    // nothing found for "张" left beneath.
    QTRY_VERIFY(LoadingOverlay::current());
    QVERIFY(page->model()->isBusy());
    QVERIFY(page->model()->list().isEmpty());
    QCOMPARE(page->listView()->rowCount(), 0);
    // The unanswered search would never take its indicator down by itself, so it is dismissed
    // before its host is let go.
    LoadingOverlay::dismiss();
    LoadingOverlay::setHost(nullptr);
    root.close();
}

// Loads a full page of 20 rows, then a short one of 3, and checks that the view gained rows at its
// end and was not rebuilt.
void TestCaseSearch::nextPageShowsUnderTheRowsOnShow()
{
    roottabtest::SignedInRoot root;
    QVERIFY(root.open());
    CompanySelectModel::instance()->setSelectedCompanies({ organisation() }, false);
    m_service.replyData("POST", kLitigation, packages(20));
    QWidget window;
    LoadingOverlay::setHost(&window);
    auto *page = new CaseSearchPage(CaseHandleType::litigation, &window);
    page->resize(1000, 600);
    uitest::showWindow(&window);
    uitest::typeText(page->searchField(), QStringLiteral("张"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QTRY_COMPARE(page->listView()->rowCount(), 20);
    // The first search must be over before the list is scrolled, so that the next request is for
    // page 2.
    QTRY_VERIFY(!LoadingOverlay::current());
    QListView *rows = page->rows();
    // A persistent index survives rows added after it but turns invalid on a model reset, so it
    // backs up the signal count below.
    const QPersistentModelIndex first = rows->model()->index(0, 0);
    QSignalSpy resets(rows->model(), &QAbstractItemModel::modelReset);
    // Set only after the first page is in, so the 3 rows can only be the second page: 20 + 3 makes
    // 23.
    m_service.replyData("POST", kLitigation, packages(3));
    // Scrolled to the end, the list asks for the next page of the same text.
    page->listView()->scrollToEnd();
    QTRY_COMPARE(page->listView()->rowCount(), 23);
    QVERIFY(m_service.lastTo(kLitigation).json()["pageNumber"] == 2);
    QVERIFY(m_service.lastTo(kLitigation).json()["searchExample"]["likeStr"] == "张");
    // Added under the rows on show: nothing was reset, the new rows are painted.
    QCOMPARE(resets.count(), 0);
    QVERIFY(first.isValid());
    // Row 22 is the third row of the second page, as 22 - 20 = 2, and so must be named 包2.
    const QModelIndex last = rows->model()->index(22, 0);
    rows->scrollTo(last);
    // Waits until the row's rectangle is really within the visible part, as the list may get there
    // only after some turns of the loop.
    QTRY_VERIFY(rows->viewport()->rect().intersects(rows->visualRect(last)));
    QCOMPARE(testsupport::rowAccessible(rows, 22)->text(QAccessible::Name), QStringLiteral("包2"));
    LoadingOverlay::setHost(nullptr);
    root.close();
}

void TestCaseSearch::tapOpensItsCaseOnce_data()
{
    QTest::addColumn<CaseHandleType>("kind");
    QTest::addColumn<bool>("reader");
    // The expected text is a route name, a space and the route's argument, as the navigator in the
    // test puts them together.
    QTest::addColumn<QString>("opened");
    QTest::newRow("a package's case, clicked") << CaseHandleType::litigation << false << "litigationCaseDetail c1";
    QTest::newRow("a package's case, a reader's press")
        << CaseHandleType::execution << true << "litigationCaseDetail c1";
    QTest::newRow("a mediation case, clicked") << CaseHandleType::mediate << false << "mediateCaseDetail md1";
    QTest::newRow("a mediation case, a reader's press") << CaseHandleType::mediate << true << "mediateCaseDetail md1";
}

// Presses the button of one row by mouse or by accessibility action and reads which route was
// opened from the current page's object name.
void TestCaseSearch::tapOpensItsCaseOnce()
{
    QFETCH(CaseHandleType, kind);
    QFETCH(bool, reader);
    QFETCH(QString, opened);
    roottabtest::SignedInRoot root;
    QVERIFY(root.open());
    CompanySelectModel::instance()->setSelectedCompanies({ organisation() }, false);
    m_service.replyData("POST", kLitigation, packages(2));
    m_service.replyData("POST", kMediate, mediations());
    // Builds the real page for "search" only. Any other route gives an empty widget whose object
    // name records the route and its argument, so no detail page is built and nothing more is
    // loaded.
    Navigator navigator(
        [kind](const RouteSettings &settings) -> std::unique_ptr<Route> {
            if (settings.name == QLatin1String("search"))
                return std::make_unique<Route>([kind] { return new CaseSearchPage(kind); });
            // Mediation passes a MediateInfo, of which the mediateId is kept; a package's case
            // passes its id as plain text.
            const QString argument = settings.arguments.canConvert<MediateInfo>()
                ? settings.arguments.value<MediateInfo>().mediateId
                : settings.arguments.toString();
            const QString name = settings.name + u' ' + argument;
            return std::make_unique<Route>([name] {
                auto *page = new QWidget;
                page->setObjectName(name);
                return page;
            });
        },
        QStringLiteral("search"));
    LoadingOverlay::setHost(&navigator);
    uitest::showWindow(&navigator);
    auto *page = qobject_cast<CaseSearchPage *>(navigator.currentPage());
    QVERIFY(page);
    uitest::typeText(page->searchField(), QStringLiteral("张"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    // Mediation answers with one row, so its row is 0. Packages answer with two, and row 1 is the
    // one holding case c1. Either way row + 1 is the full row count.
    const int row = kind == CaseHandleType::mediate ? 0 : 1;
    QTRY_COMPARE(page->listView()->rowCount(), row + 1);
    QTRY_VERIFY(!LoadingOverlay::current());
    QListView *rows = page->rows();
    // A package's case is a button named by its debtor and state; a
    // mediation case is the row's one button.
    const QStringList buttons = testsupport::rowButtonNames(rows, row);
    QCOMPARE(buttons.size(), 1);
    // Compares two truths, so it also fails when a mediation button starts with the packages'
    // debtor.
    QCOMPARE(buttons.first().startsWith(QStringLiteral("张三 ")), kind != CaseHandleType::mediate);
    // Tells only whether the press could be delivered; what it opened is checked separately
    // afterwards.
    const auto press = [&]() -> bool {
        if (reader) {
            // Looked up anew at each press, so no interface pointer is kept while pages change.
            QAccessibleInterface *button = testsupport::rowButtonAccessible(rows, row);
            if (!button || !button->actionInterface())
                return false;
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
        const testsupport::RowPoint at = testsupport::rowButtonPoint(rows, row, buttons.first());
        return testsupport::click(at.viewport, at.at);
    };
    QVERIFY(press());
    QTRY_COMPARE(navigator.currentPage()->objectName(), opened);
    // Two is the search page plus one case, so a press handled twice would show here.
    QCOMPARE(navigator.depth(), 2);
    // While the case is open, another press on the row beneath opens nothing.
    if (reader) {
        // Only the reader's press is repeated: it addresses the row's button and not a point on
        // the screen, so it can still reach a row that the open case covers.
        QVERIFY(press());
        QCOMPARE(navigator.depth(), 2);
    }
    // The navigator is a local of this function, so the overlay lets go of it before it is
    // destroyed.
    LoadingOverlay::setHost(nullptr);
    root.close();
}

} // namespace tst_case_search

CHENGXI_TEST(tst_case_search::TestCaseSearch);
#include "tst_case_search.moc"
