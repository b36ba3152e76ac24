/*
 * Checks the review list's filter chips and the model that loads its records and counts. The
 * toolbar tests feed counts in directly and read back chip texts, the chosen index and the
 * reported filters. The model tests run its tasks against a fake HTTP service, then compare the
 * recorded request bodies and the resulting list. A page request and a count request go out
 * separately, so tests wait for the counts on their own. The current organisation reaches the
 * model through a callback, which lets a test switch it between two loads.
 */
#include "support/test_main.h"
#include "support/window_input.h"
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/view_model/case_review_list_model.h"

#include <QAbstractButton>
#include <QTest>

#include <nlohmann/json.hpp>

// Lets QTest carry the optional filter in a data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<CaseReviewStatus>)

namespace tst_case_review_list {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kLitigationPage = QStringLiteral("/order-service/caseReviewRecord/search/findPage");
const QString kLitigationCount = QStringLiteral("/order-service/caseReviewRecord/search/findPageCount");
const QString kMediatePage = QStringLiteral("/order-service/mediate/search/findPage");
const QString kMediateCount = QStringLiteral("/order-service/mediate/search/findCondition");

// The id is the part the request tests look for, as lawyerCoId in the bodies.
Company company(const char *id)
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.companyName = QStringLiteral("机构") + c.id;
    c.businessType = QStringLiteral("2");
    return c;
}

// Passing std::nullopt makes an entry without a state, which the toolbar must skip.
CaseReviewCountInfo count(std::optional<CaseReviewStatus> status, qint64 number)
{
    CaseReviewCountInfo info;
    info.reviewStatus = status;
    info.number = number;
    return info;
}

// Gives two entries, of which just the first number varies. That number tells a test which load
// the counts came from.
Json litigationCounts(int underReview)
{
    return Json::array({ Json { { "reviewStatus", "0" }, { "number", underReview } },
        Json { { "reviewStatus", "1" }, { "number", 4 } } });
}

// One record is enough to check the mapping: stage 430 with judgment result 1 is expected to give
// the description 胜诉判决.
Json litigationPage()
{
    return Json { { "content",
        Json::array({ Json { { "id", "r1" }, { "debtorName", "张三" }, { "caseStage", "430" },
            { "judgmentResult", "1" }, { "reviewStatus", "0" } } }) } };
}

QStringList chipTexts(const CaseReviewFilterToolbar &toolbar)
{
    QStringList texts;
    for (QAbstractButton *chip : toolbar.chips())
        texts << chip->text();
    return texts;
}

} // namespace


class TestCaseReviewList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // Tests look at the last request to a path or expect no requests at all, so nothing recorded
    // earlier may remain.
    void init() { m_service.reset(); }

    void chips_data();
    void chips();
    void chipKeepsItsIndex();
    void requestsByKind_data();
    void requestsByKind();
    void repaymentSendsNothing();
    void organisationSwitchKeepsTheFilter();
    void lateCountsOfAnOlderLoadAreDropped();

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

void TestCaseReviewList::chips_data()
{
    QTest::addColumn<QList<CaseReviewCountInfo>>("counts");
    QTest::addColumn<QStringList>("texts");
    using S = CaseReviewStatus;
    // The chip for all is present even without counts, and shows zero.
    QTest::newRow("no counts yet") << QList<CaseReviewCountInfo> {} << QStringList { "全部(0)" };
    QTest::newRow("every state")
        << QList<CaseReviewCountInfo> { count(S::underReview, 1), count(S::passed, 2), count(S::rejected, 3),
               count(S::cancelled, 4) }
        << QStringList { "全部(10)", "审核中(1)", "审核通过(2)", "审核不通过(3)", "已取消(4)" };
    // The cap starts above 99: 150 becomes 99+, while 99 is still written out. The total of 249 is
    // capped in the same way.
    QTest::newRow("150 under review") << QList<CaseReviewCountInfo> { count(S::underReview, 150), count(S::passed, 99) }
                                      << QStringList { "全部(99+)", "审核中(99+)", "审核通过(99)" };
    // The total is summed from the raw numbers before capping: 60 + 50 = 110, so it reads 99+
    // though neither part does.
    QTest::newRow("60 and 50 make 99+") << QList<CaseReviewCountInfo> { count(S::underReview, 60), count(S::passed, 50) }
                                        << QStringList { "全部(99+)", "审核中(60)", "审核通过(50)" };
    // The 70 without a state gets no chip and is left out of the total, so 5 + 1 = 6.
    QTest::newRow("entry without state")
        << QList<CaseReviewCountInfo> { count(S::underReview, 5), count(std::nullopt, 70), count(S::rejected, 1) }
        << QStringList { "全部(6)", "审核中(5)", "审核不通过(1)" };
}

