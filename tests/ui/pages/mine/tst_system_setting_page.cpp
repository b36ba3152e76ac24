/*
 * Drives the settings page against a fake HTTP service, from the push switch and the version row
 * to the cache size and the logout button. A case that needs a particular reply programs it before
 * the page is shown, because showing the page already sends a version check. The cases then wait
 * for a request count or a widget state, since answers arrive through the event loop. The service
 * is reset and a session opened before each data row and closed after it, so the exact request
 * counts hold for one row alone.
 */
#include "mine_test_support.h"
#include "support/accessibility_events.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include "manager/sp_helper.h"
#include "ui/pages/mine/system_setting_page.h"
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "ui/pages/mine/widget/switch_button.h"
#include "ui/widgets/my_button.h"
#include "util/event_bus.h"
#include "util/file_util.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>

namespace tst_system_setting_page {

using namespace minetest;
using testsupport::runTask;

namespace {

const QString kVersionPath = QStringLiteral("/version-service/version/checkVersion");

// Reads the text of the row that `page.row(start)` finds. A result that is no button gives an
// empty string, so a missing row fails the caller's comparison instead of crashing the run.
QString rowText(SystemSettingPage &page, const QString &start)
{
    auto *row = qobject_cast<QAbstractButton *>(page.row(start));
    return row ? row->text() : QString();
}

} // namespace

class TestSystemSettingPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // With no transition time a route change needs no waiting in the cases.
        Navigator::setTransitionDuration(0);
        // The cache of this run alone, whatever else runs beside it.
        QVERIFY(m_tmp.isValid());
        // On Unix Qt takes its temporary path from TMPDIR, so this has to be set before a case
        // asks for the cache directory.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    void init()
    {
        m_service.reset();
        // The default answer to the check a page sends as it shows. An empty object offers no
        // update; a case that wants another answer replaces it before building its page.
        m_service.replyData("GET", kVersionPath, Json::object());
        m_session.open();
    }
    void cleanup() { m_session.close(); }

