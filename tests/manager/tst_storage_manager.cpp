/*
 * Tests the preferences store on a real file in a temporary folder, with a fake vault for the
 * token. The tests write through StorageManager, SpHelper or keyValueStore and compare what memory
 * answers, what the raw file holds and what comes back after close and a new open. WriteWatch
 * counts and holds the worker's file writes, and FileSizeLimit makes one fail. The open store is
 * shared static state, so init gives each run a new folder and vault, and cleanup closes the
 * store.
 */
#include "support/test_main.h"
#include "fake_token_vault.h"
#include "manager/key_value_store.h"
#include "manager/storage_manager.h"
#include "support/run_task.h"
#include "manager/sp_helper.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <atomic>
#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace tst_storage_manager {

using testsupport::runTask;

namespace {

// The common start of the sample tokens: sampleUser appends the id, so a search of the file for
// this text finds the token of any sample user.
const QString kToken = QStringLiteral("tok-5f1e9a7c-secret");

UserInfo sampleUser(const QString &id, const QString &mobile)
{
    UserInfo user;
    user.id = id;
    user.accessToken = kToken + id;
    user.employeeName = QStringLiteral("王律师");
    user.mobile = mobile;
    return user;
}

// totalPeople and adminName are filled in so that perUserKeys can show that they do not come back
// from the store.
Company sampleCompany(const QString &id)
{
    Company company;
    company.id = id;
    company.companyName = QStringLiteral("澄溪调解中心");
    company.nickName = QStringLiteral("澄溪");
    company.businessType = QStringLiteral("1");
    company.totalPeople = 12;
    company.adminName = QStringLiteral("李四");
    return company;
}

// Counts the file writes as the worker makes them; can hold the worker in
// its first write until released.
class WriteWatch
{
public:
    // Connect it before the first write of interest: writes made earlier are not counted. The
    // store must be open, since its pointer is used at once.
    explicit WriteWatch(StorageManager *store, bool holdFirst = false)
        : m_hold(holdFirst)
    {
        // The direct connection runs the lambda in the thread that emits the signal. Only so can
        // it tell which thread wrote, and block that thread; a queued call would run in the test's
        // thread and hold nothing.
        QObject::connect(
            store, &StorageManager::fileWritten, &m_context,
            [this](bool) {
                // m_context was created by the test and belongs to its thread, which is the UI
                // thread here.
                if (QThread::currentThread() == m_context.thread())
                    m_onUiThread = true;
                // The count goes up before the hold, so writes() already answers 1 while the first
                // write is held.
                if (++m_writes == 1 && m_hold) {
                    // Set before the wait. If release comes between the two lines, its permit is
                    // already in the semaphore and acquire returns at once.
                    m_holding = true;
                    m_gate.acquire();
                }
            },
            Qt::DirectConnection);
    }
    // Frees a worker that is still held when a failed check leaves the test early; otherwise it
    // would wait on a semaphore that is being destroyed.
    ~WriteWatch() { release(); }

    bool holding() const { return m_holding; }
    void release()
    {
        // exchange lets one call through per hold, so the destructor after an explicit release
        // adds no second permit. With no worker waiting the call does nothing.
        if (m_holding.exchange(false))
            m_gate.release();
    }
    int writes() const { return m_writes; }
    bool onUiThread() const { return m_onUiThread; }

private:
    QObject m_context;
    const bool m_hold;
    // Starts with no permits, so the first acquire blocks until release.
    QSemaphore m_gate;
    // Atomic, like the two members below, because the worker writes them while the test's thread
    // reads them.
    std::atomic<bool> m_holding = false;
    std::atomic<int> m_writes = 0;
    std::atomic<bool> m_onUiThread = false;
};

#ifdef Q_OS_LINUX
// Files cannot grow past the given size while this lives; a write past it fails.
class FileSizeLimit
{
public:
    // The limit holds for each file that the process writes, so keep the object's scope as small
    // as the one write that has to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
        // error, which is what the store has to handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered: an unprivileged process may raise that again up to the
        // hard limit, but could not raise a lowered hard limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so there is no moment in which a
        // large write would raise the signal with its default action.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
};
#endif

} // namespace

class TestStorageManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void closedStoreAnswersDefaults();
    void defaults();
    void writesAreSeenAtOnceAndLast();
    void unwritableFileAnswersFalse();
    void perUserKeys_data();
    void perUserKeys();
    void organisationsStayWithTheirUser();
    void tokenNeverInFile_data();
    void tokenNeverInFile();
    void clearTokenMovesToVaultOnNextWrite();
    void unreadableUserIsRemoved_data();
    void unreadableUserIsRemoved();
    void concurrentInitOpensOnce();
    void removeForgetsUserAndToken();
    void keyValueStoreIsTheFile();
    void burstIsWrittenOnceOffTheUiThread_data();
    void burstIsWrittenOnceOffTheUiThread();
    void writesWhileWritingGoAsOne();
    void closeLeavesEverythingOnDisk_data();
    void closeLeavesEverythingOnDisk();
    void failedWriteKeepsTheOldFile();
    void sameSizeRewriteIsReadAgain();
    void fileReadsBackAsWritten_data();
    void fileReadsBackAsWritten();

private:
    StorageManager *open();
    QByteArray fileBytes() const;
    QString filePath() const { return m_dir->filePath(QStringLiteral("preferences.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeTokenVault> m_vault;
};

// Qt Test calls this before each test function and each data row, so rows share neither a file nor
// a vault. Replacing m_dir also deletes the folder of the run before.
void TestStorageManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_vault = std::make_shared<FakeTokenVault>();
}

// Runs after failed tests too, so a store left open by an early return does not reach the next
// run.
void TestStorageManager::cleanup()
{
    StorageManager::close();
}

// Uses the same path and vault each time, so a call after close acts as a restart with the data
// kept.
StorageManager *TestStorageManager::open()
{
    return runTask(StorageManager::init(filePath(), m_vault));
}

// Empty both for an empty file and for one that cannot be opened, such as one not written yet.
QByteArray TestStorageManager::fileBytes() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Without init, reads answer the caller's default or nothing, and writes answer false without
// creating the file.
void TestStorageManager::closedStoreAnswersDefaults()
{
    QCOMPARE(StorageManager::getString(QStringLiteral("kDeviceId")), QString());
    // Asked with true as the default, so that the answer is seen to be the caller's default and
    // not a fixed false.
    QCOMPARE(StorageManager::getBool(QStringLiteral("kUserAgree"), true), true);
    QCOMPARE(StorageManager::getObject(), std::nullopt);
    QCOMPARE(StorageManager::getObjectList(QStringLiteral("kCompanyList_")), std::nullopt);
    QCOMPARE(runTask(StorageManager::putBool(QStringLiteral("kUserAgree"), true)), false);
    QCOMPARE(runTask(StorageManager::putObject(sampleUser("1", "13800000000").toJson())), false);
    QCOMPARE(runTask(StorageManager::remove()), false);
    QVERIFY(!QFile::exists(filePath()));
}

void TestStorageManager::defaults()
{
    open();
    QCOMPARE(StorageManager::getString(QStringLiteral("never written")), QString());
    QCOMPARE(StorageManager::getBool(QStringLiteral("never written")), false);
    QCOMPARE(StorageManager::getBool(QStringLiteral("never written"), true), true);
    QCOMPARE(SpHelper::getUserAgree(), false);
    // Absent means true here and for the news status below, unlike the agreement in the line
    // before.
    QCOMPARE(SpHelper::getUserInfoFillInAlert(), true);
    QCOMPARE(SpHelper::getSelectCompanyId(), QString());
    QVERIFY(SpHelper::getCompanyList().isEmpty());
    QCOMPARE(SpHelper::getNewsStatus(), true);
    QVERIFY(!SpHelper::getUserInfo());
    QCOMPARE(SpHelper::getUserToken(), QString());
    QCOMPARE(SpHelper::getUserId(), QString());
    QCOMPARE(SpHelper::getUserName(), QString());
    QCOMPARE(SpHelper::getUserMobile(), QString());
    QCOMPARE(StorageManager::getBool(QStringLiteral("kThemeUserDarkMode")), false);
}

// Starts four writes without waiting and checks that memory has them at once while the file does
// not. Only after the tasks have been run is the file looked at, and then a reopened store.
void TestStorageManager::writesAreSeenAtOnceAndLast()
{
    open();
    auto agreed = SpHelper::setUserAgree();
    auto news = SpHelper::setNewsStatus(false);
    auto login = StorageManager::putString(QStringLiteral("kLoginName"), QStringLiteral("13800000000"));
    auto saved = StorageManager::putObject(sampleUser("7", "13800000000").toJson());
    // Seen before any write was made lasting.
    QCOMPARE(SpHelper::getUserAgree(), true);
    QCOMPARE(SpHelper::getNewsStatus(), false);
    QCOMPARE(SpHelper::getUserToken(), kToken + "7");
    QCOMPARE(SpHelper::getUserName(), QStringLiteral("王律师"));
    // The event loop has not turned since the writes started. A file that does not exist yet
    // passes as well, because fileBytes is then empty.
    QVERIFY(!fileBytes().contains("kUserAgree"));
    QVERIFY(runTask(std::move(agreed)));
    QVERIFY(runTask(std::move(news)));
    QVERIFY(runTask(std::move(login)));
    QVERIFY(runTask(std::move(saved)));
    QVERIFY(fileBytes().contains("kUserAgree"));

    StorageManager::close();
    open();
    QCOMPARE(SpHelper::getUserAgree(), true);
    QCOMPARE(SpHelper::getNewsStatus(), false);
    QCOMPARE(StorageManager::getString(QStringLiteral("kLoginName")), QStringLiteral("13800000000"));
    const auto user = SpHelper::getUserInfo();
    QVERIFY(user);
    // The texts are compared whole, so the token must be back in its place after the reopening
    // although it is not kept in the file.
    QCOMPARE(user->toJson().dump(), sampleUser("7", "13800000000").toJson().dump());
}

void TestStorageManager::unwritableFileAnswersFalse()
{
    // A file where the store's folder should be: the folder cannot be made.
    QFile blocker(m_dir->filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // init still has to answer a store: a folder that cannot be made shows up at the first write,
    // not at opening.
    QVERIFY(runTask(StorageManager::init(m_dir->filePath(QStringLiteral("blocked/sub/preferences.ini")), m_vault)));
    auto write = SpHelper::setUserAgree();
    // The value counts in memory although the write is going to fail; the false answer says only
    // that it was not made lasting.
    QCOMPARE(SpHelper::getUserAgree(), true);
    QCOMPARE(runTask(std::move(write)), false);
}

void TestStorageManager::perUserKeys_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("fillInKey");
    QTest::addColumn<QString>("selectKey");
    QTest::addColumn<QString>("listKey");
    // The mobile number goes before the name in the fill-in key but after it in the other two.
    // With no stored user that part is simply left out.
    QTest::newRow("stored user") << true << "13800000000kUserInfoFillIn"
                                 << "kSelectCompanyId_13800000000"
                                 << "kCompanyList_13800000000";
    QTest::newRow("no stored user") << false << "kUserInfoFillIn"
                                    << "kSelectCompanyId_"
                                    << "kCompanyList_";
}

// Writes through SpHelper, reads back the same way, then looks into the file with QSettings to pin
// the exact key names and JSON text that stored data depends on.
void TestStorageManager::perUserKeys()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, fillInKey);
    QFETCH(QString, selectKey);
    QFETCH(QString, listKey);
    open();
    // The user has to be stored before the other writes, because the keys are built from the
    // stored mobile number.
    if (signedIn)
        QVERIFY(runTask(StorageManager::putObject(sampleUser("7", "13800000000").toJson())));
    const QList<Company> companies { sampleCompany("c1"), sampleCompany("c2") };
    QVERIFY(runTask(SpHelper::setUserInfoFillInAlert()));
    QVERIFY(runTask(SpHelper::setSelectCompanyId(QStringLiteral("c2"))));
    QVERIFY(runTask(SpHelper::setCompanyList(companies)));

    QCOMPARE(SpHelper::getUserInfoFillInAlert(), false);
    QCOMPARE(SpHelper::getSelectCompanyId(), QStringLiteral("c2"));
    const QList<Company> stored = SpHelper::getCompanyList();
    // This passes only if Company's comparison leaves out totalPeople and adminName: 12 people and
    // a name went in, while 0 and nothing come back.
    QCOMPARE(stored, companies);
    // Only the four written fields come back.
    QCOMPARE(stored[0].totalPeople, 0);
    QCOMPARE(stored[0].adminName, std::nullopt);

    QSettings file(filePath(), QSettings::IniFormat);
    QCOMPARE(file.value(fillInKey).toBool(), false);
    QCOMPARE(file.value(selectKey).toString(), QStringLiteral("c2"));
    // Compared as text, so the order of the fields and the absence of spaces are fixed as well.
    QCOMPARE(file.value(listKey).toStringList(),
        (QStringList { R"({"id":"c1","companyName":"澄溪调解中心","nickName":"澄溪","businessType":"1"})",
            R"({"id":"c2","companyName":"澄溪调解中心","nickName":"澄溪","businessType":"1"})" }));
}

