/*
 * Checks how loosely typed JSON values are read as numbers, maps and lists. Rows give the input as
 * JSON text, which each test parses before handing it to JsonTransformUtil. The readers differ in
 * strictness: for some wrong types they fall back to zero, null or an empty container, and for
 * others they throw JsonReadError. The tables fix which reader does which, and the last test shows
 * that lists are handed back by reference.
 */
#include "support/test_main.h"
#include "util/json_transform_util.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <limits>

namespace tst_json_transform_util {

class TestJsonTransformUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void parseIntRejectsNonNumbers_data();
    void parseIntRejectsNonNumbers();
    void maps_data();
    void maps();
    void lists_data();
    void lists();
    void listsAreTheSameList();
};

// Each row: the JSON text of the input, then parseInt, parseDoubleOrNull
// (as JSON text, "null" for none) and parseDouble.
void TestJsonTransformUtil::numbers_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("asInt");
    QTest::addColumn<QString>("asDoubleOrNull");
    QTest::addColumn<double>("asDouble");
    QTest::newRow("null") << "null" << qint64(0) << "null" << 0.0;
    QTest::newRow("whole") << "12" << qint64(12) << "12.0" << 12.0;
    QTest::newRow("negative whole") << "-3" << qint64(-3) << "-3.0" << -3.0;
    // A real number loses its fraction toward zero, so 7.9 gives 7 and -7.9 gives -7.
    QTest::newRow("real truncates") << "7.9" << qint64(7) << "7.9" << 7.9;
    QTest::newRow("negative real truncates toward zero") << "-7.9" << qint64(-7) << "-7.9" << -7.9;
    QTest::newRow("whole text") << "\"12\"" << qint64(12) << "12.0" << 12.0;
    QTest::newRow("negative whole text") << "\"-3\"" << qint64(-3) << "-3.0" << -3.0;
    // Text is not treated like a number here: as an integer "7.9" gives 0 rather than 7, because
    // the text is not a whole number, while the real readers still give 7.9.
    QTest::newRow("real text") << "\"7.9\"" << qint64(0) << "7.9" << 7.9;
    QTest::newRow("empty text") << "\"\"" << qint64(0) << "null" << 0.0;
    QTest::newRow("other text") << "\"abc\"" << qint64(0) << "null" << 0.0;
    // Values outside the 64-bit signed range stop at its nearest end. That includes the unsigned
    // row below, which is too large for qint64 although it is a whole number.
    QTest::newRow("huge real clamps") << "1e300" << std::numeric_limits<qint64>::max() << "1e300" << 1e300;
    QTest::newRow("huge negative real clamps") << "-1e300" << std::numeric_limits<qint64>::min() << "-1e300" << -1e300;
    QTest::newRow("beyond 64 bits unsigned") << "18446744073709551615" << std::numeric_limits<qint64>::max()
                                             << "18446744073709551615.0" << 18446744073709551615.0;
}

void TestJsonTransformUtil::numbers()
{
    QFETCH(QString, input);
    QFETCH(qint64, asInt);
    QFETCH(QString, asDoubleOrNull);
    QFETCH(double, asDouble);
    const Json value = Json::parse(input.toStdString());
    QCOMPARE(JsonTransformUtil::parseInt(value), asInt);
    const auto orNull = JsonTransformUtil::parseDoubleOrNull(value);
    const Json expected = Json::parse(asDoubleOrNull.toStdString());
    // Presence is compared before the value is read, so an empty result is never dereferenced and
    // a missing one cannot slip through the check below.
    QCOMPARE(orNull.has_value(), !expected.is_null());
    if (orNull)
        QCOMPARE(*orNull, expected.get<double>());
    QCOMPARE(JsonTransformUtil::parseDouble(value), asDouble);
}

void TestJsonTransformUtil::parseIntRejectsNonNumbers_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("true") << "true";
    QTest::newRow("list") << "[1]";
    QTest::newRow("object") << "{\"a\":1}";
}

