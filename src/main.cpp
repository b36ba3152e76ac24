/*
 * Runs the application: the event loop starts, the start coroutine builds and shows the window,
 * and a failure there ends the loop with code 1.
 */
#include "config/build_config.h"
#include "manager/storage_manager.h"
#include "ui/app_window.h"
#include "ui/my_app.h"
#include "util/start_detached.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

std::unique_ptr<AppWindow> window;

QCoro::Task<void> start()
{
    try {
        window = co_await MyApp::runMyApp();
        window->show();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
        QCoreApplication::exit(1);
    } catch (...) {
        std::fprintf(stderr, "start-up failed\n");
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chengxi"));
    QApplication::setApplicationDisplayName(buildConfig().appName);
    // Deferred until the loop runs, because exit() has no effect before exec().
    QTimer::singleShot(0, &app, [] { startDetached(start()); });
    const int code = app.exec();
    // The window goes while the store and the application object still exist.
    window.reset();
    // The last settings written reach the disk before the process ends.
    StorageManager::close();
    return code;
}