// Organisations are stored under the mobile number and outlive a sign-out: the second user sees
// none of the first one's, and the first finds them again after signing back in.
void TestStorageManager::organisationsStayWithTheirUser()
{
    open();
    QVERIFY(runTask(StorageManager::putObject(sampleUser("1", "13800000001").toJson())));
    QVERIFY(runTask(SpHelper::setCompanyList({ sampleCompany("a") })));
    QVERIFY(runTask(SpHelper::setSelectCompanyId(QStringLiteral("a"))));
    QVERIFY(runTask(StorageManager::remove()));
    QVERIFY(runTask(StorageManager::putObject(sampleUser("2", "13800000002").toJson())));
    // Checked with the second user signed in: the list of the first is still in the store, only
    // under another key.
    QVERIFY(SpHelper::getCompanyList().isEmpty());
    QCOMPARE(SpHelper::getSelectCompanyId(), QString());
    QVERIFY(runTask(StorageManager::putObject(sampleUser("1", "13800000001").toJson())));
    QCOMPARE(SpHelper::getCompanyList(), QList<Company> { sampleCompany("a") });
    QCOMPARE(SpHelper::getSelectCompanyId(), QStringLiteral("a"));
}

void TestStorageManager::tokenNeverInFile_data()
{
    QTest::addColumn<bool>("vaultAnswers");
    QTest::newRow("credential store answers") << true;
    QTest::newRow("no credential store") << false;
}