void TestJsonTransformUtil::parseIntRejectsNonNumbers()
{
    QFETCH(QString, input);
    const Json value = Json::parse(input.toStdString());
    // Null and unreadable text count as 0 for parseInt, but a truth value, list or object is an
    // error.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonTransformUtil::parseInt(value));
    // The real readers answer null / 0.0 for the same inputs.
    QVERIFY(!JsonTransformUtil::parseDoubleOrNull(value));
    QCOMPARE(JsonTransformUtil::parseDouble(value), 0.0);
}

// Expected "throws" when the read must fail.
void TestJsonTransformUtil::maps_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << "null" << "{}";
    // Keys come back in their original order, b before a, and the comparison in maps is on the
    // dumped text, so sorted keys would fail this row.
    QTest::newRow("object") << R"({"b":1,"a":2})" << R"({"b":1,"a":2})";
    QTest::newRow("object text") << R"("{\"x\":\"y\"}")" << R"({"x":"y"})";
    // Text must hold an object, otherwise the read throws. The same list given directly, as in a
    // row below, quietly gives an empty map.
    QTest::newRow("list text") << R"("[1,2]")" << "throws";
    QTest::newRow("malformed text") << R"("{oops")" << "throws";
    QTest::newRow("list") << "[1]" << "{}";
    QTest::newRow("number") << "5" << "{}";
    QTest::newRow("truth value") << "false" << "{}";
}

void TestJsonTransformUtil::maps()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const Json value = Json::parse(input.toStdString());
    // The marker cannot be confused with a real result, because dumped JSON text is never the bare
    // word throws.
    if (expected == u"throws") {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonTransformUtil::transformMap(value));
        return;
    }
    QCOMPARE(QString::fromStdString(JsonTransformUtil::transformMap(value).dump()), expected);
}

void TestJsonTransformUtil::lists_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("fromContent");
    QTest::newRow("null") << "null" << "[]" << "[]";
    // A bare list is fine for transformList but an error for transformListFromContent, which
    // expects an object or null around it.
    QTest::newRow("list") << "[1,2]" << "[1,2]" << "throws";
    QTest::newRow("object with content") << R"({"content":[{"id":1}]})" << "[]" << R"([{"id":1}])";
    QTest::newRow("object without content") << R"({"total":0})" << "[]" << "[]";
    // Once there is an object, a content field that is null, missing or not a list gives an empty
    // list instead of an exception.
    QTest::newRow("null content") << R"({"content":null})" << "[]" << "[]";
    QTest::newRow("object content") << R"({"content":{}})" << "[]" << "[]";
    QTest::newRow("text") << R"("abc")" << "[]" << "throws";
    QTest::newRow("number") << "3" << "[]" << "throws";
    QTest::newRow("truth value") << "true" << "[]" << "throws";
}

void TestJsonTransformUtil::lists()
{
    QFETCH(QString, input);
    QFETCH(QString, list);
    QFETCH(QString, fromContent);
    const Json value = Json::parse(input.toStdString());
    QCOMPARE(QString::fromStdString(JsonTransformUtil::transformList(value).dump()), list);
    if (fromContent == u"throws")
        QVERIFY_THROWS_EXCEPTION(JsonReadError, JsonTransformUtil::transformListFromContent(value));
    else
        QCOMPARE(QString::fromStdString(JsonTransformUtil::transformListFromContent(value).dump()), fromContent);
}

void TestJsonTransformUtil::listsAreTheSameList()
{
    const Json page = Json::parse(R"({"content":[1,2,3]})");
    // Equal addresses prove that no copy is made. The result therefore lives only as long as the
    // JSON value it was taken from, so a caller must keep page alive while using the list.
    QCOMPARE(&JsonTransformUtil::transformListFromContent(page), &page["content"]);
    QCOMPARE(&JsonTransformUtil::transformList(page["content"]), &page["content"]);
}

} // namespace tst_json_transform_util

CHENGXI_TEST(tst_json_transform_util::TestJsonTransformUtil);
#include "tst_json_transform_util.moc"
