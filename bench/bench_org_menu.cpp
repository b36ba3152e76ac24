// The organisation menu of 首页 as a person uses it, signed in against the
// stand-in's demo world: a click on the organisation bar opens the menu, a
// click on the other organisation chooses it and the menu closes, and the
// window goes on with the switch (every tab built reloads for it). Each step
// is timed as the longest block of the event loop from the click until the
// window is quiet again (the stand-in answers on a thread of its own); first
// with only 首页 built, then with all five tabs
// built, beside the empty window's repaint in the same run; with the count of
// widgets whose enabled state the menu changed. It asserts nothing.
#include "demo_world.h"
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "service_thread.h"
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
#include <QSet>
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

// The widgets outside the menu whose enabled state changes while it lives.
class EnabledChanges final : public QObject
{
public:
    EnabledChanges() { qApp->installEventFilter(this); }
    QSet<QObject *> changed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched->isWidgetType()) {
            bool inMenu = false;
            for (QObject *o = watched; o && !inMenu; o = o->parent())
                inMenu = qobject_cast<CompanyMenu *>(o) != nullptr;
            if (!inMenu)
                changed.insert(watched);
        }
        return false;
    }
};

struct Block
{
    qint64 wall = 0;
    qint64 own = 0;
};

struct Figures
{
    std::vector<Block> open;
    std::vector<Block> choose;
    // Per switch: the widgets whose enabled state the menu's opening and closing changed.
    std::vector<qsizetype> enabledChanges;

    static QString summary(const std::vector<Block> &blocks)
    {
        std::vector<qint64> own;
        std::vector<qint64> wall;
        for (const Block &one : blocks) {
            own.push_back(one.own);
            wall.push_back(one.wall);
        }
        std::sort(own.begin(), own.end());
        std::sort(wall.begin(), wall.end());
        if (own.empty())
            return QString();
        return QStringLiteral("own work median %1 ms, worst %2 ms (wall %3 ms, %4 ms)")
            .arg(own[own.size() / 2])
            .arg(own.back())
            .arg(wall[wall.size() / 2])
            .arg(wall.back());
    }
    void print(const char *what) const
    {
        std::printf("%s: open the menu: %s; choose and let it close: %s; widgets whose enabled state the menu "
                    "changed: %lld\n",
            what, qPrintable(summary(open)), qPrintable(summary(choose)),
            static_cast<long long>(
                enabledChanges.empty() ? 0 : *std::max_element(enabledChanges.begin(), enabledChanges.end())));
    }
};

// One switch as a person makes it; false when a step could not be taken.
bool switchOnce(HomePage *home, Figures &figures)
{
    QWidget *window = home->window();
    const EnabledChanges enabled;
    benchui::BlockMeter meter;
    meter.start();
    if (!testsupport::click(home->companyBar()))
        return false;
    CompanyMenu *menu = nullptr;
    // The menu is a layer over the window, a child of it.
    meter.runUntil(
        [window, &menu] {
            return (menu = window->findChild<CompanyMenu *>(QString(), Qt::FindDirectChildrenOnly)) != nullptr;
        },
        60, 5000);
    meter.stop();
    figures.open.push_back({ meter.wallMs(), meter.ownMs() });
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
    meter.runUntil([] { return true; }, 400);
    meter.stop();
    figures.choose.push_back({ meter.wallMs(), meter.ownMs() });
    figures.enabledChanges.push_back(enabled.changed.size());
    return !window->findChild<CompanyMenu *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    QApplication app(argc, argv);
    benchui::ServiceThread service;
    standin::DemoWorld world;
    service.run([&service, &world] {
        service.service().setFallback(
            [&world](const testsupport::RecordedRequest &request) { return world.answer(request); });
    });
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
    benchui::BlockMeter idle;
    idle.start();
    idle.runUntil([] { return false; }, 0, 2000);
    idle.stop();
    std::printf("the event loop with nothing to do: own work %lld ms (wall %lld ms)\n",
        static_cast<long long>(idle.ownMs()), static_cast<long long>(idle.wallMs()));
    onePage.print("only 首页 built");
    everyTab.print("every tab built");
    benchui::reportEmptyWindowFloor(window->size());
    window.reset();
    Navigator::setRoot(nullptr);
    models.reset();
    StorageManager::close();
    return 0;
}
