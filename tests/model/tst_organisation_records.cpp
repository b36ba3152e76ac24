/*
 * Checks the records for organisations: their applications with review state, annexes and uploaded
 * files, and the request that creates an organisation. Data moves in two directions: an uploaded
 * file becomes an annex inside a CompanyInfo that is written out as JSON, and a reviewed
 * application is read into CompanyReviewInfoDetail and turned into a new CompanyInfo. Written JSON
 * is compared as dumped text, so key order and nulls count. The two directions do not use the same
 * JSON types for the same key, which is why reading and writing are tested apart.
 */
#include "support/test_main.h"
#include "model/entity/common_annex.h"
#include "model/entity/company_info.h"
#include "model/entity/company_review_info_detail.h"
#include "model/entity/company_review_status.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/organization_item.h"

#include "record_test.h"

#include <QTest>

namespace tst_organisation_records {

using namespace recordtest;

class TestOrganisationRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reviewStatus_data();
    void reviewStatus();
    void annexTypes();
    void annexFileSize_data();
    void annexFileSize();
    void annexRoundTrip();
    void createRequest();
    void createRequestFromApplication();
    void uploadedFile_data();
    void uploadedFile();
    void malformed_data();
    void malformed();
};

void TestOrganisationRecords::reviewStatus_data()
{
    QTest::addColumn<QByteArray>("json");
    // The enum values travel as int so that one column can also hold the missing state.
    QTest::addColumn<int>("status"); // -1 for none
    QTest::newRow("revoked") << QByteArray(R"({"status":"8"})") << int(CompanyReviewStatus::revoked);
    QTest::newRow("cancelled") << QByteArray(R"({"status":"3"})") << int(CompanyReviewStatus::cancelled);
    QTest::newRow("under review") << QByteArray(R"({"status":"0"})") << int(CompanyReviewStatus::underReview);
    // A code outside the known ones gives no status and does not throw, the same as empty text and
    // null.
    QTest::newRow("outside") << QByteArray(R"({"status":"4"})") << -1;
    QTest::newRow("empty") << QByteArray(R"({"status":""})") << -1;
    QTest::newRow("null") << QByteArray(R"({"status":null})") << -1;
}

void TestOrganisationRecords::reviewStatus()
{
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    const auto state = CompanyReviewInfoDetail::fromJson(parse(json)).reviewStatus();
    // The optional is folded into the table's form: its enum value as int, or -1 when it is empty.
    QCOMPARE(state ? int(*state) : -1, status);
}

void TestOrganisationRecords::annexTypes()
{
    QCOMPARE(getAnnexType(QStringLiteral("1212")), AnnexType::adminIdCardFront);
    // An unknown code gives an empty optional, and both conversions pass an empty input through,
    // so they can be chained without a check between them.
    QCOMPARE(getAnnexType(QStringLiteral("1213")), std::nullopt);
    QCOMPARE(getAnnexType(std::nullopt), std::nullopt);
    QCOMPARE(getAnnexTypeCode(AnnexType::corporateIdCardBack), QStringLiteral("1221"));
    QCOMPARE(getAnnexTypeCode(std::nullopt), std::nullopt);
}

void TestOrganisationRecords::annexFileSize_data()
{
    QTest::addColumn<QByteArray>("json");
    // Holds the dumped JSON, so 100 without quotes means a number was written even though text was
    // read.
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("text 100") << QByteArray(R"({"fileSize":"100"})") << QByteArray("100");
    // Text must be a whole number: "1.5" is not rounded but dropped to null. The real 2048.0 in
    // the next row is accepted and written as 2048.
    QTest::newRow("text 1.5") << QByteArray(R"({"fileSize":"1.5"})") << QByteArray("null");
    QTest::newRow("real 2048.0") << QByteArray(R"({"fileSize":2048.0})") << QByteArray("2048");
    QTest::newRow("null") << QByteArray(R"({"fileSize":null})") << QByteArray("null");
    QTest::newRow("missing") << QByteArray("{}") << QByteArray("null");
}

void TestOrganisationRecords::annexFileSize()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(dump(CommonAnnex::fromJson(parse(json)).toJson()["fileSize"]), written);
}

