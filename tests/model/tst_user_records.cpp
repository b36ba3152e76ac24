#include "support/test_main.h"
#include "model/entity/address_list_item.h"
#include "model/entity/company.h"
#include "model/entity/user_info.h"

#include "record_test.h"

#include <QTest>

namespace tst_user_records {

using namespace recordtest;

class TestUserRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void userWithOnlyIdTakesDefaults();
    void userRoundTrip();
    void pushFlag_data();
    void pushFlag();
    void companyReadAndWrite();
    void companyKind_data();
    void companyKind();
    void companyEqualityByJsonForm();
    void addressListItemRoundTrip();
    void malformed_data();
    void malformed();
};

void TestUserRecords::userWithOnlyIdTakesDefaults()
{
    const auto user = UserInfo::fromJson(parse(R"({"id":"u1"})"));
    QCOMPARE(dump(user.toJson()),
        R"({"id":"u1","accessToken":null,"employeeName":null,"headImgUrl":null,"mobile":null,)"
        R"("description":null,"orderReceivingStatus":"1","role":null,"isRealNameAuthentication":"0",)"
        R"("pushFlag":true,"practiceYear":null,"serviceAreas":null,"serviceAreasName":null})");
}

void TestUserRecords::userRoundTrip()
{
    const char *text
        = R"({"id":"u1","accessToken":"tok","employeeName":"张三","headImgUrl":"f9","mobile":"13800000000",)"
          R"("description":"d","orderReceivingStatus":"2","role":"1","isRealNameAuthentication":"1",)"
          R"("pushFlag":false,"practiceYear":"2","serviceAreas":"1,2","serviceAreasName":"甲,乙"})";
    const auto user = UserInfo::fromJson(parse(text));
    QVERIFY(!user.pushFlag); // the stored form keeps a switched-off push
    QCOMPARE(dump(user.toJson()), QByteArray(text));
    QCOMPARE(user.accessToken, QStringLiteral("tok"));
}

void TestUserRecords::pushFlag_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("on");
    QTest::newRow("\"1\" is off") << QByteArray(R"({"id":"u","pushFlag":"1"})") << false;
    QTest::newRow("\"0\"") << QByteArray(R"({"id":"u","pushFlag":"0"})") << true;
    QTest::newRow("empty text") << QByteArray(R"({"id":"u","pushFlag":""})") << true;
    QTest::newRow("null") << QByteArray(R"({"id":"u","pushFlag":null})") << true;
    QTest::newRow("missing") << QByteArray(R"({"id":"u"})") << true;
    QTest::newRow("number 1") << QByteArray(R"({"id":"u","pushFlag":1})") << true;
    QTest::newRow("truth value true") << QByteArray(R"({"id":"u","pushFlag":true})") << true;
}

void TestUserRecords::pushFlag()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, on);
    QCOMPARE(UserInfo::fromJson(parse(json)).pushFlag, on);
}

void TestUserRecords::companyReadAndWrite()
{
    const auto company = Company::fromJson(
        parse(R"({"companyName":"澄溪","nickName":"澄","address":"a","serviceAreas":"1","businessType":"2",)"
              R"("totalPeople":"12","applyCount":3.5,"adminIsCreator":true,"adminPhone":null,"adminName":"李"})"));
    QCOMPARE(company.id, QString());
    QCOMPARE(company.totalPeople, 12);
    QVERIFY(company.adminIsCreator);
    QCOMPARE(company.adminName, QStringLiteral("李"));
    QCOMPARE(dump(company.toJson()), R"({"id":"","companyName":"澄溪","nickName":"澄","businessType":"2"})");
    QCOMPARE(Company::fromJson(parse(R"({"totalPeople":12.7})")).totalPeople, 12);
}

void TestUserRecords::companyKind_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind"); // -1 for none
    QTest::newRow("mediation") << QByteArray(R"({"businessType":"1"})") << int(CompanyType::mediation);
    QTest::newRow("law firm") << QByteArray(R"({"businessType":"2"})") << int(CompanyType::lawFirm);
    QTest::newRow("other code") << QByteArray(R"({"businessType":"3"})") << -1;
    QTest::newRow("null") << QByteArray(R"({"businessType":null})") << -1;
}

