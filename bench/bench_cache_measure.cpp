// Measuring and clearing a cache of 20,000 files from the settings: how long
// the event loop is held meanwhile. A 1 ms timer ticks on the UI thread; the
// longest gap between ticks is the longest stall a window would see. Reports
// the figures and the core count; asserts nothing.
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "util/file_util.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFiles = 20000;

void fillCache()
{
    const QString cache = FileUtil::cacheDirectory();
    for (int folder = 0; folder < kFiles / 500; ++folder) {
        const QString dir = cache + QStringLiteral("/f%1").arg(folder);
        QDir().mkpath(dir);
        for (int i = 0; i < 500; ++i) {
            QFile file(dir + QStringLiteral("/%1.img").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(64, 'x'));
        }
    }
}

QCoro::Task<void> clearing(SystemSettingsModel *model)
{
    static_cast<void>(co_await model->clearCacheFile());
}

QCoro::Task<void> runStep(std::function<QCoro::Task<void>()> step, bool *done)
{
    co_await step();
    *done = true;
}

void measure(const char *what, std::function<QCoro::Task<void>()> step)
{
    bool done = false;
    qint64 longestGap = 0;
    int ticks = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        ++ticks;
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    auto task = runStep(std::move(step), &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ticker.stop();
    std::printf("%s %d files: %lld ms in all, longest UI stall %lld ms over %d ticks\n", what, kFiles,
        static_cast<long long>(total.elapsed()), static_cast<long long>(longestGap), ticks);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    // No service: the version check fails quietly.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    fillCache();
    SystemSettingsModel model;
    measure("measuring", [&model] { return model.initData(); });
    std::printf("cache row: %s\n", qPrintable(model.cacheSize()));
    measure("clearing", [&model] { return clearing(&model); });
    std::printf("cache row: %s; cores: %d\n", qPrintable(model.cacheSize()), QThread::idealThreadCount());
    return 0;
}
