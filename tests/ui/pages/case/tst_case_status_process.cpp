/*
 * Opens CaseStatusProcessPage against a fake HTTP service and checks the step rows it builds from
 * the answer. Each test registers a reply first, then calls open, which puts the page in a fresh
 * window, and then polls with the QTRY macros because the rows arrive asynchronously. The service
 * is shared by all tests and reset before each; the window is dropped after each and takes the
 * page with it.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "ui/pages/case/litigation/case_status_process_page.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/my_step.h"

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_case_status_process {

using testsupport::FakeService;

namespace {

const QString kSteps = QStringLiteral("/order-service/caseLog/getTimelinePass/");

// The litigationEntity key is left out when no litigation is given, rather than sent as null, so
// rows with and without it can be mixed in one answer.
Json step(const char *code, const Json &date, const Json &litigation = Json())
{
    Json one { { "operateCode", code }, { "caseReviewStatus", "1" }, { "caseReviewDate", date } };
    if (!litigation.is_null())
        one["litigationEntity"] = litigation;
    return one;
}

} // namespace

class TestCaseStatusProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }
    void init() { m_service.reset(); }
    void cleanup() { m_window.reset(); }

    void linesByPosition_data();
    void linesByPosition();
    void labelsAndDates();
    void failureShowsTheErrorView();

private:
    CaseStatusProcessPage *open(const QString &caseId)
    {
        // Replacing the window deletes any earlier one with its page. The window owns the new
        // page, so the returned pointer is good only until cleanup.
        m_window = std::make_unique<QWidget>();
        auto *page = new CaseStatusProcessPage(caseId, m_window.get());
        page->resize(500, 600);
        uitest::showWindow(m_window.get(), QSize(500, 600));
        return page;
    }

    FakeService m_service;
    std::unique_ptr<QWidget> m_window;
};

void TestCaseStatusProcess::linesByPosition_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lines"); // per row: before/after shown as 1/0
    QTest::newRow("one") << 1 << "00";
    // With three rows, the first has a line only after it (01), the middle one on both sides (11),
    // the last only before it (10). A single row has neither.
    QTest::newRow("three") << 3 << "01 11 10";
    QTest::newRow("none") << 0 << "";
}

void TestCaseStatusProcess::linesByPosition()
{
    QFETCH(int, count);
    QFETCH(QString, lines);
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(step("412", "2026-12-06"));
    m_service.replyData("GET", kSteps + QStringLiteral("c1"), list);
    CaseStatusProcessPage *page = open(QStringLiteral("c1"));
    // Waiting for the container, not for rows, lets the zero case tell a loaded empty list from a
    // page still loading.
    QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("steps")));
    QStringList shown;
    for (MyStep *row : page->findChildren<MyStep *>()) {
        QCOMPARE(row->height(), CaseStatusProcessPage::kRowHeight);
        shown << QString::number(row->lineBefore()->property("shown").toBool())
                + QString::number(row->lineAfter()->property("shown").toBool());
    }
    QCOMPARE(shown.join(u' '), lines);
    // No empty view for an empty answer.
    QVERIFY(!page->findChild<ViewStateEmptyWidget *>());
}

void TestCaseStatusProcess::labelsAndDates()
{
    // Two steps share code 430: the one with judgmentResult "1" reads 胜诉判决, the one without reads
    // 判决. The null date gives an empty label, hence the leading slash in the third text.
    m_service.replyData("GET", kSteps + QStringLiteral("c1"),
        Json::array({ step("430", "2026-12-08", Json { { "judgmentResult", "1" } }), step("430", "2026-12-09"),
            step("420", nullptr) }));
    CaseStatusProcessPage *page = open(QStringLiteral("c1"));
    QTRY_COMPARE(page->findChildren<MyStep *>().size(), 3);
    QStringList texts;
    for (MyStep *row : page->findChildren<MyStep *>()) {
        QStringList parts;
        for (QLabel *label : row->findChildren<QLabel *>())
            parts << label->text();
        texts << parts.join(u'/');
    }
    QCOMPARE(texts, (QStringList { QStringLiteral("2026-12-08/胜诉判决"), QStringLiteral("2026-12-09/判决"),
                        QStringLiteral("/开庭通知") }));
}

void TestCaseStatusProcess::failureShowsTheErrorView()
{
    // The reply sits on the bare prefix because the empty id adds nothing to it.
    m_service.replyEnvelope("GET", kSteps, 500, QStringLiteral("查询失败"), nullptr);
    // An empty case id goes out as a path ending in "/".
    CaseStatusProcessPage *page = open(QString());
    QTRY_VERIFY(page->findChild<ViewStateErrorWidget *>());
    QCOMPARE(m_service.last().path, kSteps);
}

} // namespace tst_case_status_process

CHENGXI_TEST(tst_case_status_process::TestCaseStatusProcess);
#include "tst_case_status_process.moc"