void TestCaseReviewList::chips()
{
    QFETCH(QList<CaseReviewCountInfo>, counts);
    QFETCH(QStringList, texts);
    // An empty callback is enough here, as nothing is tapped, and the texts can be read without
    // showing the toolbar.
    CaseReviewFilterToolbar toolbar({});
    toolbar.setCountList(counts);
    QCOMPARE(chipTexts(toolbar), texts);
}

void TestCaseReviewList::chipKeepsItsIndex()
{
    QList<std::optional<CaseReviewStatus>> taps;
    CaseReviewFilterToolbar toolbar([&taps](std::optional<CaseReviewStatus> status) { taps.append(status); });
    // The stateless entry in the middle makes chip position and chip index differ. The visible
    // chips are all, under review and rejected, at positions 0, 1 and 2. The index counts the
    // skipped entry as well, so rejected has index 1 + 2 = 3.
    const QList<CaseReviewCountInfo> counts { count(CaseReviewStatus::underReview, 5), count(std::nullopt, 1),
        count(CaseReviewStatus::rejected, 2) };
    toolbar.setCountList(counts);
    uitest::showWindow(&toolbar, QSize(600, 80));
    // Position 2 among the visible chips is rejected; the toolbar must be shown for the click to
    // land.
    QVERIFY(testsupport::click(toolbar.chips().at(2)));
    QCOMPARE(toolbar.chipIndex(), 3);
    QCOMPARE(taps, (QList<std::optional<CaseReviewStatus>> { CaseReviewStatus::rejected }));
    // New counts keep the chosen chip.
    toolbar.setCountList(counts);
    QCOMPARE(toolbar.chipIndex(), 3);
    QVERIFY(testsupport::click(toolbar.chips().at(0)));
    // The chip for all reports an empty optional, meaning no filter, and has index 0.
    QCOMPARE(taps.last(), std::nullopt);
    QCOMPARE(toolbar.chipIndex(), 0);
}

void TestCaseReviewList::requestsByKind_data()
{
    QTest::addColumn<CaseHandleType>("kind");
    QTest::addColumn<bool>("hasCompany");
    QTest::addColumn<std::optional<CaseReviewStatus>>("filter");
    QTest::addColumn<QString>("pagePath");
    QTest::addColumn<QString>("pageBody");
    QTest::addColumn<QString>("countPath");
    QTest::addColumn<QString>("countBody");
    // With no filter the page body still carries reviewStatus, as null, while the count body
    // leaves the key out. Litigation and execution share both paths and differ in disposalMode,
    // "0" against "1".
    QTest::newRow("litigation, all") << CaseHandleType::litigation << true << std::optional<CaseReviewStatus>()
                                     << kLitigationPage
                                     << R"({"pageNumber":1,"pageSize":20,"searchExample":{"lawyerCoId":"a","reviewStatus":null,"disposalMode":"0"}})"
                                     << kLitigationCount
                                     << R"({"searchExample":{"lawyerCoId":"a","disposalMode":"0"}})";
    QTest::newRow("execution, rejected")
        << CaseHandleType::execution << true << std::optional<CaseReviewStatus>(CaseReviewStatus::rejected)
        << kLitigationPage
        << R"({"pageNumber":1,"pageSize":20,"searchExample":{"lawyerCoId":"a","reviewStatus":"2","disposalMode":"1"}})"
        << kLitigationCount << R"({"searchExample":{"lawyerCoId":"a","disposalMode":"1"}})";
    // A missing organisation is sent as an empty string, not as null. The mediation count body
    // also has its keys at the top level, without a searchExample around them.
    QTest::newRow("mediation without organisation")
        << CaseHandleType::mediate << false << std::optional<CaseReviewStatus>(CaseReviewStatus::cancelled)
        << kMediatePage
        << R"({"pageNumber":1,"pageSize":20,"searchExample":{"mediateStatus":"3","lawyerCoId":"","reviewStatus":"3"}})"
        << kMediateCount << R"({"lawyerCoId":"","mediateStatus":"3"})";
}