// Whether or not the vault takes the token, the file must not contain it. With no vault the token
// lives in memory until close and is gone after the reopening, while the rest of the user stays.
void TestStorageManager::tokenNeverInFile()
{
    QFETCH(bool, vaultAnswers);
    m_vault->available = vaultAnswers;
    open();
    const bool saved = runTask(StorageManager::putObject(sampleUser("7", "13800000000").toJson()));
    // False without a vault although the user record reaches the file: the answer covers the token
    // as well.
    QCOMPARE(saved, vaultAnswers);
    QCOMPARE(SpHelper::getUserToken(), kToken + "7");
    // Rules out an empty or absent file, in which the search below would find no token either.
    QVERIFY(!fileBytes().isEmpty());
    QVERIFY(!fileBytes().contains(kToken.toUtf8()));
    QCOMPARE(m_vault->entries.value(QStringLiteral("accessToken_7")), vaultAnswers ? kToken + "7" : QString());

    const Json stored
        = Json::parse(QSettings(filePath(), QSettings::IniFormat).value("kUser").toString().toStdString());
    // The field stays in the record with a null value instead of being left out.
    QVERIFY(stored.contains("accessToken"));
    QVERIFY(stored["accessToken"].is_null());
    QVERIFY(stored["mobile"] == "13800000000");

    StorageManager::close();
    open();
    QCOMPARE(SpHelper::getUserId(), QStringLiteral("7"));
    // The id above comes from the file and the token from the vault, so without a vault only the
    // id survives the restart.
    QCOMPARE(SpHelper::getUserToken(), vaultAnswers ? kToken + "7" : QString());
}

