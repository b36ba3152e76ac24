// The organisation menu of 首页 as a person uses it, signed in against the
// stand-in's demo world: a click on the organisation bar opens the menu, a
// click on the other organisation chooses it and the menu closes, and the
// window goes on with the switch (every tab built reloads for it). Each step
// is timed as the longest block of the event loop from the click until the
// window is quiet again; first with only 首页 built, then with all five tabs
// built, beside the empty window's repaint in the same run. It asserts nothing.
#include "demo_world.h"
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/widgets/ripple_widget.h"
#include "ui_block_timer.h"
#include "view_model/app_models.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class MemoryVault final : public TokenVault
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> erase(QString) override { co_return true; }
};

// The longest time the event loop was held while it ran: the gap between two
// ticks of a 1 ms timer.
class StallMeter
{
public:
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_since.restart()); });
    }
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_ticker.start();
    }
    qint64 stop()
    {
        m_ticker.stop();
        return std::max(m_longest, m_since.elapsed());
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Runs the loop for a while, the window painting as it goes.
void runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template<typename T> T *waitFor(const std::function<T *()> &find, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (T *found = find())
            return found;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return nullptr;
}

struct Figures
{
    std::vector<qint64> open;
    std::vector<qint64> choose;

    static qint64 median(std::vector<qint64> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    static qint64 worst(const std::vector<qint64> &values)
    {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    }
    void print(const char *what) const
    {
        std::printf("%s: open the menu median %lld ms, worst %lld ms; choose and close median %lld ms, worst %lld ms\n",
            what, static_cast<long long>(median(open)), static_cast<long long>(worst(open)),
            static_cast<long long>(median(choose)), static_cast<long long>(worst(choose)));
    }
};

// One switch as a person makes it; false when a step could not be taken.
bool switchOnce(HomePage *home, Figures &figures)
{
    QWidget *window = home->window();
    StallMeter meter;
    meter.start();
    if (!testsupport::click(home->companyBar()))
        return false;
    CompanyMenu *menu = waitFor<CompanyMenu>([window] { return window->findChild<CompanyMenu *>(); });
    runFor(60);
    figures.open.push_back(meter.stop());
    if (!menu)
        return false;
    CompanyMenuEntry *other = nullptr;
    for (CompanyMenuEntry *entry : menu->entries()) {
        if (!entry->isSelected())
            other = entry;
    }
    if (!other)
        return false;
    meter.start();
    if (!testsupport::click(other))
        return false;
    // The menu closes at once; the tabs' reloads answer meanwhile.
    runFor(400);
    figures.choose.push_back(meter.stop());
    return !window->findChild<CompanyMenu *>();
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
    standin::DemoWorld world;
    service.setFallback([&world](const testsupport::RecordedRequest &request) { return world.answer(request); });
    Navigator::setTransitionDuration(0);
    KSocket::Timings quiet;
    quiet.pause = std::chrono::hours(1);
    kSocket().setTimings(quiet);
    HomePage::setDelayStarter([](int, QObject *, std::function<void()>) { });

    QTemporaryDir dir;
    if (!testsupport::runTask(
            StorageManager::init(dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<MemoryVault>()))) {
        std::printf("error the store did not open\n");
        return 1;
    }
    const standin::DemoUser *user = world.session().byMobile(QStringLiteral("13800000000"));
    const Json stored { { "id", user->id.toStdString() }, { "accessToken", user->token.toStdString() },
        { "employeeName", user->name.toStdString() }, { "mobile", user->mobile.toStdString() } };
    if (!testsupport::runTask(StorageManager::putObject(stored))) {
        std::printf("error the user was not stored\n");
        return 1;
    }
    auto models = std::make_unique<AppModels>();
    auto window = std::make_unique<QWidget>();
    window->resize(1334, 750);
    auto *root = new Navigator(&AppRouter::generateRoute, QStringLiteral("/"), window.get());
    root->resize(window->size());
    Navigator::setRoot(root);
    window->show();
    auto *tabs = qobject_cast<TabPage *>(root->currentPage());
    if (!tabs) {
        std::printf("error no tab page\n");
        return 1;
    }
    auto *home = waitFor<HomePage>([tabs]() -> HomePage * {
        auto *page = qobject_cast<HomePage *>(tabs->navigator(0)->currentPage());
        return page && page->companyBar() && page->companyBar()->isVisible() ? page : nullptr;
    });
    if (!home) {
        std::printf("error 首页 shows no organisation bar\n");
        return 1;
    }
    runFor(500);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Figures onePage;
    for (int round = 0; round < rounds; ++round) {
        if (!switchOnce(home, onePage)) {
            std::printf("error a switch could not be made\n");
            return 1;
        }
    }
    for (int tab = 1; tab < 5; ++tab) {
        tabs->changeSelectPage(tab);
        runFor(600);
    }
    tabs->changeSelectPage(0);
    runFor(600);
    Figures everyTab;
    for (int round = 0; round < rounds; ++round) {
        if (!switchOnce(home, everyTab)) {
            std::printf("error a switch could not be made\n");
            return 1;
        }
    }

    std::printf("organisation menu of 首页, %d switches each, %d widgets in the window, %d cores\n", rounds,
        int(window->findChildren<QWidget *>().size()), QThread::idealThreadCount());
    onePage.print("only 首页 built");
    everyTab.print("every tab built");
    benchui::reportEmptyWindowFloor(window->size());
    window.reset();
    Navigator::setRoot(nullptr);
    models.reset();
    StorageManager::close();
    return 0;
}
