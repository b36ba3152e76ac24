/*
 * Checks how a device id is built and kept, along with the platform flags and package details.
 * Each test gets a fresh in-memory store and a fake identity, installed through global setters and
 * taken out again afterwards. SpHelper::getDeviceId reads the store first; failing that, it joins
 * the system name with the unique id or with random characters, and stores the result. The
 * identity test removes the fake to look at the machine it runs on.
 */
#include "support/test_main.h"
#include "manager/key_value_store.h"
#include "manager/sp_helper.h"
#include "util/device_utils.h"
#include "util/random_util.h"
#include "util/sys/platform_utils.h"

#include <QRegularExpression>
#include <QTest>

namespace tst_platform_utils {

namespace {

// Stands in for the system's answers. The fields are public so that a test can change them between
// calls; unique starts out with no value, which differs from an empty text.
class FakeIdentity final : public DeviceIdentity
{
public:
    QString os;
    std::optional<QString> unique;
    QString name;
    QString model;

    QString osName() const override { return os; }
    std::optional<QString> uniqueId() const override { return unique; }
    QString deviceName() const override { return name; }
    QString deviceModel() const override { return model; }
};

// Ten digits and 26 letters in each case make 62 characters, the count that
// randomBitUsesTheAlphabet expects to see.
const QString kAlphabet = QStringLiteral("012345qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM6789");

} // namespace

class TestPlatformUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void deviceId_data();
    void deviceId();
    void storedIdSurvivesIdentityChange();
    void randomBitUsesTheAlphabet();
    void deviceFlags_data();
    void deviceFlags();
    void systemIdentityOnThisMachine();
    void packageInformation();

private:
    MemoryKeyValueStore m_store;
    FakeIdentity m_identity;
};

void TestPlatformUtils::init()
{
    // Assigning fresh values keeps the addresses of both members, and it is those addresses that
    // the setters below receive. Qt runs this before every data row too, so no row sees the id
    // stored by the one before.
    m_store = MemoryKeyValueStore();
    m_identity = FakeIdentity();
    setKeyValueStore(&m_store);
    PlatformUtils::setIdentity(&m_identity);
}

void TestPlatformUtils::cleanup()
{
    // The setters hold pointers to members of this object, so both are cleared before it can go
    // away.
    PlatformUtils::setIdentity(nullptr);
    setKeyValueStore(nullptr);
}

// Each row: the system's name and unique id (hasUnique false: none), the
// stored id ("" for none), and the pattern the answer must match in full.
void TestPlatformUtils::deviceId_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("hasUnique");
    QTest::addColumn<QString>("unique");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    const QString random = QStringLiteral("[0-9A-Za-z]{20}");
    // A stored id is returned as it is: abc has neither the system prefix nor the length asked of
    // a Windows name.
    QTest::newRow("stored short id kept") << "windows" << true << "OFFICE12"
                                          << "abc"
                                          << "abc";
    QTest::newRow("windows computer name") << "windows" << true << "DESKTOP-4F2K9QH"
                                           << ""
                                           << "windows-DESKTOP-4F2K9QH";
    // Eight characters is the shortest Windows name that is used. OFFICE12 has eight and is kept,
    // while OFFICE1 in the next row has seven and gives way to 20 random characters.
    QTest::newRow("windows 8-char name kept") << "windows" << true << "OFFICE12"
                                              << ""
                                              << "windows-OFFICE12";
    QTest::newRow("windows 7-char name random") << "windows" << true << "OFFICE1"
                                                << ""
                                                << "windows-" + random;
    // arm64 and x86_64 name a processor type shared by many machines, so they cannot tell devices
    // apart and the id must be random.
    QTest::newRow("macos arm64 random") << "macos" << true << "arm64"
                                        << ""
                                        << "macos-" + random;
    QTest::newRow("macos x86_64 random") << "macos" << true << "x86_64"
                                         << ""
                                         << "macos-" + random;
    QTest::newRow("linux machine id") << "linux" << true << "0123456789abcdef0123456789abcdef"
                                      << ""
                                      << "linux-0123456789abcdef0123456789abcdef";
    // An empty machine id is treated like none at all; otherwise each such machine would end up
    // with the same id, linux- and nothing more.
    QTest::newRow("linux empty machine id") << "linux" << true << ""
                                            << ""
                                            << "linux-" + random;
    QTest::newRow("android id") << "android" << true << "9774d56d682e549c"
                                << ""
                                << "android-9774d56d682e549c";
    QTest::newRow("ios vendor id") << "ios" << true << "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
                                   << ""
                                   << "ios-E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    QTest::newRow("other system without id") << "fuchsia" << false << ""
                                             << ""
                                             << "fuchsia-" + random;
}

