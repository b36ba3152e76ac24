// Big answers reaching their pages through the real client: 诉讼 › 处置中
// answering a page that holds 2,000 cases, and a litigation case detail with
// 300 sub-cases opened through the routes. Each is timed as the longest
// block of the event loop from the request until the page is quiet again
// (the answer decoded, read, shown and painted; the fake service answers on
// a thread of its own; 处置中's first opening timed
// apart, beside an empty window's first show), beside the empty window's
// repaint in the same run. It asserts nothing.
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "service_thread.h"
#include "support/run_task.h"
#include "ui/app_router.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/router/navigator.h"
#include "ui_block_timer.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCases = 2000;
constexpr int kSubCases = 300;
// An odd count, so the middle element after sorting, index 3 of 7, is a true median.
constexpr int kRounds = 7;

// A vault that keeps nothing: write and erase report success without storing, and read finds no
// value whatever was written before. Storage can be opened on it without any platform key store.
class MemoryVault final : public TokenVault
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> erase(QString) override { co_return true; }
};

// One measurement in milliseconds, as the meter's two readings. print() sorts the two separately,
// so the median of one and the median of the other may come from different loads.
struct Block
{
    qint64 wall = 0;
    qint64 own = 0;
};

// The longest block of the event loop until the condition held and then for
// `quietMs` more.
Block longestBlock(const std::function<bool()> &done, int quietMs, int limitMs = 20000)
{
    // A new meter for each call, so a long block in an earlier measurement cannot carry over into
    // this one.
    benchui::BlockMeter meter;
    meter.start();
    meter.runUntil(done, quietMs, limitMs);
    meter.stop();
    return { meter.wallMs(), meter.ownMs() };
}

// Takes the blocks by value and needs at least one, because the median index and back() have no
// meaning for an empty list. For 7 loads the median is element 3 and the worst is element 6.
void print(const char *what, std::vector<Block> blocks)
{
    std::vector<qint64> own;
    std::vector<qint64> wall;
    for (const Block &one : blocks) {
        own.push_back(one.own);
        wall.push_back(one.wall);
        // With BENCH_STEPS set, each load is shown as own/wall in the order it ran, which the
        // sorting below would lose.
        if (qEnvironmentVariableIsSet("BENCH_STEPS"))
            std::printf("%lld/%lld ", static_cast<long long>(one.own), static_cast<long long>(one.wall));
    }
    if (qEnvironmentVariableIsSet("BENCH_STEPS"))
        std::printf("\n");
    std::sort(own.begin(), own.end());
    std::sort(wall.begin(), wall.end());
    std::printf("%s: longest block of own work median %lld ms, worst %lld ms; as wall time median %lld ms, worst %lld "
                "ms (%zu loads)\n",
        what, static_cast<long long>(own[own.size() / 2]), static_cast<long long>(own.back()),
        static_cast<long long>(wall[wall.size() / 2]), static_cast<long long>(wall.back()), own.size());
}

// A row shared by both scenarios, varied by its index: every fifth is under review and every third
// is a repayment. Row 15 is both, with a sueAmount of 1015; row 16 is neither.
Json caseRow(int i)
{
    return Json { { "caseId", std::string("c") + std::to_string(i) }, { "partyACoName", "溪源消费金融有限公司" },
        { "debtorName", std::string("债务人") + std::to_string(i) }, { "debtorDomicileArea", "浙江省杭州市西湖区" },
        { "litigationStatus", "412" }, { "reviewStatus", i % 5 == 0 }, { "sueAmount", 1000 + i },
        { "isRepayment", i % 3 == 0 } };
}

// A page of 20 packages; the first holds every case.
Json packagesPage()
{
    Json cases = Json::array();
    for (int i = 0; i < kCases; ++i)
        cases.push_back(caseRow(i));
    Json content = Json::array();
    // Only p1 carries cases; the other 19 packages have a size of 0 and an empty list. The page's
    // model is ready when it holds these 20 packages, not when it has counted 2,000 cases.
    for (int i = 1; i <= 20; ++i)
        content.push_back(Json { { "id", std::string("p") + std::to_string(i) }, { "pkgName", std::string("资产包") + std::to_string(i) },
            { "pkgSize", i == 1 ? kCases : 0 }, { "pkgMaxSize", kCases }, { "creditorName", "溪源消费金融有限公司" },
            { "averageDisposalAmount", 1000 }, { "contractFileId", "f-own" },
            { "caseInfoList", i == 1 ? cases : Json::array() } });
    return Json { { "content", content } };
}