// A file that holds the token in clear, inside the user record, still works. Opening it changes
// nothing; the next write, even of an unrelated key, moves the token to the vault and takes it out
// of the file.
void TestStorageManager::clearTokenMovesToVaultOnNextWrite()
{
    {
        // The inner block matters: the QSettings destructor writes the file, which has to be on
        // disk before the store opens it.
        QSettings legacy(filePath(), QSettings::IniFormat);
        legacy.setValue("kUser", R"({"id":"9","accessToken":"legacy-clear-token","mobile":"13900000000"})");
    }
    QVERIFY(fileBytes().contains("legacy-clear-token"));
    open();
    // The record carries its own token, so the vault was not asked.
    QCOMPARE(m_vault->reads, 0);
    QCOMPARE(SpHelper::getUserToken(), QStringLiteral("legacy-clear-token"));

    // Any write will do; the agreement has nothing to do with the user or the token.
    QVERIFY(runTask(SpHelper::setUserAgree()));
    QVERIFY(!fileBytes().contains("legacy-clear-token"));
    QCOMPARE(m_vault->entries.value(QStringLiteral("accessToken_9")), QStringLiteral("legacy-clear-token"));
    QCOMPARE(SpHelper::getUserToken(), QStringLiteral("legacy-clear-token"));
    QCOMPARE(SpHelper::getUserMobile(), QStringLiteral("13900000000"));

    StorageManager::close();
    open();
    // Now the token can come from the vault alone, since the file no longer has it.
    QCOMPARE(SpHelper::getUserToken(), QStringLiteral("legacy-clear-token"));
}

// Values that cannot be taken as a user: broken JSON, JSON that is not an object, and objects
// whose id is missing or is a number instead of a text.
void TestStorageManager::unreadableUserIsRemoved_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty text") << "";
    QTest::newRow("not JSON") << "{\"id\":\"1\",";
    QTest::newRow("a list") << "[1,2]";
    QTest::newRow("a text") << "\"13800000000\"";
    QTest::newRow("no id") << R"({"mobile":"13800000000"})";
    QTest::newRow("id of another type") << R"({"id":5,"mobile":"13800000000"})";
}

void TestStorageManager::unreadableUserIsRemoved()
{
    QFETCH(QString, stored);
    {
        QSettings corrupt(filePath(), QSettings::IniFormat);
        corrupt.setValue("kUser", stored);
        // A sound neighbour: dropping the unreadable user must not cost the other keys.
        corrupt.setValue("kUserAgree", true);
    }
    open();
    QVERIFY(!SpHelper::getUserInfo());
    QCOMPARE(SpHelper::getUserToken(), QString());
    QCOMPARE(SpHelper::getUserMobile(), QString());
    QCOMPARE(SpHelper::getUserAgree(), true);
    StorageManager::close();
    // Read from the file after close, to show that the bad value was removed there and not just
    // passed over in memory. An absent key reads as an empty text.
    QCOMPARE(QSettings(filePath(), QSettings::IniFormat).value("kUser").toString(), QString());
}

// Two overlapping inits must share one opening. The held vault read keeps the first one unfinished
// while the second starts; both then have to answer the same store after a single read.
void TestStorageManager::concurrentInitOpensOnce()
{
    {
        QSettings seeded(filePath(), QSettings::IniFormat);
        // The null token makes the store ask the vault, which is where holdReads can stop it.
        seeded.setValue("kUser", R"({"id":"3","accessToken":null})");
    }
    m_vault->entries.insert(QStringLiteral("accessToken_3"), QStringLiteral("vault-token"));
    m_vault->holdReads = true;
    // QCoro tasks start running when called, so both inits are under way before either is waited
    // for.
    auto first = StorageManager::init(filePath(), m_vault);
    auto second = StorageManager::init(filePath(), m_vault);
    // Not published until the token was read.
    QCOMPARE(SpHelper::getUserToken(), QString());
    m_vault->release();
    StorageManager *a = runTask(std::move(first));
    StorageManager *b = runTask(std::move(second));
    QVERIFY(a);
    QCOMPARE(a, b);
    QCOMPARE(m_vault->reads, 1);
    QCOMPARE(SpHelper::getUserToken(), QStringLiteral("vault-token"));
    // A later init on the open store answers the same store again.
    QCOMPARE(runTask(StorageManager::init(filePath(), m_vault)), a);
}

