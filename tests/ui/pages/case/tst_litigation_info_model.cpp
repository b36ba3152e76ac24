/*
 * Runs the litigation info model against a fake HTTP service and a recording toast sink, so its
 * requests, states and error toasts can all be checked. Each test first registers replies by
 * method and path, then drives the model's task to its end with runTask. The materials arrive
 * separately from that task, which is why they are awaited with the QTRY macros. The service and
 * the sink are shared by the tests and emptied before each one.
 */
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/pages/case/view_model/litigation_info_model.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_litigation_info_model {

using testsupport::FakeService;
using testsupport::runTask;

const QString kCase = QStringLiteral("/order-service/orderCase/findByCaseId/");
const QString kTimeline = QStringLiteral("/order-service/caseLog/getTimeline/");
const QString kMaterials = QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/");
const QString kStart = QStringLiteral("/order-service/assetExecution/startExecution/");

// Only the case number varies. The ids matter to later requests: projectEvidenceId "e1" becomes
// the end of the materials path, while assetPkgId and caseId go into its query.
Json caseJson(const char *caseNo)
{
    return Json { { "caseId", "c1" }, { "caseNo", caseNo }, { "assetPkgId", "p1" }, { "projectEvidenceId", "e1" },
        { "caseStage", "412" } };
}

// The wire value of need defaults to "1", yet a loaded entry is expected to come out unchosen
// whatever is sent here.
Json entry(const char *id, const char *need = "1")
{
    return Json { { "id", id }, { "name", id }, { "need", need } };
}

// Catalogue nodes: an empty one in the middle is passed over.
Json catalogue(const Json &first, const Json &second)
{
    return Json::array({ Json { { "name", "起诉材料" }, { "evidenceDetails", first } },
        Json { { "name", "空目录" }, { "evidenceDetails", Json::array() } },
        Json { { "name", "证据" }, { "evidenceDetails", second } } });
}

// Writes each material as its id, with a star when need is set, so one comparison covers order,
// content and choice. A chosen "a" followed by an unchosen "b" reads "a*", "b".
QStringList ids(const QList<CaseDocTemplateDetail> &materials)
{
    QStringList out;
    for (const CaseDocTemplateDetail &one : materials)
        out << one.id.value_or(QString()) + (one.need ? QStringLiteral("*") : QString());
    return out;
}

class TestLitigationInfoModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any model exists, so that no request can go out to another base URL.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // Runs before every test and every data row. Tests that expect no requests at all depend on
    // the earlier ones being dropped here.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
    }

    void loadsCaseTimelineThenMaterials();
    void failedTimelineReadsAsEmpty();
    void failedMaterialsKeepTheList();
    void failedSilentReloadIsTheErrorState();
    void emptyCaseIdEndsThePathInSlash();
    void startExecution_data();
    void startExecution();
    void startExecutionWithoutCaseSendsNothing();
    void templateReloadNeedsACase();

private:
    // Registers the case and its timeline for "c1" only. A test that looks at the materials has to
    // register that reply itself, before calling initData.
    void serveCase(const Json &timeline)
    {
        m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson("(2026)001"));
        m_service.replyData("GET", kTimeline + QStringLiteral("c1"), timeline);
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

void TestLitigationInfoModel::loadsCaseTimelineThenMaterials()
{
    serveCase(Json::array({ Json { { "operateCode", "412" } }, Json { { "operateCode", "420" } } }));
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"),
        catalogue(Json::array({ entry("a"), entry("b", "0") }), Json::array({ entry("c") })));
    LitigationInfoModel model;
    // Attached before the load starts, as the change to busy would otherwise go uncounted.
    QSignalSpy changed(&model, &BaseModel::changed);
    runTask(model.initData(QStringLiteral("c1")));
    QCOMPARE(model.viewState(), ViewState::idle);
    QCOMPARE(model.caseInfo()->caseNo.value_or(QString()), QStringLiteral("(2026)001"));
    QCOMPARE(model.timeline().size(), 2);
    // The materials follow the load, every entry unchosen, and notify.
    QTRY_COMPARE(ids(model.materials()), (QStringList { "a", "b", "c" }));
    // The comparison is on the raw query, so the order of the two parameters counts as well as
    // their values.
    const auto request = m_service.lastTo(kMaterials + QStringLiteral("e1"));
    QCOMPARE(request.rawQuery, QByteArray("assetPkgId=p1&caseId=c1"));
    QTRY_VERIFY(changed.count() >= 3); // busy, idle, materials
}

void TestLitigationInfoModel::failedTimelineReadsAsEmpty()
{
    // The case reply succeeds and only the timeline carries code 500: the load must still end
    // idle, with an empty timeline and no toast.
    m_service.replyData("GET", kCase + QStringLiteral("c1"), caseJson("n1"));
    m_service.replyEnvelope("GET", kTimeline + QStringLiteral("c1"), 500, QStringLiteral("日志失败"), nullptr);
    LitigationInfoModel model;
    runTask(model.initData(QStringLiteral("c1")));
    QCOMPARE(model.viewState(), ViewState::idle);
    QVERIFY(model.caseInfo());
    QVERIFY(model.timeline().isEmpty());
    QVERIFY(m_sink.errors.isEmpty());
}