void TestUserRecords::companyKind()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    const auto company = Company::fromJson(parse(json));
    QCOMPARE(company.companyType() ? int(*company.companyType()) : -1, kind);
    const bool mediation = kind == int(CompanyType::mediation);
    QCOMPARE(CompanyExtension::isMediationType(&company), mediation);
    QCOMPARE(CompanyExtension::isMediationType(std::optional(company)), mediation);
    QVERIFY(!CompanyExtension::isMediationType(nullptr));
    QVERIFY(!CompanyExtension::isMediationType(std::optional<Company>()));
}

void TestUserRecords::companyEqualityByJsonForm()
{
    auto a = Company::fromJson(parse(R"({"id":"c","companyName":"n","businessType":"1","totalPeople":3})"));
    auto b = Company::fromJson(parse(R"({"id":"c","companyName":"n","businessType":"1","adminName":"x"})"));
    QVERIFY(a == b);
    QVERIFY((QList<Company> { a, b } == QList<Company> { b, a }));
    b.nickName = QString();
    QVERIFY(a != b); // null and "" differ on the wire
}

void TestUserRecords::addressListItemRoundTrip()
{
    const auto item = AddressListItem::fromJson(
        parse(R"({"companyId":"c","role":"0","businessType":"1","status":"1","totalNewEmployee":"2",)"
              R"("company":{"id":"c","companyName":"n","adminIsCreator":false},)"
              R"("empList":[{"employeeName":"e","id":"i","role":"-1","mobile":"m","status":"1","ecId":"x",)"
              R"("isRealNameAuthentication":1,"isQualificationCertification":"1"}]})"));
    QCOMPARE(item.empList.size(), 1);
    QCOMPARE(item.empList[0].viewerRole, QStringLiteral("0"));
    QCOMPARE(item.empList[0].description, QString(""));
    QCOMPARE(dump(item.toJson()),
        R"({"companyId":"c","role":"0","businessType":"1","status":"1","empList":[{"employeeName":"e",)"
        R"("id":"i","role":"-1","mobile":"m","status":"1","headImgUrl":null,"ecId":"x",)"
        R"("orderReceivingStatus":"1","isQualificationCertification":true,"isRealNameAuthentication":false,)"
        R"("isHideMobile":null}],"totalNewEmployee":2,)"
        R"("company":{"id":"c","companyName":"n","nickName":null,"businessType":null}})");
    QVERIFY(AddressListItem::fromJson(parse(R"({"company":{}})")).empList.isEmpty());
}

void TestUserRecords::malformed_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    const Reader user = reader<UserInfo>();
    const Reader company = reader<Company>();
    const Reader item = reader<AddressListItem>();
    QTest::newRow("user without id") << user << QByteArray(R"({"mobile":"1"})");
    QTest::newRow("user id null") << user << QByteArray(R"({"id":null})");
    QTest::newRow("user number in text") << user << QByteArray(R"({"id":"u","mobile":13800000000})");
    QTest::newRow("user flag in text") << user << QByteArray(R"({"id":"u","orderReceivingStatus":true})");
    QTest::newRow("user not an object") << user << QByteArray(R"(["id"])");
    QTest::newRow("company text flag") << company << QByteArray(R"({"adminIsCreator":"true"})");
    QTest::newRow("company unkept key typed") << company << QByteArray(R"({"address":1})");
    QTest::newRow("company unkept count typed") << company << QByteArray(R"({"applyCount":true})");
    QTest::newRow("item without company") << item << QByteArray(R"({"role":"0"})");
    QTest::newRow("item company as text") << item << QByteArray(R"({"company":"{}"})");
    QTest::newRow("member without ecId")
        << item
        << QByteArray(
               R"({"company":{},"empList":[{"employeeName":"e","id":"i","role":"1","mobile":"m","status":"1"}]})");
    QTest::newRow("member not an object") << item << QByteArray(R"({"company":{},"empList":["e"]})");
}

void TestUserRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_user_records

CHENGXI_TEST(tst_user_records::TestUserRecords);
#include "tst_user_records.moc"
