// Opens and closes each kind of page that holds a model 1,000 times against
// the fake service: the todo calendar, a litigation case detail (routes of a
// navigator), the bank cards and the case index editor (right-hand panels)
// and the news list. Each cycle waits for the page's load to end and for the
// page to be deleted. Reports the heap growth per cycle after the first 50
// (mallinfo2, one arena so that worker threads count too); goal 0 bytes, at
// most 1 kB. It asserts nothing.
#include "view_model/app_models.h"
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/fake_service.h"
#include "support/full_case_detail.h"
#include "support/run_task.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/pages/home/news/information_list.h"
#include "ui/pages/home/view_model/information_model.h"
#include "ui/pages/home/news/news_list_page.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/app_router.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/right_window.h"
#include "util/start_detached.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// No keychain in the benchmark: the token stays in memory.
class CyclesVault final : public TokenVault
{
public:
    // Nothing is kept here: a read finds no token, while write and erase report success all the
    // same.
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> erase(QString) override { co_return true; }
};

// Tests the condition before the first pass, so one that already holds returns true without
// handling an event. Gives up with false after 10 seconds, which the cycle loop in main reports as
// a page that did not load or close.
bool spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // Outside exec() the loop deletes nothing by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

size_t heapInUse()
{
    // Bytes in allocated blocks, not the size of the process, so an arena that stays large after
    // its blocks are freed does not by itself count as growth.
    return mallinfo2().uordblks;
}

// One kind of page: opens it (answering the page), tells when its load ended
// and closes it.
struct PageKind
{
    const char *name;
    std::function<QWidget *()> open;
    // Polled by spinUntil between event passes, so it has to bear being called many times and on a
    // page that is still filling.
    std::function<bool(QWidget *)> loaded;
    // May only start the closing; the caller then waits until the page is really deleted.
    std::function<void(QWidget *)> close;
};


// The ten items are tied to the news list's loaded test, which waits for a size of exactly 10:
// change both together.
Json newsPage()
{
    Json items = Json::array();
    for (int i = 0; i < 10; ++i) {
        items.push_back(Json { { "id", std::to_string(i) }, { "title", "消费金融纠纷调解指引" },
            { "content", "<p>正文</p>" }, { "readeNum", 10 }, { "likes", 3 }, { "isLike", false },
            { "createTime", "2026-12-01 10:00:00" } });
    }
    return items;
}

// Twenty days counted from today, each with types 1, 2 and 3 at a count of 2. Today has to be
// among the keys, because the calendar counts as loaded only once it has entries for the current
// date.
Json reminders()
{
    Json days = Json::object();
    const QDate today = QDate::currentDate();
    for (int day = 0; day < 20; ++day) {
        Json one = Json::array();
        for (int i = 0; i < 3; ++i)
            one.push_back(Json { { "type", std::to_string(1 + i) }, { "count", 2 } });
        days[today.addDays(day).toString(QStringLiteral("yyyy-MM-dd")).toStdString()] = one;
    }
    return days;
}