void TestCaseReviewList::requestsByKind()
{
    QFETCH(CaseHandleType, kind);
    QFETCH(bool, hasCompany);
    QFETCH(std::optional<CaseReviewStatus>, filter);
    QFETCH(QString, pagePath);
    QFETCH(QString, pageBody);
    QFETCH(QString, countPath);
    QFETCH(QString, countBody);
    // The same page reply serves all kinds, although its record is shaped for litigation. That is
    // why the list contents are checked further down for the other kinds and not for mediation.
    m_service.replyData("POST", pagePath, litigationPage());
    m_service.replyData("POST", countPath, Json::array());
    CaseReviewListModel model(kind, [hasCompany]() -> std::optional<Company> {
        return hasCompany ? std::optional<Company>(company("a")) : std::nullopt;
    });
    runTask(model.filter(filter));
    QCOMPARE(model.filterStatus(), filter);
    // Compares the dumped text, so the order of the keys matters as well as their values.
    QCOMPARE(QString::fromStdString(m_service.lastTo(pagePath).json().dump()), pageBody);
    // The count request may still be on its way when filter() has finished. Its presence is polled
    // first, so that lastTo() has a request to find.
    QTRY_VERIFY(!m_service.requests().isEmpty()
        && std::any_of(m_service.requests().begin(), m_service.requests().end(),
            [&](const auto &r) { return r.path == countPath; }));
    QCOMPARE(QString::fromStdString(m_service.lastTo(countPath).json().dump()), countBody);
    if (kind != CaseHandleType::mediate) {
        QCOMPARE(model.list().size(), 1);
        QCOMPARE(model.list().first().statusDesc, QStringLiteral("胜诉判决"));
        QCOMPARE(model.list().first().debtorName, QStringLiteral("张三"));
    }
}

void TestCaseReviewList::repaymentSendsNothing()
{
    CaseReviewListModel model(CaseHandleType::repayment, [] { return std::optional<Company>(company("a")); });
    runTask(model.initData());
    // Waits for loads to end before looking, so that a request sent late would still be caught.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QVERIFY(model.list().isEmpty());
    // Without any request the model must still settle on the empty state and not stay loading.
    QCOMPARE(model.viewState(), ViewState::empty);
}

void TestCaseReviewList::organisationSwitchKeepsTheFilter()
{
    m_service.replyData("POST", kLitigationPage, litigationPage());
    m_service.replyData("POST", kLitigationCount, litigationCounts(3));
    Company current = company("a");
    // Captures current by reference, so assigning to it later changes what the model is told on
    // its next load. The variable is declared before the model and therefore outlives it.
    CaseReviewListModel model(CaseHandleType::litigation, [&current] { return std::optional<Company>(current); });
    runTask(model.filter(CaseReviewStatus::passed));
    current = company("b");
    static_cast<void>(runTask(model.refresh()));
    const Json body = m_service.lastTo(kLitigationPage).json();
    // The refresh must ask for the organisation again, now b, and keep the filter chosen under a,
    // where passed is sent as "1".
    QVERIFY(body["searchExample"]["lawyerCoId"] == "b");
    QVERIFY(body["searchExample"]["reviewStatus"] == "1");
    // Polled because the last count request may still be the one for a when refresh() returns.
    QTRY_VERIFY(m_service.lastTo(kLitigationCount).json()["searchExample"]["lawyerCoId"] == "b");
}

void TestCaseReviewList::lateCountsOfAnOlderLoadAreDropped()
{
    m_service.replyData("POST", kLitigationPage, litigationPage());
    // The first load's counts, 80 under review, arrive after 400 ms, which leaves time for a
    // second load to start and overtake them.
    CannedReply late;
    late.body = FakeService::envelope(litigationCounts(80));
    late.delayMs = 400;
    m_service.reply("POST", kLitigationCount, late);
    Company current = company("a");
    CaseReviewListModel model(CaseHandleType::litigation, [&current] { return std::optional<Company>(current); });
    int notified = 0;
    connect(&model, &CaseReviewListModel::countsChanged, this, [&notified] { ++notified; });
    static_cast<void>(runTask(model.refresh()));
    current = company("b");
    // Replaces the slow reply for the second load, whose counts say 2.
    m_service.replyData("POST", kLitigationCount, litigationCounts(2));
    static_cast<void>(runTask(model.refresh()));
    QTRY_COMPARE(notified, 1);
    // The late counts have come and been handled.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Checked a second time after all loads have ended: had the older counts been accepted, the
    // signal would have fired twice.
    QCOMPARE(notified, 1);
    QCOMPARE(model.countList().size(), 2);
    // A value of 80 here would mean that the late counts of organisation a had overwritten those
    // of b.
    QCOMPARE(model.countList().first().number, 2);
}

} // namespace tst_case_review_list

CHENGXI_TEST(tst_case_review_list::TestCaseReviewList);
#include "tst_case_review_list.moc"
