/*
 * Runs UserModel's automatic login, refresh and clearing against a fake HTTP service and a real
 * StorageManager on a temporary directory. A test that needs a signed-in user writes one with
 * putObject before it constructs the model, then cans a reply and drives the coroutine to its end
 * with runTask. Results are checked twice, in the model and through SpHelper, so that memory and
 * storage are seen to agree. Storage is opened and closed around each test, while the fake service
 * lives as long as the test object and is reset in between.
 */
#include "support/test_main.h"
#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "model/entity/user_info.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "manager/sp_helper.h"
#include "view_model/user_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tst_user_model {

using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString fastLogin = QStringLiteral("/user-service/employeeAppI/fastLogin");
const QString employeeInfo = QStringLiteral("/user-service/employeeI/getEmployeeInfo");

// Returns a new object on each call, so a test can alter its copy, for example the token, and
// still compare with the original values.
Json storedUser()
{
    return Json { { "id", "u1" }, { "role", "lawyer" }, { "accessToken", "old-token" }, { "employeeName", "张三" },
        { "mobile", "13800000000" }, { "pushFlag", true } };
}

QCoro::Task<QString> noDeviceId()
{
    co_return QString();
}

QCoro::Task<QString> failingDeviceId()
{
    throw std::runtime_error("no device id on this machine");
    // Never reached, but the co_return makes this function a coroutine. Without it the exception
    // would leave the call itself instead of being rethrown where the task is awaited.
    co_return QString();
}

QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("linux-abcdefgh");
}

} // namespace

class TestUserModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }

    void init()
    {
        // Replacing the pointer deletes the previous test's directory, which cleanup has already
        // closed, so each test starts with no stored user.
        m_dir = std::make_unique<QTemporaryDir>();
        m_vault = std::make_shared<FakeTokenVault>();
        QVERIFY(runTask(StorageManager::init(m_dir->filePath(QStringLiteral("preferences.ini")), m_vault)));
        m_service.reset();
    }

    // QTest calls this even when a check has returned early from the test, so storage is closed
    // before the next init.
    void cleanup() { StorageManager::close(); }

    void withoutStoredUserNothingIsAsked()
    {
        UserModel model;
        QVERIFY(!model.isLogin());
        QVERIFY(!runTask(model.autoLogin()));
        QVERIFY(!runTask(model.refreshUser()));
        QVERIFY(m_service.requests().isEmpty());
    }

    void autoLoginWithoutDeviceIdAnswersFalse_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("empty id") << false;
        QTest::newRow("failing source") << true;
    }

    void autoLoginWithoutDeviceIdAnswersFalse()
    {
        QFETCH(bool, throws);
        QVERIFY(runTask(StorageManager::putObject(storedUser())));
        UserModel model;
        QVERIFY(model.isLogin());
        // Both sources must lead to the same outcome: the exception ends as a plain false from
        // autoLogin, no request goes out and the stored user stays.
        model.setDeviceIdSource(throws ? failingDeviceId : noDeviceId);
        QVERIFY(!runTask(model.autoLogin(), 2000));
        QVERIFY(m_service.requests().isEmpty());
        QCOMPARE(SpHelper::getUserMobile(), QStringLiteral("13800000000"));
    }

    void autoLoginStoresTheAnsweredUser()
    {
        QVERIFY(runTask(StorageManager::putObject(storedUser())));
        Json answered = storedUser();
        answered["accessToken"] = "new-token";
        answered["pushFlag"] = false;
        m_service.replyData("GET", fastLogin, answered);
        UserModel model;
        model.setDeviceIdSource(fixedDeviceId);
        // Attached after construction, so it counts what autoLogin emits and nothing from the
        // setup.
        QSignalSpy changed(&model, &BaseModel::changed);
        QVERIFY(runTask(model.autoLogin()));
        const auto request = m_service.last();
        // The list comparison is order-sensitive: mobile, taken from the stored user, comes before
        // deviceId, taken from the source set above.
        QCOMPARE(request.query,
            (QList<QPair<QString, std::optional<QString>>> {
                { QStringLiteral("mobile"), QStringLiteral("13800000000") },
                { QStringLiteral("deviceId"), QStringLiteral("linux-abcdefgh") } }));
        QCOMPARE(SpHelper::getUserToken(), QStringLiteral("new-token"));
        QCOMPARE(model.user()->accessToken, QStringLiteral("new-token"));
        // The stored user had pushFlag true and the answer says false, so the stored status must
        // come from the answer.
        QVERIFY(!SpHelper::getNewsStatus());
        QCOMPARE(changed.count(), 1);
    }

    void failedAutoLoginKeepsTheStoredUser()
    {
        QVERIFY(runTask(StorageManager::putObject(storedUser())));
        // The envelope carries code 500 and no data; the old token must survive and the user stays
        // logged in.
        m_service.replyEnvelope("GET", fastLogin, 500, QStringLiteral("设备未授权"), nullptr);
        UserModel model;
        model.setDeviceIdSource(fixedDeviceId);
        QVERIFY(!runTask(model.autoLogin()));
        QCOMPARE(SpHelper::getUserToken(), QStringLiteral("old-token"));
        QVERIFY(model.isLogin());
    }

    void refreshKeepsTokenAndRole()
    {
        QVERIFY(runTask(StorageManager::putObject(storedUser())));
        // Role and token differ from the stored ones on purpose: the new employeeName must be
        // taken over, while "admin" and "other" must give way to "lawyer" and "old-token".
        Json fresh { { "id", "u1" }, { "role", "admin" }, { "accessToken", "other" }, { "employeeName", "李四" },
            { "mobile", "13900000000" }, { "pushFlag", false } };
        m_service.replyData("GET", employeeInfo, fresh);
        UserModel model;
        QSignalSpy changed(&model, &BaseModel::changed);
        QVERIFY(runTask(model.refreshUser()));
        QCOMPARE(model.user()->employeeName, QStringLiteral("李四"));
        QCOMPARE(model.user()->accessToken, QStringLiteral("old-token"));
        QCOMPARE(model.user()->role, QStringLiteral("lawyer"));
        // Waits in the event loop, since the signal may arrive after refreshUser has finished.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(SpHelper::getUserName(), QStringLiteral("李四"));
        QCOMPARE(SpHelper::getUserToken(), QStringLiteral("old-token"));
    }

    void refreshOfAUserClearedMeanwhileAnswersFalse()
    {
        QVERIFY(runTask(StorageManager::putObject(storedUser())));
        testsupport::CannedReply reply;
        reply.body = FakeService::envelope(storedUser());
        // Holds the answer back long enough for clearUser to run while the refresh is still
        // waiting.
        reply.delayMs = 200;
        m_service.reply("GET", employeeInfo, reply);
        UserModel model;
        // A QCoro task starts running when called, so the refresh is already under way before
        // clearUser begins. The task is move-only, hence the std::move below.
        auto refresh = model.refreshUser();
        runTask(model.clearUser());
        QVERIFY(!runTask(std::move(refresh)));
        QVERIFY(!model.isLogin());
        // The late answer holds a complete user, which must not be written back after the
        // clearing.
        QVERIFY(!SpHelper::getUserInfo());
    }

private:
    FakeService m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeTokenVault> m_vault;
};

} // namespace tst_user_model

CHENGXI_TEST(tst_user_model::TestUserModel);
#include "tst_user_model.moc"