void TestPlatformUtils::deviceId()
{
    QFETCH(QString, os);
    QFETCH(bool, hasUnique);
    QFETCH(QString, unique);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    m_identity.os = os;
    // For rows without an id the field keeps the empty optional set by init, since an empty text
    // would be a different case.
    if (hasUnique)
        m_identity.unique = unique;
    if (!stored.isEmpty())
        m_store.setString(QStringLiteral("kDeviceId"), stored);

    const QString id = SpHelper::getDeviceId();

    // Anchoring makes the pattern cover the whole id, so 21 random characters would fail. The
    // fixed ids in the table hold only letters, digits and hyphens, which match themselves.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(expected));
    QVERIFY2(pattern.match(id).hasMatch(), qPrintable(id));
    QCOMPARE(m_store.getString(QStringLiteral("kDeviceId")), id);
    // The random part is drawn once, then read back from the store.
    QCOMPARE(SpHelper::getDeviceId(), id);
}

void TestPlatformUtils::storedIdSurvivesIdentityChange()
{
    m_identity.os = QStringLiteral("windows");
    m_identity.unique = QStringLiteral("OFFICE12");
    const QString first = SpHelper::getDeviceId();
    // The computer's new name must not change an id already handed out. Only after the stored key
    // is removed below is the id built again, this time from the new name.
    m_identity.unique = QStringLiteral("RENAMED-PC");
    QCOMPARE(SpHelper::getDeviceId(), first);

    m_store.remove(QStringLiteral("kDeviceId"));
    QCOMPARE(SpHelper::getDeviceId(), QStringLiteral("windows-RENAMED-PC"));
}

void TestPlatformUtils::randomBitUsesTheAlphabet()
{
    QSet<QChar> seen;
    QSet<QString> texts;
    for (int i = 0; i < 200; ++i) {
        // The 200 texts of 20 characters make the 4000 draws counted below. If each letter is
        // equally likely, the chance of missing one is about 62 × (61/62)^4000, far too small to
        // make the test unstable.
        const QString text = RandomUtil::randomBit();
        QCOMPARE(text.size(), 20);
        for (QChar c : text) {
            QVERIFY2(kAlphabet.contains(c), qPrintable(text));
            seen.insert(c);
        }
        texts.insert(text);
    }
    QCOMPARE(texts.size(), 200);
    // 4000 draws over 62 letters reach every one of them.
    QCOMPARE(seen.size(), 62);
}

void TestPlatformUtils::deviceFlags_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("mobile");
    // Names the single system flag that must be true; empty means none of the five.
    QTest::addColumn<QString>("only");
    QTest::newRow("windows") << "windows" << true << false << "windows";
    QTest::newRow("linux") << "linux" << true << false << "linux";
    QTest::newRow("macos") << "macos" << true << false << "macos";
    QTest::newRow("android") << "android" << false << true << "android";
    QTest::newRow("ios") << "ios" << false << true << "ios";
    // An unknown system is neither desktop nor mobile, so code must not take one flag as the
    // opposite of the other.
    QTest::newRow("other") << "fuchsia" << false << false << "";
}

void TestPlatformUtils::deviceFlags()
{
    QFETCH(QString, os);
    QFETCH(bool, desktop);
    QFETCH(bool, mobile);
    QFETCH(QString, only);
    m_identity.os = os;
    QCOMPARE(Device::isDesktop(), desktop);
    QCOMPARE(Device::isMobile(), mobile);
    QCOMPARE(Device::isWindows(), only == u"windows");
    QCOMPARE(Device::isLinux(), only == u"linux");
    QCOMPARE(Device::isMacOS(), only == u"macos");
    QCOMPARE(Device::isAndroid(), only == u"android");
    QCOMPARE(Device::isIOS(), only == u"ios");
}

void TestPlatformUtils::systemIdentityOnThisMachine()
{
    // Null brings back the real system identity. The store from init stays in place, so the id
    // made here goes to memory only. The expected values hold only when the tests run on Linux.
    PlatformUtils::setIdentity(nullptr);
    QCOMPARE(PlatformUtils::getDevicePlatform(), QStringLiteral("linux"));
    QVERIFY(Device::isLinux());
    QVERIFY(!PlatformUtils::getDeviceName().isEmpty());
    QVERIFY(!PlatformUtils::getDeviceMode().isEmpty());
    QVERIFY(SpHelper::getDeviceId().startsWith(QStringLiteral("linux-")));
}

void TestPlatformUtils::packageInformation()
{
    // The version must be exactly three numbers with dots between them, with no suffix.
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(PlatformUtils::getAppVersion()).hasMatch());
    // The build number is compared as fixed text, so this line has to change whenever the
    // application's build number does.
    QCOMPARE(PlatformUtils::getAppBuildVersion(), QStringLiteral("6"));
    QVERIFY(!PlatformUtils::getAppBundleId().isEmpty());
}

} // namespace tst_platform_utils

CHENGXI_TEST(tst_platform_utils::TestPlatformUtils);
#include "tst_platform_utils.moc"
