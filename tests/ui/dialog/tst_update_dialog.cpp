/*
 * Runs the update dialog under a simulated system and records what leaves the app: addresses
 * passed to the URL opener, packages passed to the installer hook, and requests reaching the fake
 * service. The hooks are installed once for the whole run, while init() empties the records and
 * builds a new window and storage folder before each case. A case shows the dialog, presses a
 * button or key, runs the returned task until the dialog has closed, and then compares the
 * records. Both hooks look for an open dialog at the moment they are called, so the order of
 * closing and handing over is tested too.
 */
#include "support/test_main.h"
#include "../click_through.h"
#include "config/build_config.h"
#include "manager/native_channels.h"
#include "support/fake_service.h"
#include "support/fixed_identity.h"
#include "support/run_task.h"
#include "support/window_input.h"
#include "ui/dialog/update_dialog.h"
#include "ui/util/utils.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tst_update_dialog {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::FixedIdentity;

namespace update_dialog_test {
// The last segment matches the file name expected under Download in the Android cases.
const QString kPackagePath = QStringLiteral("/pkg/rarev.apk");

// The update offer on each system: desktops and iOS leave for the browser,
// Android downloads the package and hands it to the installer.
class TestUpdateDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        MyToast::installAsToastSink();
        // Stands in for the browser: the address is noted and true reports a successful opening.
        Utils::setUrlOpener([this](const QUrl &url) {
            m_opened << url.toString();
            // Has to be sampled inside the hook, since by the time the case looks at the result
            // the dialog is closed in any event.
            m_openWhileDialogShown << (openDialog() != nullptr);
            return true;
        });
        InstallAppChannel::setHost([this](const QString &path) {
            QFile file(path);
            // The size is read at handover, so a file still being written would show up as too
            // short. A missing file gives -1, which keeps it apart from an empty one with 0.
            m_installed << Install { path, file.exists() ? file.size() : -1, openDialog() != nullptr };
            return true;
        });
    }

    // The hooks capture this and are set through static functions, so they are emptied before the
    // test object can go away.
    void cleanupTestCase()
    {
        Utils::setUrlOpener({});
        InstallAppChannel::setHost({});
        UpdateDialog::setExternalStorageDirectory({});
    }

    void init()
    {
        m_service.reset();
        m_opened.clear();
        m_openWhileDialogShown.clear();
        m_installed.clear();
        m_storage = std::make_unique<QTemporaryDir>();
        // The path is copied into the lambda, so the hook doesn't depend on m_storage staying the
        // same object. The new folder also keeps a package saved by one case from being found by
        // the next.
        UpdateDialog::setExternalStorageDirectory([dir = m_storage->path()] { return std::optional(dir); });
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(900, 600));
        MyToast::setHost(m_window.get());
    }

    void cleanup()
    {
        // The toast host is cleared first, so that it doesn't point to a window that is being
        // destroyed.
        MyToast::setHost(nullptr);
        m_window.reset();
    }

    void browserSystems_closeThenOpenTheAddress_data()
    {
        QTest::addColumn<QString>("os");
        // Optional because a missing address and an empty one differ: on iOS the first leads to
        // the store URL, the second opens nothing and brings up the toast.
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<QString>("opened"); // empty: nothing opens, "打开链接失败！" shows
        const std::optional<QString> page = QStringLiteral("https://dl.example.com/app");
        QTest::newRow("windows") << "windows" << page << *page;
        QTest::newRow("macos") << "macos" << page << *page;
        QTest::newRow("linux") << "linux" << page << *page;
        QTest::newRow("desktop without address") << "windows" << std::optional<QString>() << "";
        QTest::newRow("ios") << "ios" << page << *page;
        QTest::newRow("ios without address: the store") << "ios" << std::optional<QString>() << buildConfig().storeUrl;
        QTest::newRow("ios with an empty address") << "ios" << std::optional(QString()) << "";
    }
    void browserSystems_closeThenOpenTheAddress()
    {
        QFETCH(QString, os);
        QFETCH(std::optional<QString>, path);
        QFETCH(QString, opened);
        FixedIdentity identity(os);
        AppRemoteVersionInfo info;
        info.hasUpdate = true;
        info.path = path;
        info.content = QStringLiteral("修复若干问题");
        // The dialog is already in the window when show() returns. The task stands for its closing
        // and is run only after the click.
        auto closed = UpdateDialog::show(m_window.get(), info);
        UpdateDialog *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("releaseNotes"))->text(), QStringLiteral("修复若干问题"));
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        testsupport::runTask(std::move(closed));
        QVERIFY(!openDialog());
        if (opened.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
            // The toast may appear after the task has ended, so it is waited for rather than
            // checked at once.
            QTRY_VERIFY(!m_window->findChildren<QLabel *>(QStringLiteral("toast")).isEmpty());
            QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("toast"))->text(), QStringLiteral("打开链接失败！"));
        } else {
            QTRY_COMPARE(m_opened, QStringList { opened });
            // A single false means one opening, made when the dialog was no longer shown.
            QCOMPARE(m_openWhileDialogShown, QList<bool> { false });
        }
        // Nothing is ever downloaded here.
        QVERIFY(m_service.requests().isEmpty());
    }

    void cancelAndBack_closeButABarrierClickDoesNot()
    {
        FixedIdentity identity(QStringLiteral("windows"));
        auto closed = UpdateDialog::show(m_window.get(), offer());
        UpdateDialog *dialog = openDialog();
        QVERIFY(dialog);
        // The barrier acts on the release, which the click has delivered.
        QVERIFY(testsupport::click(dialog, QPoint(5, 5)));
        QVERIFY(openDialog());
        QTest::keyClick(openDialog(), Qt::Key_Escape);
        testsupport::runTask(std::move(closed));

        // The second round covers the cancel button. openDialog() skips the finished dialog of the
        // first round, which may still be a child of the window.
        closed = UpdateDialog::show(m_window.get(), offer());
        QTest::mouseClick(openDialog()->cancelButton(), Qt::LeftButton);
        testsupport::runTask(std::move(closed));
        QVERIFY(m_opened.isEmpty());
    }

    void android_installsOnlyTheCompleteFile()
    {
        FixedIdentity identity(QStringLiteral("android"));
        // 256 * 1024 gives 262144 bytes, the size the installer hook has to see.
        const QByteArray package(256 * 1024, 'k');
        CannedReply reply;
        reply.body = package;
        reply.contentType = "application/vnd.android.package-archive";
        // The delay keeps the download running long enough for the checks of the hidden cancel
        // button and the visible progress bar.
        reply.delayMs = 100;
        m_service.reply("GET", kPackagePath, reply);
        auto closed = UpdateDialog::show(m_window.get(), offer(m_service.baseUrl() + kPackagePath));
        UpdateDialog *dialog = openDialog();
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->isDownloading());
        QVERIFY(!dialog->cancelButton()->isVisible());
        QVERIFY(dialog->progressBar()->isVisible());
        testsupport::runTask(std::move(closed));
        QTRY_COMPARE(m_installed.size(), 1);
        const QString target = QDir(m_storage->path()).filePath(QStringLiteral("Download/rarev.apk"));
        QCOMPARE(m_installed.first().path, target);
        // Handed over after the dialog closed, with the whole file on disk.
        QCOMPARE(m_installed.first().size, qint64(package.size()));
        QVERIFY(!m_installed.first().dialogShown);
        const auto request = m_service.lastTo(kPackagePath);
        // The package is fetched with a plain request that carries none of these three headers.
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("version"));
        QVERIFY(!request.hasHeader("platform"));
    }

    void android_failureBringsTheButtonsBackForAnotherTry()
    {
        FixedIdentity identity(QStringLiteral("android"));
        CannedReply missing;
        missing.status = 404;
        missing.delayMs = 300;
        m_service.reply("GET", kPackagePath, missing);
        auto closed = UpdateDialog::show(m_window.get(), offer(m_service.baseUrl() + kPackagePath));
        UpdateDialog *dialog = openDialog();
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->isDownloading());
        // Waiting for the start first matters: this check alone could pass before the download had
        // begun.
        QTRY_VERIFY(!dialog->isDownloading());
        QVERIFY(dialog->updateButton()->isVisible());
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("toast"))->text(), QStringLiteral("下载失败!"));
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        // The second request proves that the button works again after a failure.
        QTRY_COMPARE(m_service.requests().size(), 2);
        QTRY_VERIFY(!dialog->isDownloading());
        QVERIFY(m_installed.isEmpty());
        // A failed download must leave no file under the final name.
        QVERIFY(!QFile::exists(QDir(m_storage->path()).filePath(QStringLiteral("Download/rarev.apk"))));
        QVERIFY(openDialog());
        // The failures left the dialog open, so it takes Escape to let the task end.
        QTest::keyClick(dialog, Qt::Key_Escape);
        testsupport::runTask(std::move(closed));
    }

    void android_backDuringTheDownloadCancelsIt()
    {
        FixedIdentity identity(QStringLiteral("android"));
        CannedReply held;
        // The reply is held back for good, so the download can end only through the Escape below.
        held.never = true;
        m_service.reply("GET", kPackagePath, held);
        auto closed = UpdateDialog::show(m_window.get(), offer(m_service.baseUrl() + kPackagePath));
        UpdateDialog *dialog = openDialog();
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        // Escape has to come after the request has arrived, or the case would not cancel a running
        // download.
        QTRY_COMPARE(m_service.requests().size(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        testsupport::runTask(std::move(closed));
        QTRY_VERIFY(!m_window->findChildren<QLabel *>(QStringLiteral("toast")).isEmpty());
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("toast"))->text(), QStringLiteral("下载失败!"));
        QVERIFY(m_installed.isEmpty());
        QVERIFY(!QFile::exists(QDir(m_storage->path()).filePath(QStringLiteral("Download/rarev.apk"))));
    }

    void android_withoutExternalStorageItStaysDownloading()
    {
        FixedIdentity identity(QStringLiteral("android"));
        // Replaces the folder set by init() with an empty optional; the next init() puts a real
        // one back.
        UpdateDialog::setExternalStorageDirectory([] { return std::optional<QString>(); });
        auto closed = UpdateDialog::show(m_window.get(), offer(m_service.baseUrl() + kPackagePath));
        UpdateDialog *dialog = openDialog();
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->isDownloading());
        // Pending work is given time to finish first, so the unchanged state and the empty request
        // list aren't just seen too early.
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(dialog->isDownloading());
        QVERIFY(m_service.requests().isEmpty());
        QTest::keyClick(dialog, Qt::Key_Escape);
        testsupport::runTask(std::move(closed));
    }

