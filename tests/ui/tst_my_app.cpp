/*
 * Runs the application's start-up with a store opener supplied by the test and checks what it
 * leaves behind: the build flavour, the Wechat registration, the navigator root and the window.
 * The openers log into a shared list, so comparing that list shows that the store was opened once
 * and, for the working one, before any window. Start-up writes to process-wide state, so each test
 * begins by resetting it. The window size rule is tested apart, from a table, without starting
 * anything.
 */
#include "support/test_main.h"
#include "config/build_config.h"
#include "manager/native_channels.h"
#include "support/run_task.h"
#include "ui/app_window.h"
#include "ui/my_app.h"
#include "ui/router/navigator.h"

#include <QScreen>
#include <QTest>

#include <stdexcept>

namespace tst_my_app {

namespace {

QStringList steps;

QCoro::Task<void> unreadableStore()
{
    steps << QStringLiteral("store");
    throw std::runtime_error("the store cannot be read");
    // Not reached, but without it this would be no coroutine: the exception would leave the call
    // itself instead of being carried by the task.
    co_return;
}

QCoro::Task<void> workingStore()
{
    steps << QStringLiteral("store");
    // The window does not exist yet while the store opens.
    if (Navigator::root())
        steps << QStringLiteral("window before store");
    co_return;
}

} // namespace

class TestMyApp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        steps.clear();
        Wechat::reset();
        // A value other than the expected one, so finding production later proves that start-up
        // set it.
        buildConfig().flavor = Flavor::develop;
    }

    void anUnreadableStoreEndsStartUpWithoutAWindow()
    {
        bool failed = false;
        try {
            static_cast<void>(testsupport::runTaskThrowing(MyApp::runMyApp(unreadableStore)));
        } catch (const std::runtime_error &error) {
            // The text is compared too, so another runtime error on the way does not count as the
            // expected failure.
            failed = QByteArray(error.what()) == "the store cannot be read";
        }
        QVERIFY(failed);
        QCOMPARE(steps, QStringList { "store" });
        // The flavour was fixed before the store; the root never started.
        QCOMPARE(buildConfig().flavor, Flavor::production);
        QVERIFY(!Wechat::registration());
        QCOMPARE(Navigator::root(), nullptr);
    }

    void theFirstSizeFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        // Each side is bounded on its own between 1024 x 640 and 1334 x 750. 1280 x 984 keeps its
        // width and is cut to 750 high; 1000 x 600 is raised to the minimum.
        QTest::newRow("large screen") << QSize(1920, 1040) << QSize(1334, 750);
        QTest::newRow("narrower") << QSize(1280, 984) << QSize(1280, 750);
        QTest::newRow("lower") << QSize(1440, 700) << QSize(1334, 700);
        QTest::newRow("smallest screen") << QSize(1024, 640) << QSize(1024, 640);
        QTest::newRow("below the minimum") << QSize(1000, 600) << QSize(1024, 640);
    }
    void theFirstSizeFitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        QCOMPARE(AppWindow::firstSize(available), expected);
    }

    void theWindowStartsAtSplashAfterTheStore()
    {
        auto window = testsupport::runTask(MyApp::runMyApp(workingStore));
        QCOMPARE(steps, QStringList { "store" });
        QCOMPARE(buildConfig().flavor, Flavor::production);
        // The test screen (800 x 800) is narrower than the smallest window
        // and taller than the preferred one.
        QCOMPARE(window->screen()->availableGeometry().size(), QSize(800, 800));
        QCOMPARE(window->size(), QSize(1024, 750));
        QCOMPARE(window->minimumSize(), QSize(1024, 640));
        QCOMPARE(Navigator::root(), window->navigator());
        QCOMPARE(window->navigator()->currentPage()->objectName(), QStringLiteral("SplashPage"));
        const auto registration = Wechat::registration();
        QVERIFY(registration);
        QCOMPARE(registration->appId, buildConfig().wxAppId());
        QCOMPARE(registration->universalLink, buildConfig().shareUrl);
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    }
};

} // namespace tst_my_app

CHENGXI_TEST(tst_my_app::TestMyApp);
#include "tst_my_app.moc"
