/*
 * Checks how the litigation and mediation detail models settle when loads overlap, fail or reload
 * silently. Twin hides which of the two models is in use, so one table of cases runs against both.
 * For each row the replies of cases 1 and 2 are set first, then the loads are started in the order
 * the row asks for. Once all have ended, the case shown, the view state, the timeline, the error
 * toasts and the exceptions that reached the caller are compared.
 */
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/pages/case/view_model/litigation_info_model.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_case_detail_load {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

// One of the two case detail models, loading case `id` ("n" + id is its number).
class Twin
{
public:
    // The flag picks the model, the paths and the reply shape for the lifetime of the object.
    explicit Twin(bool litigation)
        : m_litigation(litigation)
    {
    }
    // Litigation is looked up by case id (c1), mediation by its own id (md1).
    QString detailPath(int id) const
    {
        return m_litigation ? QStringLiteral("/order-service/orderCase/findByCaseId/c%1").arg(id)
                            : QStringLiteral("/order-service/mediate/findById/md%1").arg(id);
    }
    // Both timelines are asked for by case id, also in mediation. The two paths differ in the
    // spelling of their last part, getTimeline and getTimeLine.
    QString timelinePath(int id) const
    {
        return m_litigation ? QStringLiteral("/order-service/caseLog/getTimeline/c%1").arg(id)
                            : QStringLiteral("/order-service/mediate/getTimeLine/c%1").arg(id);
    }
    // A successful reply for case `id`. Case 2 gets the number n2, which is how the test tells
    // whose answer is on show.
    QByteArray detail(int id) const
    {
        const std::string no = "n" + std::to_string(id);
        const std::string caseId = "c" + std::to_string(id);
        return FakeService::envelope(m_litigation
                ? Json { { "caseId", caseId }, { "caseNo", no }, { "assetPkgId", "p1" } }
                : Json { { "mediateId", "md" + std::to_string(id) }, { "caseId", caseId }, { "caseNo", no } });
    }
    // Counts the loads whose failure reached their caller.
    QCoro::Task<void> load(int id, bool isFirst)
    {
        // An exception from initData() comes out at the co_await. It is caught and counted here,
        // as otherwise it would be thrown again in the test when the task is awaited.
        try {
            if (m_litigation)
                co_await m_litigationModel.initData(QStringLiteral("c%1").arg(id), isFirst);
            else
                co_await m_mediateModel.initData(
                    QStringLiteral("c%1").arg(id), QStringLiteral("md%1").arg(id), isFirst);
        } catch (...) {
            ++m_thrown;
        }
    }
    int thrown() const { return m_thrown; }
    // The cast gives both branches the type BaseModel&; the two model classes are unrelated to
    // each other as far as the conditional operator goes.
    BaseModel &model() { return m_litigation ? static_cast<BaseModel &>(m_litigationModel) : m_mediateModel; }
    // Empty both when no case was loaded and when the loaded one has no number.
    QString shownCaseNo() const
    {
        if (m_litigation)
            return m_litigationModel.caseInfo() ? m_litigationModel.caseInfo()->caseNo.value_or(QString()) : QString();
        return m_mediateModel.detail() ? m_mediateModel.detail()->caseNo.value_or(QString()) : QString();
    }
    qsizetype timelineSize()
    {
        return m_litigation ? m_litigationModel.timeline().size() : m_mediateModel.timeLines().size();
    }

private:
    bool m_litigation;
    int m_thrown = 0;
    // Both models are built in each Twin, but only the one chosen by the flag is loaded or read.
    LitigationInfoModel m_litigationModel;
    MediateInfoModel m_mediateModel;
};

class TestCaseDetailLoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // Set once for the class; init() just empties what the sink recorded.
        setToastSink(&m_sink);
    }
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
    }
    void load_data();
    void load();

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