private:
    // A snapshot taken in the installer hook, as later checks can't tell what the disk and the
    // dialog looked like then.
    struct Install
    {
        QString path;
        qint64 size;
        bool dialogShown;
    };

    // The default address suits cases that don't download; the Android cases pass one on the fake
    // service.
    static AppRemoteVersionInfo offer(const QString &path = QStringLiteral("https://dl.example.com/app"))
    {
        AppRemoteVersionInfo info;
        info.hasUpdate = true;
        info.path = path;
        info.content = QStringLiteral("新版本");
        return info;
    }

    UpdateDialog *openDialog() const
    {
        // The hooks outlive each case's window, so a call between two cases finds none.
        if (!m_window)
            return nullptr;
        for (UpdateDialog *dialog : m_window->findChildren<UpdateDialog *>()) {
            if (!dialog->isFinished())
                return dialog;
        }
        return nullptr;
    }

    FakeService m_service;
    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<QWidget> m_window;
    QStringList m_opened;
    // Runs parallel to m_opened: entry i tells whether the dialog was up when address i was
    // opened.
    QList<bool> m_openWhileDialogShown;
    QList<Install> m_installed;
};

} // namespace update_dialog_test

} // namespace tst_update_dialog

CHENGXI_TEST(tst_update_dialog::update_dialog_test::TestUpdateDialog);
#include "tst_update_dialog.moc"
