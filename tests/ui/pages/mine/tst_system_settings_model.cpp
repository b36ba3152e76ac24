/*
 * Checks the settings view model without any page: what a version check sends, when its answer
 * counts as an update, what a failure leaves behind, and how years-of-practice codes turn into
 * labels. The version cases program the fake service, run `checkUpdate()` to its end, and then
 * read the model or the last recorded request, so they need no waiting. They share one service,
 * which is reset before each data row. The years-of-practice cases only call conversion functions
 * and send nothing.
 */
#include "support/test_main.h"
#include "support/fake_service.h"
#include "support/fixed_identity.h"
#include "support/run_task.h"
#include "ui/pages/mine/view_data/practice_year_type.h"
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "util/sys/platform_utils.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_system_settings_model {

using testsupport::FakeService;
using testsupport::FixedIdentity;
using testsupport::runTask;

namespace settings_model_test {
const QString kCheckVersion = QStringLiteral("/version-service/version/checkVersion");

// Kept outside the class because a Qt message handler is a plain function pointer and can capture
// nothing.
QStringList capturedLog;
// Stands in for the handler that was installed, and passes nothing on to it while it is in place.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// The version check that the home page and the settings share, and the
// years-of-practice table.
class TestSystemSettingsModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }
    void init() { m_service.reset(); }

    // Each system name maps to the code sent as `optSystem`. Windows and Linux share code 3, so
    // the mapping cannot be read backwards.
    void checkUpdate_asksForThisSystemsPackage_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("optSystem");
        QTest::newRow("android") << "android" << "1";
        QTest::newRow("ios") << "ios" << "2";
        QTest::newRow("macos") << "macos" << "4";
        QTest::newRow("windows") << "windows" << "3";
        QTest::newRow("linux") << "linux" << "3";
    }
    void checkUpdate_asksForThisSystemsPackage()
    {
        QFETCH(QString, os);
        QFETCH(QString, optSystem);
        // Has to exist before the check runs and stay alive through the comparisons, since the
        // expected version and bundle id are read from `PlatformUtils` under the same identity.
        FixedIdentity identity(os);
        m_service.replyData(
            "GET", kCheckVersion, Json { { "hasUpdate", true }, { "path", "https://x.test/a" }, { "content", "新" } });
        SystemSettingsModel model;
        // Connected before the check, as a spy counts only what is emitted after it was created.
        QSignalSpy changed(&model, &BaseModel::changed);
        runTask(model.checkUpdate());
        const auto query = m_service.lastTo(kCheckVersion).query;
        // The exact size makes an added parameter fail the case, and the lookups by index below
        // fix the order as well.
        QCOMPARE(query.size(), 4);
        QCOMPARE(query.at(0), qMakePair(QStringLiteral("versionCode"), std::optional(PlatformUtils::getAppBuildVersion())));
        QCOMPARE(query.at(1), qMakePair(QStringLiteral("projectType"), std::optional(QStringLiteral("1"))));
        QCOMPARE(query.at(2), qMakePair(QStringLiteral("projectCode"), std::optional(PlatformUtils::getAppBundleId())));
        QCOMPARE(query.at(3), qMakePair(QStringLiteral("optSystem"), std::optional(optSystem)));
        // One successful check tells listeners once, not once for each field it fills.
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.isHaveNewVersion());
        QCOMPARE(model.remoteVersion()->content, QStringLiteral("新"));
    }

    // An update is offered only with `hasUpdate` true and an address that is present and not
    // empty. A missing field counts like a false or an empty one, so `{}` is a valid answer
    // offering nothing.
    void isHaveNewVersion_needsAnUpdateWithAnAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("offered");
        QTest::newRow("update with address") << QByteArray(R"({"hasUpdate":true,"path":"dl/p"})") << true;
        QTest::newRow("empty address") << QByteArray(R"({"hasUpdate":true,"path":""})") << false;
        QTest::newRow("no address") << QByteArray(R"({"hasUpdate":true})") << false;
        QTest::newRow("no update") << QByteArray(R"({"hasUpdate":false,"path":"dl/p"})") << false;
        QTest::newRow("nothing said") << QByteArray(R"({})") << false;
    }
    void isHaveNewVersion_needsAnUpdateWithAnAddress()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, offered);
        FixedIdentity identity;
        SystemSettingsModel model;
        // Before any answer there is nothing to offer, and asking the model must already work.
        QVERIFY(!model.isHaveNewVersion());
        m_service.replyData("GET", kCheckVersion, Json::parse(reply.toStdString()));
        runTask(model.checkUpdate());
        // Even `{}` leaves an answer in the model, so a false below comes from its fields and not
        // from a check that failed.
        QVERIFY(model.remoteVersion());
        QCOMPARE(model.isHaveNewVersion(), offered);
    }

    void checkUpdate_failureKeepsTheLastAnswerAndLogsOnlyItsKind()
    {
        FixedIdentity identity;
        SystemSettingsModel model;
        m_service.replyData("GET", kCheckVersion, Json { { "hasUpdate", true }, { "path", "https://x.test/a" } });
        runTask(model.checkUpdate());
        QVERIFY(model.isHaveNewVersion());

        // The failure's message carries a phone number on purpose: the log may name the kind of
        // failure but must not repeat what the service said.
        m_service.replyEnvelope("GET", kCheckVersion, 500, QStringLiteral("13800000000 的秘密"), nullptr);
        // Created after the first check, whose own signal would otherwise be counted. A failed
        // check changes nothing and so tells nobody.
        QSignalSpy changed(&model, &BaseModel::changed);
        capturedLog.clear();
        const auto previous = qInstallMessageHandler(captureLog);
        runTask(model.checkUpdate());
        // Put back before the first comparison. A failing QCOMPARE returns from the function at
        // once and would leave the capturing handler installed for the cases that follow.
        qInstallMessageHandler(previous);
        QCOMPARE(changed.size(), 0);
        QVERIFY(model.isHaveNewVersion());
        // Joined into one text, so the checks hold whichever message carries the words, and a
        // failure prints all of it.
        const QString log = capturedLog.join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("version check failed")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("NotSuccessException")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("13800000000")), qPrintable(log));
    }

    // A code outside 0 to 3, and an empty one, falls back to the first range: "7" reads as 1-3年,
    // just as "0" does.
    void practiceYear_codesAndLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0" << "1-3年";
        QTest::newRow("1") << "1" << "3-5年";
        QTest::newRow("2") << "2" << "5-10年";
        QTest::newRow("3") << "3" << "10年以上";
        QTest::newRow("unknown") << "7" << "1-3年";
        QTest::newRow("empty") << "" << "1-3年";
    }
    void practiceYear_codesAndLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(PracticeYearTypeExtension::disPlayDesc(getPracticeYearType(code)), label);
    }

    // The order of `practiceYearTypeList` is the order a picker shows, so labels and codes are
    // compared as whole lists. A moved, added or dropped member fails here.
    void practiceYear_pickersOfferTheRangesInOrder()
    {
        QStringList labels;
        QStringList codes;
        for (PracticeYearType type : practiceYearTypeList) {
            labels << PracticeYearTypeExtension::disPlayDesc(type);
            codes << PracticeYearTypeExtension::value(type);
        }
        QCOMPARE(labels, QStringList({ "1-3年", "3-5年", "5-10年", "10年以上" }));
        QCOMPARE(codes, QStringList({ "0", "1", "2", "3" }));
        // Each code reads back as the member it came from.
        for (PracticeYearType type : practiceYearTypeList)
            QCOMPARE(getPracticeYearType(PracticeYearTypeExtension::value(type)), type);
    }

private:
    FakeService m_service;
};

} // namespace settings_model_test

} // namespace tst_system_settings_model

CHENGXI_TEST(tst_system_settings_model::settings_model_test::TestSystemSettingsModel);
#include "tst_system_settings_model.moc"
