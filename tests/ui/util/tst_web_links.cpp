/*
 * Runs Utils::launchWebURL and startBigImagePreview and checks what comes out: an address handed
 * to the opener, a toast in the host window, or a deeper navigator. The opener set in initTestCase
 * records addresses in m_opened instead of starting a browser. The Linux test takes that opener
 * out and puts its own xdg-open script first in PATH, then installs the recording one again for
 * the tests after it.
 */
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/app_router.h"
#include "ui/router/navigator.h"
#include "ui/util/big_image_preview.h"
#include "ui/util/utils.h"
#include "ui/widgets/my_toast.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tst_web_links {

// Addresses leave the app for the system browser only when they are web
// addresses; the image preview opens by name on the nearest navigator.
class TestWebLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The preview test reads the depth straight after each call and waits for no animation.
        Navigator::setTransitionDuration(0);
        MyToast::installAsToastSink();
        Utils::setUrlOpener([this](const QUrl &url) {
            m_opened << url.toString();
            return true;
        });
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.com/agreement.html" << true;
        QTest::newRow("http") << "http://example.com/a?b=1" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "ftp://example.com/x" << false;
        // The scheme is right but the host between the slashes is empty, so the scheme alone does
        // not decide.
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QWidget window;
        window.resize(600, 400);
        window.show();
        MyToast::setHost(&window);
        // The list lives as long as the test object, so addresses from earlier rows must go before
        // the count.
        m_opened.clear();
        testsupport::runTask(Utils::launchWebURL(address));
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        const auto toasts = window.findChildren<QLabel *>(QStringLiteral("toast"));
        QCOMPARE(toasts.size(), opens ? 0 : 1);
        if (!opens)
            QCOMPARE(toasts.first()->text(), QStringLiteral("打开链接失败！"));
        MyToast::setHost(nullptr);
    }

#ifdef Q_OS_LINUX
    // The desktop's xdg-open, when it finds no browser, exits with a failure
    // code; the person is told in the window, not only on the terminal.
    void desktopOpenerReportsXdgOpensFailure_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a browser opens it") << 0 << true;
        QTest::newRow("no browser") << 3 << false;
    }
    void desktopOpenerReportsXdgOpensFailure()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, opens);
        QTemporaryDir bin;
        const QString argumentsFile = bin.filePath(QStringLiteral("arguments"));
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, so an address split by a shell would give
        // two lines instead of one.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                         .arg(argumentsFile)
                         .arg(exitCode)
                         .toUtf8());
        // Closing writes out the buffered text, and Linux refuses to run a file that is still open
        // for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The first match in PATH wins, so the script is found before an installed xdg-open.
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        Utils::setUrlOpener({});
        QWidget window;
        window.resize(600, 400);
        window.show();
        MyToast::setHost(&window);
        testsupport::runTask(Utils::launchWebURL(QStringLiteral("https://example.com/a%20b?c=1&d=2")));
        // PATH, the toast host and the opener are put back before the checks, since a failed check
        // returns at once and would leave them changed for later tests.
        qputenv("PATH", path);
        MyToast::setHost(nullptr);
        initTestCase();
        QFile arguments(argumentsFile);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // The address is one argument, encoded.
        QCOMPARE(arguments.readAll(), QByteArray("https://example.com/a%20b?c=1&d=2\n"));
        const auto toasts = window.findChildren<QLabel *>(QStringLiteral("toast"));
        QCOMPARE(toasts.size(), opens ? 0 : 1);
        if (!opens)
            QCOMPARE(toasts.first()->text(), QStringLiteral("打开链接失败！"));
    }
#endif

    void previewOpensByNameOnlyWithAnAddress()
    {
        Navigator navigator(&AppRouter::generateRoute, QStringLiteral("splash"));
        navigator.resize(600, 400);
        QWidget *page = navigator.currentPage();
        // Without an address nothing is pushed: the depth stays at the 1 of the start page.
        startBigImagePreview(page, std::nullopt);
        QCOMPARE(navigator.depth(), 1);
        startBigImagePreview(page, QStringLiteral("file-1"));
        QCOMPARE(navigator.depth(), 2);
    }

private:
    QStringList m_opened;
};

} // namespace tst_web_links

CHENGXI_TEST(tst_web_links::TestWebLinks);
#include "tst_web_links.moc"