void TestOrganisationRecords::annexRoundTrip()
{
    // The keys stand in the writer's order, and fields without a value are written as null. Both
    // are needed for the text to come back unchanged.
    const QByteArray full = R"({"caseId":null,"createTime":"c","fileId":"f","fileName":"n","fileSize":12,)"
                            R"("fileSuffix":"jpg","fileUrl":"u","id":"a","modifyTime":"m","modifyUserId":null,)"
                            R"("modifyUserName":null,"typeCode":"1111"})";
    const auto annex = CommonAnnex::fromJson(parse(full));
    QCOMPARE(dump(annex.toJson()), full);
    const auto file = annex.toFileUploadInfo();
    // The file takes its id from the annex's fileId "f", not from the annex's own id "a".
    QCOMPARE(file.id, "f");
    QCOMPARE(file.createTime, "c");
    // An unknown type code is not kept: "9" is read without an error but written back as null.
    QCOMPARE(dump(CommonAnnex::fromJson(parse(R"({"typeCode":"9"})")).toJson()["typeCode"]), "null");
}

void TestOrganisationRecords::createRequest()
{
    CompanyInfo info;
    info.companyName = QStringLiteral("澄溪调解");
    // In the output below, the first value "f1" becomes the annex's fileId while its own id stays
    // null, and the last value "t" ends up in modifyTime, with createTime null.
    info.todoCompanyAnnexList.append(
        CommonAnnex::fromUpload(FileUploadInfo { QStringLiteral("f1"), QStringLiteral("n"), QStringLiteral("png"),
                                    QStringLiteral("u"), 5, QStringLiteral("t") },
            AnnexType::businessLicense));
    // Fixes the whole request for a nearly empty record: unset texts are null, businessType is
    // empty text, personLimit is -1 and reSubmit is the number 0. The annex type businessLicense
    // is written as "1111".
    QCOMPARE(dump(info.toJson()),
        R"({"socialCreditCode":null,"companyName":"澄溪调解","nickName":null,"corporateName":null,)"
        R"("corporatePhone":null,"corporateIdCard":null,"corporateSex":null,"corporateAddress":null,)"
        R"("corporateBirthday":null,"corporateIdCardExpireDate":null,"adminType":"2","adminName":null,)"
        R"("adminPhone":null,"adminIdCard":null,"adminIdCardExpireDate":null,"adminSex":null,)"
        R"("adminAddress":null,"adminBirthday":null,"businessType":"","address":null,"serviceAreas":null,)"
        R"("serviceAreasName":null,"reSubmit":0,"personLimit":-1,"todoCompanyAnnexList":[{"caseId":null,)"
        R"("createTime":null,"fileId":"f1","fileName":"n","fileSize":5,"fileSuffix":"png","fileUrl":"u",)"
        R"("id":null,"modifyTime":"t","modifyUserId":null,"modifyUserName":null,"typeCode":"1111"}]})");
    // adminType follows selectedCurrentCreator: a fresh record writes "2", and after this change
    // it writes "1".
    info.selectedCurrentCreator = false;
    info.companyType = CompanyType::lawFirm;
    // Written anew because the earlier text was a snapshot and does not follow later changes to
    // info.
    const Json json = info.toJson();
    QCOMPARE(dump(json["adminType"]), R"("1")");
    QCOMPARE(dump(json["businessType"]), R"("2")");
}