void TestStorageManager::removeForgetsUserAndToken()
{
    open();
    QVERIFY(runTask(StorageManager::putObject(sampleUser("7", "13800000000").toJson())));
    QVERIFY(runTask(SpHelper::setNewsStatus(false)));
    QVERIFY(runTask(StorageManager::remove()));
    QVERIFY(!SpHelper::getUserInfo());
    QCOMPARE(SpHelper::getUserToken(), QString());
    QVERIFY(m_vault->entries.isEmpty());
    // The equals sign ties the search to this one key; without it, kUserAgree would match too.
    QVERIFY(!fileBytes().contains("kUser="));
    // The news status is no part of the user record and so survives the removal.
    QCOMPARE(SpHelper::getNewsStatus(), false);
}

// keyValueStore and StorageManager work on the same values. setString gives no task to wait for;
// close still has to bring the value to the disk.
void TestStorageManager::keyValueStoreIsTheFile()
{
    open();
    keyValueStore().setString(QStringLiteral("kDeviceId"), QStringLiteral("Linux-4c1d"));
    QCOMPARE(StorageManager::getString(QStringLiteral("kDeviceId")), QStringLiteral("Linux-4c1d"));
    StorageManager::close();
    // After close nothing may answer from memory, so the value seen after the reopening comes from
    // the file.
    QVERIFY(!keyValueStore().contains(QStringLiteral("kDeviceId")));
    open();
    QCOMPARE(keyValueStore().getString(QStringLiteral("kDeviceId")), QStringLiteral("Linux-4c1d"));
}

// Each row makes 40 text writes, as 1 * 40, 40 * 1 or 8 * 5, beside the user record and, in the
// last row, its removal.
void TestStorageManager::burstIsWrittenOnceOffTheUiThread_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("signOut");
    QTest::newRow("one key rewritten") << 1 << 40 << false;
    QTest::newRow("many keys") << 40 << 1 << false;
    QTest::newRow("keys rewritten, then sign-out") << 8 << 5 << true;
}

// However many values are written before the event loop turns, the worker must write the file
// once, off the UI thread, with the last value of each key.
void TestStorageManager::burstIsWrittenOnceOffTheUiThread()
{
    QFETCH(int, keys);
    QFETCH(int, rounds);
    QFETCH(bool, signOut);
    const WriteWatch watch(open());
    const auto key = [](int index) { return QStringLiteral("key%1").arg(index); };
    // Rounds count from 0, so 40 rounds end with "round 39".
    const QString last = QStringLiteral("round %1").arg(rounds - 1);
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(StorageManager::putObject(sampleUser("7", "13800000000").toJson()));
    for (int round = 0; round < rounds; ++round) {
        for (int index = 0; index < keys; ++index)
            writes.push_back(StorageManager::putString(key(index), QStringLiteral("round %1").arg(round)));
    }
    if (signOut)
        writes.push_back(StorageManager::remove());

    // Read back before anything reached the disk.
    QCOMPARE(StorageManager::getString(key(keys - 1)), last);
    // Memory already reflects the order of the calls: the removal came last, so the user is gone
    // before anything was written.
    QCOMPARE(SpHelper::getUserId(), signOut ? QString() : QStringLiteral("7"));
    QVERIFY(!QFile::exists(filePath()));

    for (QCoro::Task<bool> &write : writes)
        QVERIFY(runTask(std::move(write)));
    // 41 tasks, or 42 with the sign-out, are answered by this one write.
    QCOMPARE(watch.writes(), 1);
    QVERIFY(!watch.onUiThread());
    const QSettings file(filePath(), QSettings::IniFormat);
    for (int index = 0; index < keys; ++index)
        QCOMPARE(file.value(key(index)).toString(), last);
    QCOMPARE(file.contains(QStringLiteral("kUser")), !signOut);
}

