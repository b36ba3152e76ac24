/*
 * Checks the store against a real credential store: a saved token must be found there, not in the
 * preferences file, and must come back after a restart. initTestCase makes one vault and probes
 * it; the test then saves a user, reads the raw file, reopens the store and removes the user, with
 * that same vault throughout.
 */
#include "support/test_main.h"
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "support/run_task.h"
#include "manager/sp_helper.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_keychain_store {

using testsupport::runTask;

// The store against the real credential store (Secret Service). scripts/test
// runs it in a private D-Bus session with an unlocked keyring; run by hand
// without one, it skips.
class TestKeychainStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tokenSurvivesRestartOutsideTheFile();

private:
    std::shared_ptr<KeychainTokenVault> m_vault;
};

void TestKeychainStore::initTestCase()
{
    // The process id in the name keeps test runs that overlap apart.
    m_vault = std::make_shared<KeychainTokenVault>(
        QStringLiteral("chengxi-test-%1").arg(QCoreApplication::applicationPid()));
    // A skip in initTestCase skips the test function below as well.
    if (!runTask(m_vault->write(QStringLiteral("probe"), QStringLiteral("probe"))))
        QSKIP("no Secret Service reachable: run through scripts/test");
    QVERIFY(runTask(m_vault->erase(QStringLiteral("probe"))));
}

void TestKeychainStore::tokenSurvivesRestartOutsideTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    const QString token = QStringLiteral("kc-token-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(runTask(StorageManager::init(path, m_vault)));
    UserInfo user;
    user.id = QStringLiteral("42");
    user.accessToken = token;
    user.mobile = QStringLiteral("13800000042");
    QVERIFY(runTask(StorageManager::putObject(user.toJson())));
    // Closing and opening again stands for a restart of the application.
    StorageManager::close();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The mobile number proves that the user was written; without it, the missing token in the
    // next check would prove nothing.
    QVERIFY(bytes.contains("13800000042"));
    QVERIFY(!bytes.contains(token.toUtf8()));
    QCOMPARE(runTask(m_vault->read(QStringLiteral("accessToken_42"))), std::optional<QString>(token));

    QVERIFY(runTask(StorageManager::init(path, m_vault)));
    // The file holds no token, so this one must have come from the vault.
    QCOMPARE(SpHelper::getUserToken(), token);
    QVERIFY(runTask(StorageManager::remove()));
    // Removing the user has to take the token out of the vault too, or the run would leave it
    // behind in the keyring.
    QCOMPARE(runTask(m_vault->read(QStringLiteral("accessToken_42"))), std::nullopt);
    StorageManager::close();
}

} // namespace tst_keychain_store

CHENGXI_TEST(tst_keychain_store::TestKeychainStore);
#include "tst_keychain_store.moc"
