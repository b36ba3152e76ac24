/*
 * Checks the addresses that BuildConfig gives for the three flavours, and how one environment
 * variable overrides them. The variable belongs to the whole process, so init saves and removes it
 * before each test or data row, and cleanup writes the saved value back.
 */
#include "support/test_main.h"
#include "config/build_config.h"

#include <QTest>

namespace tst_build_config {

class TestBuildConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The flavours' own addresses show with no override in the environment.
    void init()
    {
        m_baseUrlBefore = qgetenv("CHENGXI_BASE_URL");
        qunsetenv("CHENGXI_BASE_URL");
    }
    void cleanup() { qputenv("CHENGXI_BASE_URL", m_baseUrlBefore); }
    void addresses_data();
    void addresses();
    void baseUrlOverride();

private:
    // Carries the value from init to the matching cleanup.
    QByteArray m_baseUrlBefore;
};

void TestBuildConfig::addresses_data()
{
    QTest::addColumn<Flavor>("flavor");
    QTest::addColumn<QString>("agreement");
    QTest::addColumn<QString>("privacy");
    QTest::addColumn<QString>("socket");
    QTest::newRow("production") << Flavor::production
                                << "https://app.chengxi.example/staticResource/userAgreement.html"
                                << "https://app.chengxi.example/staticResource/privacyAgreement.html"
                                << "wss://app.chengxi.example/api/web-socket/ws";
    QTest::newRow("staging") << Flavor::staging << "http://staging.chengxi.example:8000/staticResource/userAgreement.html"
                             << "http://staging.chengxi.example:8000/staticResource/privacyAgreement.html"
                             << "ws://staging.chengxi.example:8000/api/web-socket/ws";
    // Develop breaks the pattern of the other two: its socket has a port of its own and no "/api"
    // in the path, so it can't be derived from the page addresses.
    QTest::newRow("develop") << Flavor::develop << "http://dev.chengxi.example:8000/staticResource/userAgreement.html"
                             << "http://dev.chengxi.example:8000/staticResource/privacyAgreement.html"
                             << "ws://dev.chengxi.example:19443/web-socket/ws";
}

void TestBuildConfig::addresses()
{
    QFETCH(Flavor, flavor);
    BuildConfig config;
    config.flavor = flavor;
    QFETCH(QString, agreement);
    QFETCH(QString, privacy);
    QFETCH(QString, socket);
    QCOMPARE(config.userAgreementUrl(), agreement);
    QCOMPARE(config.privacyAgreementUrl(), privacy);
    QCOMPARE(config.socketUrl(), socket);
}

void TestBuildConfig::baseUrlOverride()
{
    BuildConfig config;
    config.flavor = Flavor::production;
    // Set after the config was built and still obeyed. The socket keeps "/api" and turns http into
    // ws, while the agreement page drops "/api" and hangs from the host.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:4567/api");
    QCOMPARE(config.baseUrl(), QStringLiteral("http://127.0.0.1:4567/api"));
    QCOMPARE(config.socketUrl(), QStringLiteral("ws://127.0.0.1:4567/api/web-socket/ws"));
    QCOMPARE(config.userAgreementUrl(), QStringLiteral("http://127.0.0.1:4567/staticResource/userAgreement.html"));
    // The same object returns to its flavour's address, so the variable is read at each call and
    // not remembered.
    qunsetenv("CHENGXI_BASE_URL");
    QCOMPARE(config.baseUrl(), QStringLiteral("https://app.chengxi.example/api"));
}

} // namespace tst_build_config

CHENGXI_TEST(tst_build_config::TestBuildConfig);
#include "tst_build_config.moc"
