// Start-up benchmark: the time from process start to the first painted frame
// of the first page (the "splash" route), and the peak resident memory at
// that moment. Without arguments it starts itself several times and reports
// each run and the median; it asserts nothing.
#include "ui/app_window.h"
#include "ui/my_app.h"
#include "ui/pages/login/splash_page.h"
#include "ui/router/navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Filled by startApp() once the app has been set up and emptied by child() before its QApplication
// goes, as widgets must not outlive the application object.
std::unique_ptr<AppWindow> window;

QCoro::Task<void> startApp()
{
    window = co_await MyApp::runMyApp();
    auto *splash = qobject_cast<SplashPage *>(window->navigator()->currentPage());
    if (!splash) {
        std::printf("error no splash page\n");
        std::fflush(stdout);
        QCoreApplication::exit(1);
        co_return;
    }
    // Connected before show(), so the first paint cannot come before the handler is there.
    // ru_maxrss is the peak so far, in kilobytes on Linux, and exit(0) ends child()'s loop.
    QObject::connect(splash, &SplashPage::firstFramePainted, qApp, [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("painted %ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window->show();
}

int child(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Started from within the loop: exit() has no effect before exec() runs, so an early failure
    // in startApp() would otherwise leave the child running.
    QTimer::singleShot(0, &app, [] { static_cast<void>(startApp()); });
    const int code = app.exec();
    window.reset();
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    constexpr int runs = 7;
    std::vector<double> times;
    std::vector<long> rss;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(QString::fromLocal8Bit(argv[0]), { QStringLiteral("--child") });
        QByteArray line;
        // The child's line may arrive in pieces, so reading goes on to the newline; ten seconds
        // without output, or the child's end, also stops it.
        while (process.waitForReadyRead(10000)) {
            line += process.readAllStandardOutput();
            if (line.contains('\n'))
                break;
        }
        // Read before the wait for the child's end, which keeps its shutdown out of the figure.
        const double ms = timer.nsecsElapsed() / 1e6;
        process.waitForFinished(10000);
        long kb = 0;
        if (std::sscanf(line.constData(), "painted %ld", &kb) != 1) {
            std::fprintf(stderr, "run %d: no painted frame (%s)\n", i + 1, line.constData());
            return 1;
        }
        times.push_back(ms);
        rss.push_back(kb);
        std::printf("run %d: first frame %.1f ms, peak RSS %.1f MB\n", i + 1, ms, kb / 1024.0);
    }
    // Sorted apart, so the two medians may come from different runs; of 7 sorted values, index 7 /
    // 2 = 3 is the middle one.
    std::sort(times.begin(), times.end());
    std::sort(rss.begin(), rss.end());
    std::printf("median: first frame %.1f ms, peak RSS %.1f MB (%d runs, %d cores)\n", times[runs / 2],
        rss[runs / 2] / 1024.0, runs, QThread::idealThreadCount());
    return 0;
}