void TestCaseDetailLoad::load_data()
{
    // Case 1 loads first, answering late when `lateFirst`; case 2 (when
    // `second`) starts while it runs and answers at once. `shown0` first
    // loads case 2 to the end, so the loads above are silent reloads.
    QTest::addColumn<bool>("litigation");
    QTest::addColumn<bool>("shown0");
    QTest::addColumn<bool>("lateFirst");
    QTest::addColumn<bool>("firstFails");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("timelineFails");
    QTest::addColumn<QString>("caseNo");
    QTest::addColumn<ViewState>("state");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<int>("thrown");
    // Each row is added twice, under a prefix that names the model, so a failure shows which of
    // the two broke.
    for (const bool litigation : { true, false }) {
        const QByteArray twin = litigation ? "litigation: " : "mediation: ";
        const QStringList none;
        const QStringList refused { QStringLiteral("案件不存在") };
        // Case 1 answers 300 ms late, after case 2 is already shown. Its late success must not
        // replace n2.
        QTest::newRow(twin + "newest answer applies") << litigation << false << true << false << true << false
                                                      << QStringLiteral("n2") << ViewState::idle << none << 0;
        // The same order with a late failure: an outdated load may neither set the error state nor
        // toast nor throw.
        QTest::newRow(twin + "earlier load fails late") << litigation << false << true << true << true << false
                                                        << QStringLiteral("n2") << ViewState::idle << none << 0;
        // With nothing shown before, a failure leaves no case, sets the error state and toasts the
        // message; the caller sees no exception.
        QTest::newRow(twin + "failure mapped and toasted")
            << litigation << false << false << true << false << false << QString() << ViewState::error << refused << 0;
        // The timeline is secondary: when it fails, the case is shown with an empty timeline,
        // without a toast or an error state.
        QTest::newRow(twin + "failed timeline reads as none") << litigation << false << false << false << false << true
                                                              << QStringLiteral("n1") << ViewState::idle << none << 0;
        // A failed silent reload keeps the case; litigation shows the failure,
        // mediation hands it to its caller.
        QTest::newRow(twin + "silent reload fails")
            << litigation << true << false << true << false << false << QStringLiteral("n2")
            << (litigation ? ViewState::error : ViewState::idle) << (litigation ? refused : none)
            << (litigation ? 0 : 1);
    }
}

void TestCaseDetailLoad::load()
{
    QFETCH(bool, litigation);
    QFETCH(bool, shown0);
    QFETCH(bool, lateFirst);
    QFETCH(bool, firstFails);
    QFETCH(bool, second);
    QFETCH(bool, timelineFails);
    QFETCH(QString, caseNo);
    QFETCH(ViewState, state);
    QFETCH(QStringList, toasts);
    QFETCH(int, thrown);
    Twin twin(litigation);
    // Replies for both cases are in place before any load starts, since a load sends its request
    // as soon as it is called.
    for (const int id : { 1, 2 }) {
        CannedReply detail;
        // Only case 1 can fail; case 2 answers with its detail in every row.
        detail.body = id == 1 && firstFails ? FakeService::envelope(nullptr, 500, QStringLiteral("案件不存在"))
                                            : twin.detail(id);
        // 300 ms leaves room for case 2 to load to its end while case 1 is still waiting.
        detail.delayMs = id == 1 && lateFirst ? 300 : 0;
        m_service.reply("GET", twin.detailPath(id), detail);
        if (timelineFails)
            m_service.replyEnvelope("GET", twin.timelinePath(id), 500, QStringLiteral("日志失败"), nullptr);
        else
            m_service.replyData("GET", twin.timelinePath(id), Json::array({ Json { { "operateCode", "412" } } }));
    }
    // Puts case 2 on show first. The loads after it then pass isFirst as false, which makes them
    // silent.
    if (shown0)
        runTask(twin.load(2, true));
    // A QCoro task starts running when it is created, so case 1 is already on its way here
    // although it is awaited further down.
    QCoro::Task<void> first = twin.load(1, !shown0);
    // Runs the newer load to its end before the older one is awaited; this gives the overlap.
    if (second)
        runTask(twin.load(2, !shown0));
    runTask(std::move(first));
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(twin.shownCaseNo(), caseNo);
    QCOMPARE(twin.model().viewState(), state);
    // One entry is expected when a case is shown and its timeline loaded. In the silent reload row
    // this is the entry of case 2, kept along with the case.
    QCOMPARE(twin.timelineSize(), caseNo.isEmpty() || timelineFails ? 0 : 1);
    QCOMPARE(m_sink.errors, toasts);
    QCOMPARE(twin.thrown(), thrown);
}

} // namespace tst_case_detail_load

CHENGXI_TEST(tst_case_detail_load::TestCaseDetailLoad);
#include "tst_case_detail_load.moc"