void TestOrganisationRecords::createRequestFromApplication()
{
    // The limit comes as the text "30" and is read as a number. areaEntityList is kept as raw
    // JSON, so even its mixed elements, an object and a 2, come through unchanged.
    const auto detail = CompanyReviewInfoDetail::fromJson(
        parse(R"({"companyName":"c","businessType":"1","personLimit":"30","reSubmit":"1","adminType":"1",)"
              R"("todoCompanyAnnexList":[{"fileId":"f"}],"areaEntityList":[{"a":1},2]})"));
    QCOMPARE(detail.personLimit, 30);
    QCOMPARE(dump(*detail.areaEntityList), R"([{"a":1},2])");
    const auto info = CompanyInfo::fromCompanyReviewInfo(detail);
    // The application's adminType "1" turns into false, which toJson writes as "1" again.
    QCOMPARE(info.selectedCurrentCreator, false);
    QCOMPARE(info.companyType, CompanyType::mediation);
    QVERIFY(info.reSubmit);
    QCOMPARE(info.todoCompanyAnnexList.size(), 1);
    const Json json = info.toJson();
    // The flag was read from the text "1" but is written as the number 1.
    QCOMPARE(dump(json["reSubmit"]), "1");
    // The limit of 30 is not carried over: the request holds -1, as for a fresh record.
    QCOMPARE(dump(json["personLimit"]), "-1");
    QCOMPARE(dump(json["companyName"]), R"("c")");
    // Without an adminType the result is false too, which differs from a CompanyInfo built in
    // code, whose default writes "2".
    QCOMPARE(CompanyInfo::fromCompanyReviewInfo(CompanyReviewInfoDetail::fromJson(parse("{}"))).selectedCurrentCreator,
        false);
}

void TestOrganisationRecords::uploadedFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("size");
    // A reply may name the file by fileId alone; an absent size is read as 0.
    QTest::newRow("fileId only") << QByteArray(R"({"fileId":"f"})") << "f" << qint64(0);
    // id wins when both are given. A size in text form is converted, so "2048" becomes 2048.
    QTest::newRow("both") << QByteArray(R"({"id":"i","fileId":"f","fileSize":"2048"})") << "i" << qint64(2048);
    // A null id counts as absent and fileId takes its place. The real size 12.9 is cut to 12, not
    // rounded to 13.
    QTest::newRow("id null") << QByteArray(R"({"id":null,"fileId":"f","fileSize":12.9})") << "f" << qint64(12);
    // Unreadable text gives 0 here, whereas an annex turns a size it cannot use, such as "1.5",
    // into null.
    QTest::newRow("size not a number") << QByteArray(R"({"id":"i","fileSize":"big"})") << "i" << qint64(0);
}

void TestOrganisationRecords::uploadedFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(qint64, size);
    const auto file = FileUploadInfo::fromJson(parse(json));
    QCOMPARE(file.id, id);
    QCOMPARE(file.fileSize, size);
    // Built in code, an absent size stays absent.
    FileUploadInfo built;
    built.id = id;
    built.fileSuffix = QStringLiteral("pdf");
    QCOMPARE(built.fileSize, std::nullopt);
}

void TestOrganisationRecords::malformed_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    // Sizes are lenient about text and real numbers but not about true, which throws and is not
    // taken as 1.
    QTest::newRow("annex size truth value") << reader<CommonAnnex>() << QByteArray(R"({"fileSize":true})");
    QTest::newRow("annex text as number") << reader<CommonAnnex>() << QByteArray(R"({"fileName":1})");
    // The application expects reSubmit as text; the number form that CompanyInfo writes is refused
    // here.
    QTest::newRow("application text as number") << reader<CompanyReviewInfoDetail>() << QByteArray(R"({"reSubmit":1})");
    QTest::newRow("application limit truth value")
        << reader<CompanyReviewInfoDetail>() << QByteArray(R"({"personLimit":true})");
    QTest::newRow("application annex not an object")
        << reader<CompanyReviewInfoDetail>() << QByteArray(R"({"todoCompanyAnnexList":["a"]})");
    QTest::newRow("search hit without id") << reader<OrganizationItem>() << QByteArray(R"({"companyName":"c"})");
    // The id is present but has the wrong type; it is not converted to "7".
    QTest::newRow("search hit id number") << reader<OrganizationItem>() << QByteArray(R"({"id":7})");
    QTest::newRow("file id number") << reader<FileUploadInfo>() << QByteArray(R"({"id":7})");
    // A list throws, while text that is no number just gives 0, as uploadedFile_data shows.
    QTest::newRow("file size list") << reader<FileUploadInfo>() << QByteArray(R"({"fileSize":[1]})");
}

void TestOrganisationRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    // The row's reader runs inside the check, so the record type under test is the one named in
    // the table.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_organisation_records

CHENGXI_TEST(tst_organisation_records::TestOrganisationRecords);
#include "tst_organisation_records.moc"