    // The flag at the end of the path runs against the switch: 0 turns it on and 1 turns it off. A
    // switch stored as on therefore asks for 1, and when that is refused it must still read on.
    void switchSendsItsFlagAndMovesOnSuccess_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("after");
        QTest::newRow("on") << false << false << "/user-service/employeeI/updatePushFlag/0" << true;
        QTest::newRow("off") << true << false << "/user-service/employeeI/updatePushFlag/1" << false;
        QTest::newRow("refused") << true << true << "/user-service/employeeI/updatePushFlag/1" << true;
    }
    void switchSendsItsFlagAndMovesOnSuccess()
    {
        QFETCH(bool, stored);
        QFETCH(bool, refused);
        QFETCH(QString, path);
        QFETCH(bool, after);
        // Stored before the page is built, because the page takes the switch's first state from
        // here.
        QVERIFY(runTask(SpHelper::setNewsStatus(stored)));
        if (refused)
            m_service.replyEnvelope("GET", path, 500, QStringLiteral("推送设置失败"), nullptr);
        else
            m_service.replyData("GET", path, nullptr);
        Navigator *root = m_session.showRoot();
        auto *page = new SystemSettingPage(root);
        page->show();
        // The click turns whatever state the switch has, so the stored one has to be loaded first.
        // Clicked too early, a switch stored as on would send 0 instead of 1.
        QTRY_COMPARE(page->pushSwitch()->isChecked(), stored);
        page->pushSwitch()->click();
        // In the refused row the state before and after is the same, so the comparison below could
        // pass before anything was sent. Waiting for the request first, and for the toast at the
        // end, ties the result to the answer.
        QTRY_COMPARE(m_service.countOf(path), 1);
        QTRY_COMPARE(page->pushSwitch()->isChecked(), after);
        if (refused)
            QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("推送设置失败")));
    }

    void switchReadsAsACheckBoxToldAsItTurns_data()
    {
        QTest::addColumn<bool>("byReader");
        QTest::newRow("Space") << false;
        QTest::newRow("a reader's toggle") << true;
    }
    // 消息推送 is a check box to a reader, which says its state as the keys
    // come and as it turns (a button's check it never says): Space, or a
    // reader's toggle, turns it once the service took it, told then.
    void switchReadsAsACheckBoxToldAsItTurns()
    {
        QFETCH(bool, byReader);
        QVERIFY(runTask(SpHelper::setNewsStatus(false)));
        const QString path = QStringLiteral("/user-service/employeeI/updatePushFlag/0");
        m_service.replyData("GET", path, nullptr);
        Navigator *root = m_session.showRoot();
        auto *page = new SystemSettingPage(root);
        page->show();
        SwitchButton *push = page->pushSwitch();
        // The switch has to be on screen before Tab can reach it, and off so that one toggle turns
        // it on.
        QTRY_VERIFY(push->isVisible() && !push->isChecked());
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::tabTo(push));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(push);
        QCOMPARE(node->role(), QAccessible::CheckBox);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("消息推送"));
        QVERIFY(node->state().checkable && !node->state().checked);
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // Drops what was told while the focus moved, so that the events read below come from the
        // toggle alone.
        events.clear();
        if (byReader)
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        else
            QVERIFY(testsupport::key(push, Qt::Key_Space));
        QTRY_VERIFY(push->isChecked());
        // One toggle sends one request, whichever way it came.
        QCOMPARE(m_service.countOf(path), 1);
        QVERIFY(node->state().checked);
        bool told = false;
        // Other widgets may report changes too, so the event must carry this node's id.
        // `changed.checked` says that the checked state is what changed, not its new value, which
        // is why the node's own state is checked above as well.
        for (const auto &event : events.told(QAccessible::StateChanged))
            told = told || (event.id == QAccessible::uniqueId(node) && event.changed.checked);
        QVERIFY(told);
    }

    // The row offers a download only when `hasUpdate` is true and `path` is not empty. Either one
    // alone reads as being up to date.
    void versionRowFollowsTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("state");
        QTest::newRow("update with a path") << R"({"hasUpdate":true,"path":"https://example.com/app.exe"})"
                                            << "获取最新版本";
        QTest::newRow("update without a path") << R"({"hasUpdate":true,"path":""})"
                                               << "已是最新版本";
        QTest::newRow("no hasUpdate") << R"({"path":"https://example.com/app.exe"})"
                                      << "已是最新版本";
    }
    void versionRowFollowsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, state);
        m_service.replyData("GET", kVersionPath, Json::parse(answer.toStdString()));
        SystemSettingPage page;
        page.show();
        // Nothing but showing the page asks for this first check; the tap further down makes the
        // count 2.
        QTRY_COMPARE(m_service.countOf(kVersionPath), 1);
        QTRY_COMPARE(page.versionState(), state);
        QVERIFY(rowText(page, QStringLiteral("系统版本：V")).startsWith(QStringLiteral("系统版本：V")));
        if (state == QLatin1String("已是最新版本")) {
            // Without a new version a tap reads everything again at once.
            QVERIFY(tap(page.row(QStringLiteral("系统版本"))));
            QTRY_COMPARE(m_service.countOf(kVersionPath), 2);
        }
    }

    // Guards the row against a failed check wiping out an update that was already found.
    void failedCheckAfterAGoodOneKeepsTheRow()
    {
        m_service.replyData("GET", kVersionPath, Json { { "hasUpdate", true }, { "path", "https://example.com/a" } });
        SystemSettingPage page;
        page.show();
        QTRY_COMPARE(page.versionState(), QStringLiteral("获取最新版本"));
        // Replaces the good answer for the same path, so the next check fails.
        m_service.replyEnvelope("GET", kVersionPath, 500, QStringLiteral("x"), nullptr);
        runTask(page.model()->checkUpdate());
        // Proves that the second check reached the service. Without this, an unchanged row could
        // simply mean that nothing was asked.
        QCOMPARE(m_service.countOf(kVersionPath), 2);
        QCOMPARE(page.versionState(), QStringLiteral("获取最新版本"));
    }

    // A unit is left only when the value is above 1024, so 1024 stays in bytes. 1025 / 1024 is
    // about 1.001 and shows as 1.00K; 1572864 is 1.5 × 1024 × 1024 and is divided twice.
    void sizeTextAtUnitBoundaries_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1024") << 1024.0 << "1024.00B";
        QTest::newRow("1025") << 1025.0 << "1.00K";
        QTest::newRow("1.5M") << 1572864.0 << "1.50M";
    }
    void sizeTextAtUnitBoundaries()
    {
        QFETCH(double, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileUtil::renderSize(bytes), text);
    }

    void clearingEmptiesTheWholeCacheAndShowsTheNewSize()
    {
        // Starts from an empty cache, so the size shown later is that of the one file written
        // here.
        QVERIFY(FileUtil::clearCache());
        const QString cache = FileUtil::cacheDirectory();
        // QFile creates no missing directories, so the open below would fail without this.
        QDir().mkpath(cache + QStringLiteral("/net_images"));
        QFile picture(cache + QStringLiteral("/net_images/a.img"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(2048, 'x'));
        // Closing flushes the 2048 bytes to disk before the page measures them: 2048 / 1024 gives
        // the 2.00K expected below.
        picture.close();
        Navigator *root = m_session.showRoot();
        auto *page = new SystemSettingPage(root);
        page->show();
        QTRY_COMPARE(rowText(*page, QStringLiteral("清除缓存")), QStringLiteral("清除缓存（2.00K）"));
        QVERIFY(runTask(page->model()->clearCacheFile()));
        QTRY_COMPARE(rowText(*page, QStringLiteral("清除缓存")), QStringLiteral("清除缓存（0.00B）"));
        // The label alone could read zero with the file still there, so the disk is checked too.
        QVERIFY(!QFile::exists(cache + QStringLiteral("/net_images/a.img")));
    }

    void logoutFiresWithoutMessage()
    {
        // The outer optional tells whether the event fired at all, the inner one whether it
        // carried a message. A plain optional could not tell a logout without a message from no
        // logout.
        std::optional<std::optional<QString>> fired;
        QObject owner;
        EventBus::instance().addListener(
            QStringLiteral("Logout"), &owner, [&fired](const std::optional<QString> &message) { fired = message; });
        SystemSettingPage page;
        page.logoutButton()->click();
        // Checked without waiting: the event has to fire within the click itself.
        QVERIFY(fired.has_value());
        QVERIFY(!fired->has_value());
    }

private:
    testsupport::FakeService m_service;
    Session m_session;
    QTemporaryDir m_tmp;
};

} // namespace tst_system_setting_page

CHENGXI_TEST(tst_system_setting_page::TestSystemSettingPage);
#include "tst_system_setting_page.moc"
