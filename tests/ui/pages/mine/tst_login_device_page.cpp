/*
 * Checks the list of devices that recently logged in: how this device is found, marked and brought
 * to the front, and how another one is removed. The swap is tested on
 * LoginDeviceModel::markCurrentDevice directly with plain lists. The page tests feed the same kind
 * of list as JSON through the fake service, then follow a removal through its delete request to
 * the reloaded rows or to the error view. The id of this device is read into m_self before each
 * test, because the page recognises its own row by it.
 */
#include "mine_test_support.h"
#include "support/test_main.h"

#include "manager/sp_helper.h"
#include "ui/pages/mine/login_device_page.h"
#include "ui/pages/mine/view_model/login_device_model.h"
#include "ui/view_state/view_state_widget.h"
#include "util/sys/platform_utils.h"

#include <QLabel>
#include <QPushButton>

namespace tst_login_device_page {

using namespace minetest;
using testsupport::runTask;

namespace {

const QString kDevicesPath = QStringLiteral("/user-service/employeeAppI/getLastEmployeeLogin");

// Builds model entries without the service. The brand is derived from the id, so an entry moved as
// a whole keeps a brand that fits.
QList<RecentLoginDevice> devices(const QStringList &ids)
{
    QList<RecentLoginDevice> list;
    for (const QString &id : ids) {
        RecentLoginDevice device;
        device.deviceId = id;
        device.brand = QStringLiteral("brand-") + id;
        list.append(device);
    }
    return list;
}

// The list as the service would send it. The name starts with the id, so a row on the page can be
// told by its label.
Json devicesJson(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(Json { { "brand", "品牌" + id.toStdString() }, { "model", "M" },
            { "deviceId", id.toStdString() }, { "loginTime", "2026-12-01 09:00" } });
    return list;
}

} // namespace

class TestLoginDevicePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        m_service.reset();
        m_session.open();
        // Read once the session is open, so the id put into the canned lists is the one in force
        // while the page runs.
        m_self = SpHelper::getDeviceId();
    }
    void cleanup() { m_session.close(); }

    void thisDeviceMovesByASwap_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("marked");
        // Found at index 2, the device changes places with index 0: a, b, SELF, c becomes SELF, b,
        // a, c. Moving it up by insertion would give SELF, a, b, c and fail.
        QTest::newRow("in the middle") << QStringList { "a", "b", "SELF", "c" } << QStringList { "SELF", "b", "a", "c" }
                                       << 1;
        QTest::newRow("no match") << QStringList { "a", "b" } << QStringList { "a", "b" } << 0;
        QTest::newRow("already first") << QStringList { "SELF", "a" } << QStringList { "SELF", "a" } << 1;
        // With the id twice in the list, the search stops at index 1. That entry is swapped to the
        // front and marked; the one at index 2 stays put and unmarked.
        QTest::newRow("only the first match")
            << QStringList { "a", "SELF", "SELF" } << QStringList { "SELF", "a", "SELF" } << 1;
    }
    void thisDeviceMovesByASwap()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, order);
        QFETCH(int, marked);
        QList<RecentLoginDevice> list = devices(ids);
        // The list is changed in place, so order and marks are read from the same variable
        // afterwards.
        LoginDeviceModel::markCurrentDevice(list, QStringLiteral("SELF"));
        QStringList shown;
        int markedCount = 0;
        for (const RecentLoginDevice &device : list) {
            shown << device.deviceId;
            markedCount += device.isCurrentDevice ? 1 : 0;
        }
        QCOMPARE(shown, order);
        QCOMPARE(markedCount, marked);
        if (marked)
            QVERIFY(list.first().isCurrentDevice);
    }

    void pageMarksThisDeviceAndRemovesOthers()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kDevicesPath, devicesJson({ QStringLiteral("x1"), m_self, QStringLiteral("x/2") }));
        // The id x/2 holds a slash, which must be sent as %2F. Sent as it stands, it would split
        // the id into two path segments and miss this reply.
        m_service.replyData("GET", QStringLiteral("/user-service/employeeAppI/delete/x%2F2"), nullptr);
        auto *page = new LoginDevicePage(root);
        page->resize(500, 600);
        page->show();
        QTRY_COMPARE(page->rows().size(), 3);
        // The service sends x1, this device, x/2. After the swap row 0 is this device, row 1 is x1
        // and row 2 is x/2. These pointers belong to the first load and are not used after the
        // click.
        const QList<QWidget *> rows = page->rows();
        QCOMPARE(rows.at(0)->findChild<QLabel *>(QStringLiteral("deviceName"))->text(),
            QStringLiteral("品牌") + m_self + QStringLiteral(" （本机）"));
        QVERIFY(rows.at(0)
                    ->findChild<QLabel *>(QStringLiteral("deviceDetail"))
                    ->text()
                    .startsWith(QStringLiteral("当前在线 | ")));
        // The row of this device offers no removal; the others have a button.
        QVERIFY(!rows.at(0)->findChild<QPushButton *>(QStringLiteral("remove")));
        QCOMPARE(rows.at(1)->findChild<QLabel *>(QStringLiteral("deviceDetail"))->text(),
            QStringLiteral("2026-12-01 09:00 | M"));
        // A reader hears which device a button removes, with nothing trailing.
        QCOMPARE(rows.at(1)->findChild<QPushButton *>(QStringLiteral("remove"))->accessibleName(),
            QStringLiteral("删除 品牌x1"));
        // The shorter list is set before the click, so the reload that follows the removal already
        // gets it.
        m_service.replyData("GET", kDevicesPath, devicesJson({ m_self, QStringLiteral("x1") }));
        QVERIFY(testsupport::click(rows.at(2)->findChild<QPushButton *>(QStringLiteral("remove"))));
        QTRY_COMPARE(page->rows().size(), 2);
        QCOMPARE(m_service.countOf(QStringLiteral("/user-service/employeeAppI/delete/x%2F2")), 1);
        // One request for the first load and one for the reload after the removal.
        QCOMPARE(m_service.countOf(kDevicesPath), 2);
    }

    // The service refuses the removal. Its message must reach the user as a toast, and the page
    // must change to its error view.
    void failedRemovalToastsAndShowsTheErrorView()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kDevicesPath, devicesJson({ QStringLiteral("x1"), QStringLiteral("x2") }));
        m_service.replyEnvelope("GET", QStringLiteral("/user-service/employeeAppI/delete/x2"), 500,
            QStringLiteral("设备删除失败"), nullptr);
        auto *page = new LoginDevicePage(root);
        page->show();
        QTRY_COMPARE(page->rows().size(), 2);
        // The page's method is run directly, not through the button, so this test depends only on
        // what follows a refused request.
        runTask(page->removeDevice(QStringLiteral("x2")));
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("设备删除失败")));
        QTRY_VERIFY(page->findChild<ViewStateErrorWidget *>() != nullptr);
    }

private:
    testsupport::FakeService m_service;
    Session m_session;
    QString m_self;
};

} // namespace tst_login_device_page

CHENGXI_TEST(tst_login_device_page::TestLoginDevicePage);
#include "tst_login_device_page.moc"