void serve(testsupport::FakeService &service)
{
    service.replyData("GET", QStringLiteral("/msg-service/notice/getAllByLawyer"), reminders());
    service.replyData("GET", QStringLiteral("/order-service/court/getCount"), 2);
    service.replyData("GET", QStringLiteral("/order-service/calendar/repaymentDate"), Json::object());
    Json detail = testsupport::fullCaseDetailJson(2);
    // The ids chain the requests: the page is opened with c1, and e1 is the last part of the
    // evidence catalogue's path below. An id changed in one place only would send that request to
    // the empty fallback.
    detail["caseId"] = "c1";
    detail["projectEvidenceId"] = "e1";
    service.replyData("GET", QStringLiteral("/order-service/orderCase/findByCaseId/c1"), detail);
    Json timeline = Json::array();
    for (int i = 0; i < 20; ++i)
        timeline.push_back(Json { { "caseStage", "412" }, { "createTime", "2026-01-02 10:00:00" },
            { "remark", "已立案" } });
    service.replyData("GET", QStringLiteral("/order-service/caseLog/getTimeline/c1"), timeline);
    service.replyData("GET", QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/e1"), Json::array());
    Json cards = Json::array();
    // The card number serves as the id too, which keeps the two cards distinct.
    for (const char *no : { "6222021202001231234", "6222021202001235678" })
        cards.push_back(Json { { "id", no }, { "type", "1" }, { "employeeId", "u1" }, { "bankAccountName", "林澄" },
            { "bankName", "招商银行" }, { "bankCardNo", no } });
    service.replyData("GET", QStringLiteral("/user-service/bankCard/getBankCard"), cards);
    service.replyData("POST", QStringLiteral("/user-service/informationI/loadInformationByPageDesc"), newsPage());
    // Whatever else a page asks (areas, a record's detail) answers empty.
    service.setFallback([](const testsupport::RecordedRequest &) -> std::optional<testsupport::CannedReply> {
        testsupport::CannedReply reply;
        reply.body = testsupport::FakeService::envelope(nullptr);
        return reply;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // One arena: allocations of the network and worker threads count too.
    mallopt(M_ARENA_MAX, 1);
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least 100 cycles, so the division by cycles - kWarmUp further down never meets zero: an
    // argument of 60, or one that is not a number, gives 100 and leaves 50 measured cycles.
    const int cycles = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1000;
    constexpr int kWarmUp = 50;

    testsupport::FakeService service;
    service.setLogging(false);
    service.installAsBaseUrl();
    serve(service);
    Navigator::setTransitionDuration(0);
    KSocket::Timings quiet;
    quiet.pause = std::chrono::hours(1);
    kSocket().setTimings(quiet);

    QTemporaryDir dir;
    // The || keeps the order: the user is stored only after init has succeeded. Its id u1 is also
    // the employeeId of the canned bank cards.
    if (!testsupport::runTask(
            StorageManager::init(dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<CyclesVault>()))
        || !testsupport::runTask(StorageManager::putObject(Json { { "id", "u1" }, { "accessToken", "t1" },
            { "employeeName", "林澄" }, { "mobile", "13800000000" } }))) {
        std::printf("error the store did not open\n");
        return 1;
    }
    // Declared before the navigator and so destroyed after it: the models outlive the pages it
    // still holds.
    AppModels models;

    Navigator navigator(
        [](const RouteSettings &settings) -> std::unique_ptr<Route> {
            // A bare widget takes the place of the home route, so what lies under the opened pages
            // adds no work of its own; other names get the application's real routes.
            if (settings.name == QLatin1String("/"))
                return std::make_unique<Route>([] { return new QWidget; }, RouteTransition::none);
            return AppRouter::generateRoute(settings);
        },
        QStringLiteral("/"));
    navigator.resize(1200, 760);
    navigator.show();
    LoadingOverlay::setHost(&navigator);

    // Returns an opener that holds its own copies of the route and arguments, since it runs long
    // after this call. It reads currentPage() right after starting the push, and so relies on the
    // new page being on top by then.
    const auto pushed = [&navigator](const QString &route, const QVariant &arguments = {}) {
        return [&navigator, route, arguments]() -> QWidget * {
            startDetached(navigator.pushNamed(route, arguments));
            return navigator.currentPage();
        };
    };
    // Ignores the page it is given and pops the top one, which is right as long as the opened page
    // is still on top.
    const auto popped = [&navigator](QWidget *) { navigator.pop(); };
    // Makes a fresh page for every cycle and answers that page, not the panel around it;
    // closePanel needs the same pointer.
    const auto panel = [&navigator](std::function<QWidget *()> make) {
        return [&navigator, make]() -> QWidget * {
            QWidget *page = make();
            startDetached(MinePanels::open(navigator.currentPage(), page, QStringLiteral("页面"), 0.5));
            return page;
        };
    };
    const auto closePanel = [](QWidget *page) { RightWindow::closeWith(page, {}); };

    const PageKind kinds[] = {
        { "todo calendar", pushed(QStringLiteral("upcomingCalendar")),
            [](QWidget *page) {
                auto *calendar = qobject_cast<TodoCalendarPage *>(page);
                // Not being busy could also mean that the load has not begun, so data from the
                // canned reply is required as well.
                return calendar && !calendar->model()->isBusy()
                    && !calendar->model()->getDayTodoInfoList(QDate::currentDate()).isEmpty();
            },
            popped },
        { "case detail", pushed(QStringLiteral("litigationCaseDetail"), QStringLiteral("c1")),
            [](QWidget *page) {
                auto *detail = qobject_cast<LitigationCaseInfoRootPage *>(page);
                return detail && !detail->model()->isBusy() && detail->model()->caseInfo().has_value();
            },
            popped },
        { "bank cards", panel([] { return new BankCardPage; }),
            [](QWidget *page) {
                auto *cards = qobject_cast<BankCardPage *>(page);
                return cards && !cards->model()->isBusy() && !cards->model()->bankCards().isEmpty();
            },
            closePanel },
        { "case index editor", panel([] { return new CaseIndexEditPage(CaseIndexInfo::create(2026, 12)); }),
            [](QWidget *page) { return page->isVisible(); }, closePanel },
        { "news list", pushed(QStringLiteral("newsList")),
            [](QWidget *page) {
                auto *news = qobject_cast<NewsListPage *>(page);
                return news && news->list(0)->model()->list().size() == 10;
            },
            popped },
    };

    std::printf("page open/close cycles: %d each, growth after the first %d, %d cores\n", cycles, kWarmUp,
        QThread::idealThreadCount());
    // A second argument picks the kinds whose name contains it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const PageKind &kind : kinds) {
        // An empty filter is contained in every name, so all kinds run without one. The match is
        // case-sensitive: "case" picks both the case detail and the case index editor.
        if (!QString::fromLatin1(kind.name).contains(only))
            continue;
        size_t atWarmUp = 0;
        QElapsedTimer clock;
        clock.start();
        bool failed = false;
        for (int cycle = 0; cycle < cycles && !failed; ++cycle) {
            // Taken before the 51st page opens, so cycles 0 to 49, which fill caches and other
            // one-time allocations, stay out of the figure.
            if (cycle == kWarmUp)
                atWarmUp = heapInUse();
            QPointer<QWidget> page = kind.open();
            // The QPointer turns null when the page is deleted, which is how the closing is
            // noticed below. The page is tested again at each poll because it may go away while
            // events run.
            const bool loaded = page && spinUntil([&] { return page && kind.loaded(page); });
            // Closed even when the load failed, so that the page does not stay open under the next
            // kind.
            if (page)
                kind.close(page);
            const bool closed = spinUntil([&] { return page.isNull(); });
            failed = !loaded || !closed;
            if (failed)
                std::printf("  %-18s cycle %d: %s\n", kind.name, cycle, loaded ? "not closed" : "not loaded");
            // Deletions posted while the page itself was going are carried out before the next
            // cycle or the final heap reading.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (failed) {
            std::printf("  %-18s error: the page did not load or close\n", kind.name);
            continue;
        }
        // Converted to double before subtracting, because a heap that shrank would wrap around as
        // size_t. With 1,000 cycles, a growth of 47,500 bytes over the 950 measured ones gives 50
        // bytes per cycle.
        const double perCycle = (double(heapInUse()) - double(atWarmUp)) / (cycles - kWarmUp);
        // The time is averaged over all cycles, warm-up included, unlike the growth.
        std::printf("  %-18s heap growth per cycle: %.0f bytes (%.1f ms a cycle)\n", kind.name, perCycle,
            double(clock.elapsed()) / cycles);
    }
    return 0;
}
