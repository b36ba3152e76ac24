/*
 * Checks how account records are read from JSON text and written back. One test inspects fields
 * after reading sparse input, another compares rewritten records as exact text, and the last
 * expects a JsonReadError for input of the wrong shape. The two table-driven tests carry a
 * std::function per row, so one test body serves several record types. Qt Test runs each slot
 * ending in _data first and then calls its partner once per row.
 */
#include "support/test_main.h"
#include "model/entity/business_license_info.h"
#include "model/entity/certification_info.h"
#include "model/entity/help_item_info.h"
#include "model/entity/id_card_info.h"
#include "model/entity/image_code_info.h"
#include "model/entity/recent_login_device.h"

#include "record_test.h"

#include <QTest>

namespace tst_account_records {

using namespace recordtest;

// Because the Q_OBJECT class lives in a source file, its generated moc file has to be included
// after the class, at the end of the file.
class TestAccountRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectsTakeDefaults();
    void writers_data();
    void writers();
    void malformed_data();
    void malformed();
};

void TestAccountRecords::emptyObjectsTakeDefaults()
{
    // Missing text keys fall into two groups: lawyerCoName becomes an empty string, while
    // refuseReason stays nullopt.
    const auto certification = CertificationInfo::fromJson(parse(R"({"status":"7"})"));
    QCOMPARE(certification.status, QStringLiteral("7"));
    QCOMPARE(certification.lawyerCoName, QString(""));
    QCOMPARE(certification.refuseReason, std::nullopt);
    const auto device = RecentLoginDevice::fromJson(parse("{}"));
    QVERIFY(!device.isCurrentDevice);
    // The whole text is compared, so this fixes the key order as well as the empty defaults.
    QCOMPARE(
        dump(device.toJson()), R"({"id":"","model":"","devicePlatform":"","brand":"","deviceId":"","loginTime":""})");
    const auto card = IDCardInfo::fromJson(parse(R"({"sex":"男","name":"x"})"));
    QCOMPARE(card.id, std::nullopt);
    QCOMPARE(card.sex, QStringLiteral("男"));
    const auto license = BusinessLicenseInfo::fromJson(parse(R"({"registCode":"91","address":"a"})"));
    QCOMPARE(license.registCode, QStringLiteral("91"));
    QCOMPARE(license.legalPerson, std::nullopt);
}

void TestAccountRecords::writers_data()
{
    QTest::addColumn<Rewriter>("rewrite");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // A missing id is written as "0" and missing content as an empty string. The title has no such
    // default: leaving it out is an error in malformed_data.
    QTest::newRow("help with only a title") << rewriter<HelpItemInfo>() << QByteArray(R"({"title":"t"})")
                                            << QByteArray(R"({"id":"0","title":"t","content":""})");
    // A null id counts as missing and also becomes "0".
    QTest::newRow("help null id") << rewriter<HelpItemInfo>()
                                  << QByteArray(R"({"content":"<b>c</b>","id":null,"title":"t"})")
                                  << QByteArray(R"({"id":"0","title":"t","content":"<b>c</b>"})");
    // The output order comes from the writer, not the input: id is read first here but written
    // last.
    QTest::newRow("image code") << rewriter<ImageCodeInfo>()
                                << QByteArray(R"({"id":"i","codeImage":"iVBO","imgCode":"ab12"})")
                                << QByteArray(R"({"codeImage":"iVBO","imgCode":"ab12","id":"i"})");
    QTest::newRow("device") << rewriter<RecentLoginDevice>()
                            << QByteArray(R"({"loginTime":"t","deviceId":"d","brand":"b","devicePlatform":"p",)"
                                          R"("model":"m","id":"1"})")
                            << QByteArray(R"({"id":"1","model":"m","devicePlatform":"p","brand":"b","deviceId":"d",)"
                                          R"("loginTime":"t"})");
}

void TestAccountRecords::writers()
{
    QFETCH(Rewriter, rewrite);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(dump(rewrite(parse(input))), output);
}

void TestAccountRecords::malformed_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    // A number is refused even under a key that the record does not keep, so type checks reach
    // beyond the stored fields.
    QTest::newRow("certification unkept key typed")
        << reader<CertificationInfo>() << QByteArray(R"({"cardImageFrontUrl":1})");
    QTest::newRow("certification status number") << reader<CertificationInfo>() << QByteArray(R"({"status":2})");
    QTest::newRow("device text as list") << reader<RecentLoginDevice>() << QByteArray(R"({"model":["m"]})");
    QTest::newRow("license unkept address number") << reader<BusinessLicenseInfo>() << QByteArray(R"({"address":1})");
    QTest::newRow("license unkept date number")
        << reader<BusinessLicenseInfo>() << QByteArray(R"({"establishmentDate":20200101})");
    QTest::newRow("id card number as number") << reader<IDCardInfo>() << QByteArray(R"({"id":123})");
    QTest::newRow("help without title") << reader<HelpItemInfo>() << QByteArray(R"({"id":"1"})");
    // The other two keys are valid, which leaves the missing id as the only cause of the error.
    QTest::newRow("image code without id")
        << reader<ImageCodeInfo>() << QByteArray(R"({"codeImage":"c","imgCode":"i"})");
    QTest::newRow("image code null image")
        << reader<ImageCodeInfo>() << QByteArray(R"({"codeImage":null,"imgCode":"i","id":"1"})");
    // This is valid JSON, so parsing succeeds and the error has to come from the record reader.
    QTest::newRow("not an object") << reader<CertificationInfo>() << QByteArray("null");
}

void TestAccountRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_account_records

CHENGXI_TEST(tst_account_records::TestAccountRecords);
#include "tst_account_records.moc"