// Writes that arrive while the worker is busy must be gathered: the first is held, five more
// follow, and after the release a single second write carries them.
void TestStorageManager::writesWhileWritingGoAsOne()
{
    WriteWatch watch(open(), true);
    const QString key = QStringLiteral("kLoginName");
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(StorageManager::putString(key, QStringLiteral("0")));
    // Runs the event loop until the worker is held, since the first write does not start before
    // the loop turns.
    QTRY_VERIFY(watch.holding());
    for (int i = 1; i <= 5; ++i) {
        writes.push_back(StorageManager::putString(key, QString::number(i)));
        // Each one reaches the worker in a turn of its own, while it writes.
        QCoreApplication::processEvents();
    }
    watch.release();
    for (QCoro::Task<bool> &write : writes)
        QVERIFY(runTask(std::move(write)));
    // One write for "0" and one for "1" to "5", of which the last value wins.
    QCOMPARE(watch.writes(), 2);
    QCOMPARE(QSettings(filePath(), QSettings::IniFormat).value(key).toString(), QStringLiteral("5"));
}

void TestStorageManager::closeLeavesEverythingOnDisk_data()
{
    QTest::addColumn<bool>("writeInFlight");
    QTest::newRow("nothing written yet") << false;
    QTest::newRow("a write in flight") << true;
}

// close must finish what is pending, both when no write has begun and when one is under way with
// newer values waiting behind it.
void TestStorageManager::closeLeavesEverythingOnDisk()
{
    QFETCH(bool, writeInFlight);
    WriteWatch watch(open(), writeInFlight);
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(SpHelper::setUserAgree());
    if (writeInFlight)
        QTRY_VERIFY(watch.holding());
    writes.push_back(StorageManager::putObject(sampleUser("7", "13800000000").toJson()));
    writes.push_back(SpHelper::setNewsStatus(false));
    writes.push_back(StorageManager::putString(QStringLiteral("kDeviceId"), QStringLiteral("Linux-4c1d")));
    // Has to come before close, which needs the worker to finish; a worker still held would keep
    // it from doing so. In the row without a hold this does nothing.
    watch.release();

    StorageManager::close();
    // Answered by close itself, without another turn of the loop.
    for (QCoro::Task<bool> &write : writes) {
        // Checked before runTask, which could itself turn the loop and so hide a task that close
        // had left open.
        QVERIFY(write.isReady());
        QVERIFY(runTask(std::move(write)));
    }
    open();
    QCOMPARE(SpHelper::getUserAgree(), true);
    QCOMPARE(SpHelper::getNewsStatus(), false);
    QCOMPARE(SpHelper::getUserId(), QStringLiteral("7"));
    QCOMPARE(SpHelper::getUserToken(), kToken + "7");
    QCOMPARE(StorageManager::getString(QStringLiteral("kDeviceId")), QStringLiteral("Linux-4c1d"));
}

// A write that breaks off must leave the old file as it was, byte for byte, answer false and keep
// the new value in memory for the next write.
void TestStorageManager::failedWriteKeepsTheOldFile()
{
#ifndef Q_OS_LINUX
    QSKIP("needs a file size limit");
#else
    open();
    QVERIFY(runTask(StorageManager::putString(QStringLiteral("kLoginName"), QStringLiteral("13800000000"))));
    const QByteArray before = fileBytes();
    QVERIFY(!before.isEmpty());
    // Far larger than the 64 bytes of room that the limit leaves beyond the present file.
    const QString large(4096, QLatin1Char('x'));
    {
        // The new file breaks off part way.
        const FileSizeLimit limit(before.size() + 64);
        // Also an expectation: Qt Test fails the test if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be written")));
        QCOMPARE(runTask(StorageManager::putString(QStringLiteral("kDeviceId"), large)), false);
    }
    QCOMPARE(fileBytes(), before);
    // No half-written file may stay behind in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("preferences.ini") });
    QCOMPARE(StorageManager::getString(QStringLiteral("kDeviceId")), large);

    // The next write carries what the failed one could not.
    QVERIFY(runTask(SpHelper::setUserAgree()));
    QCOMPARE(QSettings(filePath(), QSettings::IniFormat).value("kDeviceId").toString(), large);
#endif
}

void TestStorageManager::sameSizeRewriteIsReadAgain()
{
    const QString key = QStringLiteral("kSelectCompanyId_");
    open();
    QVERIFY(runTask(StorageManager::putString(key, QStringLiteral("c1"))));
    // QSettings keeps what it read with the file's size and time.
    QCOMPARE(QSettings(filePath(), QSettings::IniFormat).value(key).toString(), QStringLiteral("c1"));
    // "c1" and "c2" are equally long, so the file's size does not change and its time must differ
    // for QSettings to read it anew.
    QVERIFY(runTask(StorageManager::putString(key, QStringLiteral("c2"))));
    QCOMPARE(QSettings(filePath(), QSettings::IniFormat).value(key).toString(), QStringLiteral("c2"));
}