void TestLitigationInfoModel::failedMaterialsKeepTheList()
{
    serveCase(Json::array({ Json { { "operateCode", "412" } } }));
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), catalogue(Json::array({ entry("a") }), Json::array()));
    LitigationInfoModel model;
    // The addresses are taken before the first load, so the checks at the end cover both loads.
    const QList<CaseDocTemplateDetail> *materials = &model.materials();
    const QList<CaseLitigationDealTimeLine> *timeline = &model.timeline();
    runTask(model.initData(QStringLiteral("c1")));
    QTRY_COMPARE(ids(model.materials()), QStringList { "a" });
    // Marks the kept entry. A refilled list would read "a" again, so "a*" after the reload proves
    // that the failure left the list alone.
    model.materials().first().need = true;

    // Reload: a new timeline, the materials fail.
    m_service.replyData("GET", kTimeline + QStringLiteral("c1"),
        Json::array({ Json { { "operateCode", "412" } }, Json { { "operateCode", "420" } } }));
    m_service.replyEnvelope("GET", kMaterials + QStringLiteral("e1"), 500, QStringLiteral("目录失败"), nullptr);
    // A reload sends three requests: case, timeline and materials. Waiting for all three, and then
    // for the loads to end, keeps the checks below from passing before the failed reply has been
    // handled.
    const qsizetype before = m_service.requests().size();
    runTask(model.initData(QStringLiteral("c1"), false));
    QTRY_VERIFY(m_service.requests().size() == before + 3);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(ids(model.materials()), QStringList { "a*" });
    QCOMPARE(model.timeline().size(), 2);
    QVERIFY(m_sink.errors.isEmpty());
    // The pages hold on to these very lists.
    QCOMPARE(&model.materials(), materials);
    QCOMPARE(&model.timeline(), timeline);
}

void TestLitigationInfoModel::failedSilentReloadIsTheErrorState()
{
    serveCase(Json::array({ Json { { "operateCode", "412" } } }));
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), catalogue(Json::array({ entry("a") }), Json::array()));
    LitigationInfoModel model;
    runTask(model.initData(QStringLiteral("c1")));
    QTRY_COMPARE(model.materials().size(), 1);
    m_service.replyEnvelope("GET", kCase + QStringLiteral("c1"), 500, QStringLiteral("案件不存在"), nullptr);
    QList<ViewState> states;
    // Notes the state at each notification. A busy step on the way would give two entries, busy
    // and error, and fail the comparison with the single error.
    connect(&model, &BaseModel::changed, this, [&] { states << model.viewState(); });
    runTask(model.initData(QStringLiteral("c1"), false));
    // Never busy on the way; the error is toasted and kept.
    QCOMPARE(states, QList<ViewState> { ViewState::error });
    QCOMPARE(m_sink.errors, QStringList { QStringLiteral("案件不存在") });
    QCOMPARE(model.viewStateError()->message.value_or(QString()), QStringLiteral("案件不存在"));
    // What the earlier load brought stays.
    QCOMPARE(model.timeline().size(), 1);
    QVERIFY(model.caseInfo());
}

void TestLitigationInfoModel::emptyCaseIdEndsThePathInSlash()
{
    // With an empty id the path is the bare prefix, so the reply is registered under exactly that.
    m_service.replyEnvelope("GET", kCase, 500, QStringLiteral("参数错误"), nullptr);
    LitigationInfoModel model;
    runTask(model.initData(QString()));
    QCOMPARE(model.viewState(), ViewState::error);
    QCOMPARE(m_service.lastTo(kCase).path, kCase);
    // The timeline is requested too, even though the case request fails.
    QCOMPARE(m_service.lastTo(kTimeline).path, kTimeline);
}

void TestLitigationInfoModel::startExecution_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("toasts");
    // Both rows get the same message from the service. The empty toast list of the accepted row
    // shows that the text is not toasted on success.
    QTest::newRow("accepted") << 200 << true << QStringList();
    QTest::newRow("refused") << 500 << false << QStringList { QStringLiteral("不可执行") };
}

void TestLitigationInfoModel::startExecution()
{
    QFETCH(int, code);
    QFETCH(bool, accepted);
    QFETCH(QStringList, toasts);
    serveCase(Json::array());
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), Json::array());
    m_service.replyEnvelope("PUT", kStart + QStringLiteral("c1"), code, QStringLiteral("不可执行"), nullptr);
    LitigationInfoModel model;
    runTask(model.initData(QStringLiteral("c1")));
    QCOMPARE(runTask(model.startExecution()), accepted);
    QCOMPARE(m_service.lastTo(kStart + QStringLiteral("c1")).method, QByteArray("PUT"));
    QCOMPARE(m_sink.errors, toasts);
    // A refused start is reported by toast and by the false result alone; it does not put the
    // model into the error state.
    QCOMPARE(model.viewState(), ViewState::idle);
}

void TestLitigationInfoModel::startExecutionWithoutCaseSendsNothing()
{
    LitigationInfoModel model;
    // Without a loaded case the task still completes, with false as its result.
    QVERIFY(!runTask(model.startExecution()));
    QVERIFY(m_service.requests().isEmpty());
}

void TestLitigationInfoModel::templateReloadNeedsACase()
{
    LitigationInfoModel model;
    model.getCaseTemplateInfo();
    // Waits for loads to finish first, since a request sent late would escape the check for an
    // empty list.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());

    serveCase(Json::array());
    m_service.replyData("GET", kMaterials + QStringLiteral("e1"), catalogue(Json::array({ entry("a") }), Json::array()));
    runTask(model.initData(QStringLiteral("c1")));
    QTRY_COMPARE(model.materials().size(), 1);
    m_service.replyData(
        "GET", kMaterials + QStringLiteral("e1"), catalogue(Json::array({ entry("b"), entry("a") }), Json::array()));
    // Chosen before a reload that succeeds. The list is replaced as a whole, so "a" comes back
    // without its star, unlike after a failed reload.
    model.materials().first().need = true;
    model.getCaseTemplateInfo();
    QTRY_COMPARE(ids(model.materials()), (QStringList { "b", "a" }));
}

} // namespace tst_litigation_info_model

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// it.
CHENGXI_TEST(tst_litigation_info_model::TestLitigationInfoModel);
#include "tst_litigation_info_model.moc"