Json caseWithSubCases()
{
    Json subCases = Json::array();
    for (int i = 0; i < kSubCases; ++i)
        subCases.push_back(caseRow(i));
    // The ids here have to agree with the paths registered in detailWithSubCases(): "c1" ends the
    // case and timeline requests, and "e1" ends the evidence request.
    return Json { { "caseId", "c1" }, { "caseNo", "(2026)浙0102民初1号" }, { "assetPkgId", "p1" },
        { "projectEvidenceId", "e1" }, { "creditorName", "溪源消费金融有限公司" }, { "debtorName", "张某" },
        { "caseStage", "412" }, { "isReviewing", false }, { "isComplete", false }, { "startExecution", false },
        { "contractFileId", "f1" }, { "subCases", subCases } };
}

// Returns only the blocks of the repeated pulls. The opening and the first answer happen once, so
// they are printed here instead of being mixed into the median. The page's size goes back through
// the reference for the empty-window comparison.
std::vector<Block> doingTab(benchui::ServiceThread &service, QSize &size)
{
    // The first answer comes once the page has opened; the later ones at once.
    const QByteArray answer = testsupport::FakeService::envelope(packagesPage());
    testsupport::CannedReply first;
    first.body = answer;
    // Longer than the 300 ms for which the opening is watched below. That keeps the answer out of
    // the opening's figure and in the next one, provided the opening itself is done within the
    // difference.
    first.delayMs = 600;
    service.run([&service, &first] {
        service.service().reply("POST", QStringLiteral("/order-service/assetPackage/condition/findPage"), first);
        service.service().replyData("POST", QStringLiteral("/order-service/assetPackage/condition"),
            Json { { "areaNames", Json::array() }, { "partyACoIdAndName", Json::array() },
                { "processNumber", Json { { "412", kCases } } }, { "caseInfoNumber", kCases } });
    });
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    LitigationListPage page(host);
    page.resize(1200, 700);
    size = page.size();
    // The platform's part of a window's first show, the process's first
    // window taking its first-time costs; then the page's opening, its first
    // layout and paint, timed apart from the answer.
    benchui::reportEmptyWindowFirstShow(page.size());
    page.show();
    // The condition holds from the start, so this just watches the loop until it has been quiet
    // for 300 ms after show().
    const Block opening = longestBlock([] { return true; }, 300);
    // 20 is the number of packages in the answer, so the wait ends once the model has taken the
    // whole page.
    const Block firstAnswer = longestBlock([&page] { return page.model()->list().size() == 20; }, 300);
    std::printf("诉讼 › 处置中 opened: longest block of own work %lld ms, as wall time %lld ms; its first answer of "
                "2,000 cases: %lld ms, %lld ms\n",
        static_cast<long long>(opening.own), static_cast<long long>(opening.wall),
        static_cast<long long>(firstAnswer.own), static_cast<long long>(firstAnswer.wall));
    // Replaces the delayed reply with the same body and no 600 ms wait, before the first pull asks
    // for it.
    service.run([&service, &answer] {
        testsupport::CannedReply again;
        again.body = answer;
        service.service().reply("POST", QStringLiteral("/order-service/assetPackage/condition/findPage"), again);
    });
    std::vector<Block> blocks;
    for (int round = 0; round < kRounds; ++round) {
        // A pull: the answer replaces the rows.
        bool answered = false;
        // A coroutine lambda reads its captures from the closure, not from its own frame, so both
        // pull and answered must stay alive until the coroutine has finished. Calling an unnamed
        // temporary lambda here would leave the references dangling after the first suspension.
        const auto pull = [&page, &answered]() -> QCoro::Task<void> {
            co_await page.refresh(Reload::pull);
            answered = true;
        };
        startDetached(pull());
        // answered turns true when refresh() has completed; the 300 ms of quiet that follow take
        // in the layout and painting the new rows cause.
        blocks.push_back(longestBlock([&answered] { return answered; }, 300));
    }
    return blocks;
}

