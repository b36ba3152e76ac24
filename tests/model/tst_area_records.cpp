/*
 * Checks review records and the recursive area tree. For reviews it covers which keys decide the
 * state of a history row and of a join request. For areas it covers reading, writing, the nesting
 * limit and the reduction of a tree to province, city and district ids. Malformed input for these
 * records goes through a table of readers, where each row must end in a JsonReadError.
 */
#include "support/test_main.h"
#include "model/entity/address_info.h"
#include "model/entity/company_join_review_info_detail.h"
#include "model/entity/company_review_info.h"
#include "model/entity/emp_apply_item.h"

#include "record_test.h"

#include <QTest>

namespace tst_area_records {

using namespace recordtest;

namespace {

// A chain of nested nodes, `levels` deep in all.
QByteArray nestedTree(int levels)
{
    // All openings come first, then as many closings. Two levels give
    // {"id":"n","nodes":[{"id":"n","nodes":[]}]}, so the innermost node has an empty list.
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text += R"({"id":"n","nodes":[)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

} // namespace

class TestAreaRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void historyState_data();
    void historyState();
    void joinApplication();
    void areaTreeRoundTrip();
    void leaves();
    void depthLimit();
    void buildTriples();
    void malformed_data();
    void malformed();
};

void TestAreaRecords::historyState_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("state"); // -1 for none
    // With createId present, status "1" decides and gives passed; the joinId and approveStatus "8"
    // beside it have no effect.
    QTest::newRow("creation row wins") << QByteArray(
        R"({"createId":"c","joinId":"j","status":"1","approveStatus":"8"})")
                                       << int(CompanyReviewStatus::passed);
    // A null createId counts as missing, so the row is read as a join and approveStatus "8" gives
    // revoked.
    QTest::newRow("join row revoked") << QByteArray(R"({"createId":null,"joinId":"j","approveStatus":"8"})")
                                      << int(CompanyReviewStatus::revoked);
    // A join row takes no state from status, so without approveStatus the result is empty, shown
    // as -1.
    QTest::newRow("join row without state") << QByteArray(R"({"joinId":"j","status":"1"})") << -1;
}

void TestAreaRecords::historyState()
{
    QFETCH(QByteArray, json);
    QFETCH(int, state);
    const auto status = CompanyReviewInfo::fromJson(parse(json)).reviewStatus();
    QCOMPARE(status ? int(*status) : -1, state);
}

void TestAreaRecords::joinApplication()
{
    const auto detail = CompanyJoinReviewInfoDetail::fromJson(
        parse(R"({"id":"x","companyId":"c","role":"1","approveStatus":"2","approveRemark":"不符"})"));
    QCOMPARE(detail.companyId, "c");
    QCOMPARE(detail.reviewStatus(), CompanyReviewStatus::rejected);
    QCOMPARE(detail.approveRemark, "不符");
    const auto apply = EmpApplyItem::fromJson(parse(R"({"id":"r","headImg":null,"employeeName":"e"})"));
    QCOMPARE(apply.id, "r");
    QCOMPARE(apply.headImg, std::nullopt);
}

void TestAreaRecords::areaTreeRoundTrip()
{
    // The keys stand in the order the writer uses, since the result must match this text exactly.
    // The expanded flag is not part of it and starts as false after reading.
    const QByteArray text = R"({"id":"1","text":"省","nodes":[{"id":"11","text":"市","nodes":[],"isSelect":true}],)"
                            R"("isSelect":false})";
    const auto province = AddressInfo::fromJson(parse(text));
    QVERIFY(!province.expanded);
    QCOMPARE(dump(province.toJson()), text);
}

void TestAreaRecords::leaves()
{
    // A missing, null or non-list nodes value makes a leaf instead of an error. Once nodes is a
    // list, though, its entries must be objects, as malformed_data shows with ["x"].
    for (const char *json : { R"({"id":"1"})", R"({"id":"1","nodes":null,"isSelect":null})", R"({"nodes":"x"})" }) {
        const auto node = AddressInfo::fromJson(parse(json));
        QVERIFY(node.nodes.isEmpty());
        QVERIFY(!node.isSelect);
    }
}

void TestAreaRecords::depthLimit()
{
    // The limit is inclusive: a tree of exactly maxDepth levels is read, and one more level
    // throws.
    QCOMPARE(AddressInfo::fromJson(parse(nestedTree(AddressInfo::maxDepth))).nodes.size(), 1);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, AddressInfo::fromJson(parse(nestedTree(AddressInfo::maxDepth + 1))));
    // Far beyond the limit the reader must still stop with its own error rather than follow the
    // nesting to the end.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, AddressInfo::fromJson(parse(nestedTree(10000))));
}

void TestAreaRecords::buildTriples()
{
    QVERIFY(AddressIds::build({}).isEmpty());
    // The first province branches at both lower levels, so the result shows which children are
    // chosen.
    const AddressInfo province(QStringLiteral("p"), QStringLiteral("省"),
        { AddressInfo(QStringLiteral("c1"), QStringLiteral("市一"),
              { AddressInfo(QStringLiteral("d1"), QStringLiteral("区一")),
                  AddressInfo(QStringLiteral("d2"), QStringLiteral("区二")) }),
            AddressInfo(QStringLiteral("c2"), QStringLiteral("市二"),
                { AddressInfo(QStringLiteral("d3"), QStringLiteral("区三")) }) });
    const AddressInfo bare(QStringLiteral("q"), QStringLiteral("省二"));
    const auto triples = AddressIds::build({ province, bare });
    // There is one triple per province, not one per district. For p the first child is taken at
    // each level, giving p, c1, d1; c2, d2 and d3 do not appear.
    QCOMPARE(triples.size(), 2);
    QCOMPARE(dump(triples[0].toJson()), R"({"provinceId":"p","cityId":"c1","districtId":"d1"})");
    QCOMPARE(triples[0].deepestNode.text, "区一");
    // A province without cities still gives a triple, with null for both lower ids and the
    // province itself as deepestNode.
    QCOMPARE(dump(triples[1].toJson()), R"({"provinceId":"q","cityId":null,"districtId":null})");
    QCOMPARE(triples[1].deepestNode.id, "q");
}

void TestAreaRecords::malformed_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("history unkept key typed") << reader<CompanyReviewInfo>() << QByteArray(R"({"nickName":1})");
    QTest::newRow("history id as number") << reader<CompanyReviewInfo>() << QByteArray(R"({"createId":1})");
    QTest::newRow("join unkept key typed")
        << reader<CompanyJoinReviewInfoDetail>() << QByteArray(R"({"applyPersonMobile":138})");
    QTest::newRow("join request id list") << reader<EmpApplyItem>() << QByteArray(R"({"id":["r"]})");
    // Text is not converted to a truth value here, although null and a missing key both read as
    // false in leaves.
    QTest::newRow("area select as text") << reader<AddressInfo>() << QByteArray(R"({"isSelect":"true"})");
    QTest::newRow("area child not an object") << reader<AddressInfo>() << QByteArray(R"({"nodes":["x"]})");
    // The fault sits two levels below the root, so an error in a descendant must fail the whole
    // read instead of dropping that node.
    QTest::newRow("area deep child malformed")
        << reader<AddressInfo>() << QByteArray(R"({"nodes":[{"nodes":[{"text":5}]}]})");
}

void TestAreaRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_area_records

CHENGXI_TEST(tst_area_records::TestAreaRecords);
#include "tst_area_records.moc"
