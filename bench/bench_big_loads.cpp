// Big answers reaching their pages through the real client: 诉讼 › 处置中
// answering a page that holds 2,000 cases, and a litigation case detail with
// 300 sub-cases opened through the routes. Each is timed as the longest
// block of the event loop from the request until the page is quiet again
// (the answer decoded, read, shown and painted), beside the empty window's
// repaint in the same run. It asserts nothing.
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "support/fake_service.h"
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
constexpr int kRounds = 7;

class MemoryVault final : public TokenVault
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> erase(QString) override { co_return true; }
};

// The longest time the event loop was held until the condition held and
// then for `quietMs` more: the gap between two ticks of a 1 ms timer.
qint64 longestBlock(const std::function<bool()> &done, int quietMs)
{
    qint64 longest = 0;
    QElapsedTimer since;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    since.start();
    ticker.start();
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return std::max(longest, since.elapsed());
}

void print(const char *what, std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: longest block median %lld ms, worst %lld ms (%zu loads)\n", what,
        static_cast<long long>(values[values.size() / 2]), static_cast<long long>(values.back()), values.size());
}

Json caseRow(int i)
{
    return Json { { "caseId", "c" + std::to_string(i) }, { "partyACoName", "溪源消费金融有限公司" },
        { "debtorName", "债务人" + std::to_string(i) }, { "debtorDomicileArea", "浙江省杭州市西湖区" },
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
    for (int i = 1; i <= 20; ++i)
        content.push_back(Json { { "id", "p" + std::to_string(i) }, { "pkgName", "资产包" + std::to_string(i) },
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
    return Json { { "caseId", "c1" }, { "caseNo", "(2026)浙0102民初1号" }, { "assetPkgId", "p1" },
        { "projectEvidenceId", "e1" }, { "creditorName", "溪源消费金融有限公司" }, { "debtorName", "张某" },
        { "caseStage", "412" }, { "isReviewing", false }, { "isComplete", false }, { "startExecution", false },
        { "contractFileId", "f1" }, { "subCases", subCases } };
}

std::vector<qint64> doingTab(testsupport::FakeService &service, QSize &size)
{
    service.replyData("POST", QStringLiteral("/order-service/assetPackage/condition/findPage"), packagesPage());
    service.replyData("POST", QStringLiteral("/order-service/assetPackage/condition"),
        Json { { "areaNames", Json::array() }, { "partyACoIdAndName", Json::array() },
            { "processNumber", Json { { "412", kCases } } }, { "caseInfoNumber", kCases } });
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    LitigationListPage page(host);
    page.resize(1200, 700);
    size = page.size();
    std::vector<qint64> blocks;
    // The first load comes as the page shows.
    blocks.push_back(longestBlock(
        [&page] {
            page.show();
            return page.model()->list().size() == 20;
        },
        300));
    for (int round = 1; round < kRounds; ++round) {
        // A pull: the answer replaces the rows.
        bool answered = false;
        const auto pull = [&page, &answered]() -> QCoro::Task<void> {
            co_await page.refresh(Reload::pull);
            answered = true;
        };
        startDetached(pull());
        blocks.push_back(longestBlock([&answered] { return answered; }, 300));
    }
    return blocks;
}

std::vector<qint64> detailWithSubCases(testsupport::FakeService &service, QSize &size)
{
    service.replyData("GET", QStringLiteral("/order-service/orderCase/findByCaseId/c1"), caseWithSubCases());
    service.replyData("GET", QStringLiteral("/order-service/caseLog/getTimeline/c1"), Json::array());
    service.replyData("GET", QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/e1"), Json::array());
    LitigationCaseInfoRootPage::setDelayStarter([](int, QObject *, std::function<void()>) { });
    Navigator navigator(
        [](const RouteSettings &settings) -> std::unique_ptr<Route> {
            if (settings.name == QLatin1String("/"))
                return std::make_unique<Route>([] { return new QWidget; }, RouteTransition::none);
            return AppRouter::generateRoute(settings);
        },
        QStringLiteral("/"));
    navigator.resize(1200, 760);
    size = navigator.size();
    navigator.show();
    benchui::repaintNow(&navigator);
    std::vector<qint64> blocks;
    for (int round = 0; round < kRounds; ++round) {
        LitigationCaseInfoRootPage *page = nullptr;
        blocks.push_back(longestBlock(
            [&] {
                if (!page) {
                    startDetached(navigator.pushNamed(QStringLiteral("litigationCaseDetail"), QStringLiteral("c1")));
                    page = qobject_cast<LitigationCaseInfoRootPage *>(navigator.currentPage());
                }
                return page && page->content();
            },
            300));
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    QApplication app(argc, argv);
    testsupport::FakeService service;
    service.setLogging(false);
    service.installAsBaseUrl();
    Navigator::setTransitionDuration(0);

    QTemporaryDir dir;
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
    QSize size;
    print("诉讼 › 处置中 answering 2,000 cases", doingTab(service, size));
    benchui::reportEmptyWindowFloor(size);
    print("case detail with 300 sub-cases", detailWithSubCases(service, size));
    benchui::reportEmptyWindowFloor(size);
    models.reset();
    StorageManager::close();
    return 0;
}