// Opens and closes the same detail page kRounds times on one navigator. Unlike the pulls in
// doingTab(), each round builds a new page, so its construction is part of what is measured.
std::vector<Block> detailWithSubCases(benchui::ServiceThread &service, QSize &size)
{
    service.run([&service] {
        service.service().replyData(
            "GET", QStringLiteral("/order-service/orderCase/findByCaseId/c1"), caseWithSubCases());
        service.service().replyData("GET", QStringLiteral("/order-service/caseLog/getTimeline/c1"), Json::array());
        service.service().replyData(
            "GET", QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/e1"), Json::array());
    });
    // Replaces the page's delay starter with one that drops its callback, so work the page hands
    // to it never runs and cannot disturb a measurement. The setter is static, so this stays in
    // force after the function returns.
    LitigationCaseInfoRootPage::setDelayStarter([](int, QObject *, std::function<void()>) { });
    Navigator navigator(
        [](const RouteSettings &settings) -> std::unique_ptr<Route> {
            // The root route is a bare widget without a transition, so a pop returns to an empty
            // page and little but the detail is measured. Other names go through the application's
            // own routes.
            if (settings.name == QLatin1String("/"))
                return std::make_unique<Route>([] { return new QWidget; }, RouteTransition::none);
            return AppRouter::generateRoute(settings);
        },
        QStringLiteral("/"));
    navigator.resize(1200, 760);
    size = navigator.size();
    navigator.show();
    benchui::repaintNow(&navigator);
    // The window's own first show (its expose comes back from the display
    // server later) is no part of the first detail's opening.
    longestBlock([] { return true; }, 300);
    std::vector<Block> blocks;
    for (int round = 0; round < kRounds; ++round) {
        LitigationCaseInfoRootPage *page = nullptr;
        blocks.push_back(longestBlock(
            [&] {
                // The push happens inside the condition, on its first evaluation, so that creating
                // the page runs while the meter is already going. Once page is set, later
                // evaluations only ask whether its content is there.
                if (!page) {
                    startDetached(navigator.pushNamed(QStringLiteral("litigationCaseDetail"), QStringLiteral("c1")));
                    page = qobject_cast<LitigationCaseInfoRootPage *>(navigator.currentPage());
                }
                return page && page->content();
            },
            300));
        // The page is closed and the loop run for 200 ms with no meter going, so work left over
        // from the closing does not count towards the next round.
        navigator.pop();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return blocks;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads the platform when QApplication is constructed, so the default must be set before
    // that. A value already in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    QApplication app(argc, argv);
    benchui::ServiceThread service;
    Navigator::setTransitionDuration(0);

    QTemporaryDir dir;
    // The store lives in a temporary directory, removed when dir goes out of scope. It must open
    // before anything is put into it, so a failure ends the run with status 1 and no figures.
    if (!testsupport::runTask(
            StorageManager::init(dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<MemoryVault>()))) {
        std::printf("error the store did not open\n");
        return 1;
    }
    const Json user { { "id", "u1" }, { "accessToken", "t1" }, { "employeeName", "林澄" }, { "mobile", "13800000000" } };
    testsupport::runTask(StorageManager::putObject(user));
    auto models = std::make_unique<AppModels>();
    Company firm;
    firm.id = QStringLiteral("501");
    firm.companyName = QStringLiteral("澄溪演示律师事务所");
    firm.businessType = QStringLiteral("2");
    CompanySelectModel::instance()->setSelectedCompanies({ firm });

    std::printf("big answers reaching their pages, %d cores\n", QThread::idealThreadCount());
    // The condition never holds, so this runs for the full 2 seconds. It shows how long a block
    // the machine and the meter report with no load at all, as a baseline for the figures that
    // follow.
    const Block idle = longestBlock([] { return false; }, 0, 2000);
    std::printf("the event loop with nothing to do: longest block of own work %lld ms, as wall time %lld ms\n",
        static_cast<long long>(idle.own), static_cast<long long>(idle.wall));
    QSize size;
    // doingTab() fills size, which the next call reads; detailWithSubCases() then overwrites it.
    // The two pages differ, 1200 by 700 against 1200 by 760, so the empty window is measured again
    // for each.
    print("诉讼 › 处置中 answering 2,000 cases again (a pull)", doingTab(service, size));
    benchui::reportEmptyWindowFloor(size);
    print("case detail with 300 sub-cases", detailWithSubCases(service, size));
    benchui::reportEmptyWindowFloor(size);
    // The models are released while the store is still open; the order of these two lines matters
    // if a model touches storage as it goes.
    models.reset();
    StorageManager::close();
    return 0;
}