// Values that the INI format of QSettings treats specially, so that writing them needs quoting or
// escapes.
void TestStorageManager::fileReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const QString key = QStringLiteral("kDeviceId");
    QTest::newRow("JSON text") << key
                               << QVariant(QString::fromUtf8(
                                      R"({"id":"c1","companyName":"澄溪调解中心","note":"a, b; c=d \"q\" \\ é"})"));
    QTest::newRow("outer spaces") << key << QVariant(QStringLiteral("  padded  "));
    QTest::newRow("empty text") << key << QVariant(QString());
    // A leading @ marks a typed value in the format, so a text that starts with one has to be
    // written with the sign doubled.
    QTest::newRow("type mark") << key << QVariant(QStringLiteral("@Invalid()"));
    QTest::newRow("doubled at") << key << QVariant(QStringLiteral("@@x"));
    // A hex escape takes the hex digits that follow it: U+0001 before "bc", written as \x1bc,
    // would read back as the single character U+01BC.
    QTest::newRow("control characters before hex digits")
        << key << QVariant(QStringLiteral("a") + QChar(1) + QStringLiteral("bc\n\tF0\r\"end") + QChar(0x7F) + "9");
    QTest::newRow("outside the basic plane") << key << QVariant(QString::fromUtf8("\xF0\x9F\x98\x80 律"));
    QTest::newRow("comment and equals marks") << key << QVariant(QStringLiteral("a;b=c # d"));
    QTest::newRow("true") << key << QVariant(true);
    QTest::newRow("false") << key << QVariant(false);
    QTest::newRow("list") << key << QVariant(QStringList { "a, b", " c ", "", "@x", "\"q\"" });
    // The comma separates list elements, so unquoted this single element would come back as two.
    QTest::newRow("one-element list") << key << QVariant(QStringList { "only, one" });
    QTest::newRow("empty list") << key << QVariant(QStringList {});
    // The slash parts groups in a QSettings key, and %U with four hex digits stands for a
    // character, so the percent sign itself must be escaped.
    QTest::newRow("odd key") << QString::fromUtf8("键 with space/slash%UABCD=;") << QVariant(QStringLiteral("x"));
}

// Writes one value through the store, then reads it with QSettings and again through the reopened
// store; both must give back the same key and value.
void TestStorageManager::fileReadsBackAsWritten()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Converts what was read to the type written, because the file keeps plain text: QSettings may
    // answer a text for a truth value or a list of one.
    const auto check = [&](const QVariant &read) {
        if (value.typeId() == QMetaType::QStringList)
            QCOMPARE(read.toStringList(), value.toStringList());
        else if (value.typeId() == QMetaType::Bool)
            QCOMPARE(read.toBool(), value.toBool());
        else
            QCOMPARE(read.toString(), value.toString());
    };
    open();
    if (value.typeId() == QMetaType::QStringList)
        keyValueStore().setStringList(key, value.toStringList());
    else if (value.typeId() == QMetaType::Bool)
        keyValueStore().setBool(key, value.toBool());
    else
        keyValueStore().setString(key, value.toString());
    StorageManager::close();

    // Read as every earlier version read it.
    const QSettings file(filePath(), QSettings::IniFormat);
    // Exactly one key: an odd key must decode to itself, and the store must add none of its own.
    QCOMPARE(file.allKeys(), QStringList { key });
    check(file.value(key));
    // A failed QCOMPARE inside the lambda returns from the lambda only, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    open();
    QVERIFY(keyValueStore().contains(key));
    if (value.typeId() == QMetaType::QStringList)
        check(keyValueStore().getStringList(key));
    else if (value.typeId() == QMetaType::Bool)
        check(keyValueStore().getBool(key));
    else
        check(keyValueStore().getString(key));
}

} // namespace tst_storage_manager

CHENGXI_TEST(tst_storage_manager::TestStorageManager);
#include "tst_storage_manager.moc"
