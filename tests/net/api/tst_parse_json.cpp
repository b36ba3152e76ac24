/*
 * Checks parseJson against nlohmann's Json::parse, used as the reference for both accepted and
 * rejected text. For valid rows both parsers read the same bytes and sameTree compares the results
 * node by node, types included. For malformed rows the library must throw as well, and parseJson
 * must throw a JsonReadError whose message does not quote the input. The nested and manyKeys
 * helpers build the rows too large to write out.
 */
#include "support/test_main.h"
#include "net/api/parse_json.h"

#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tst_parse_json {

namespace {

// Equal as operator== sees it and of the same type at every node (operator==
// takes 12 for 12.0 and 1 signed for 1 unsigned). Iterative: the deep rows
// nest far beyond a safe recursion.
bool sameTree(const Json &left, const Json &right)
{
    std::vector<std::pair<const Json *, const Json *>> pending { { &left, &right } };
    while (!pending.empty()) {
        // The pair is copied before pop_back destroys the stored one; a reference would dangle
        // here.
        const auto [a, b] = pending.back();
        pending.pop_back();
        // Equal sizes let the loops below step through both containers while checking the end of
        // only one.
        if (a->type() != b->type() || a->size() != b->size())
            return false;
        if (a->is_object()) {
            auto x = a->items().begin();
            auto y = b->items().begin();
            for (; x != a->items().end(); ++x, ++y) {
                // Members are compared in iteration order rather than looked up by key, so a
                // difference in order counts as a mismatch.
                if (x.key() != y.key())
                    return false;
                pending.push_back({ &x.value(), &y.value() });
            }
        } else if (a->is_array()) {
            for (std::size_t i = 0; i < a->size(); ++i)
                pending.push_back({ &(*a)[i], &(*b)[i] });
        } else if (*a != *b) {
            // Only leaves reach operator==, which keeps its own recursion out of the deep rows.
            return false;
        }
    }
    return true;
}

// Repeats open and close depth times each around inner. Passing an empty close gives unclosed
// text, and one unit may open several levels.
std::string nested(int depth, const std::string &open, const std::string &inner, const std::string &close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Builds one object of count members, each valued with its index. With repeatEvery 7, i = 6 writes
// "k3":6 after the earlier "k3":3, so a later value must replace an earlier one; 0 turns repeats
// off.
std::string manyKeys(int count, int repeatEvery)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        const int key = repeatEvery > 0 && i % repeatEvery == repeatEvery - 1 ? i / 2 : i;
        text += (i ? ",\"k" : "\"k") + std::to_string(key) + "\":" + std::to_string(i);
    }
    return text + "}";
}

} // namespace

// Qt Test runs the private slots and pairs each with the _data slot of the same name. Q_OBJECT in
// a .cpp file needs the .moc include at the end.
class TestParseJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameValueAsLibrary_data();
    void sameValueAsLibrary();
    void repeatedKeyKeepsFirstPlaceAndLastValue();
    void malformedTextFails_data();
    void malformedTextFails();
};

void TestParseJson::sameValueAsLibrary_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("member order") << QByteArray(R"({"z":1,"a":2,"m":{"y":1,"b":2}})");
    QTest::newRow("whole and real") << QByteArray(R"({"a":12,"b":12.0,"c":-12,"d":1e2,"e":-0,"f":-0.0})");
    QTest::newRow("unsigned and signed") << QByteArray(
        R"([0,1,-1,9223372036854775807,9223372036854775808,18446744073709551615])");
    // The two integers lie one past the unsigned maximum and one below the signed minimum, so the
    // library stores them as floating point.
    QTest::newRow("beyond 64 bits") << QByteArray(R"([18446744073709551616,-9223372036854775809,1e308])");
    QTest::newRow("unicode escapes") << QByteArray(R"({"\u00e9\u6f84":"\ud83d\ude00\n\t\"\\\/","澄溪":"律师"})");
    QTest::newRow("scalars at the top") << QByteArray(R"(  "text"  )");
    QTest::newRow("null at the top") << QByteArray("null");
    QTest::newRow("empty containers") << QByteArray(R"({"a":{},"b":[],"c":[{},[],[[]],{"d":{}}],"":{}})");
    QTest::newRow("repeated keys") << QByteArray(R"({"a":1,"b":2,"a":3,"c":{"x":1,"x":[1]},"b":{"y":1},"a":null})");
    QTest::newRow("repeated keys in nested objects") << QByteArray(R"([{"a":1,"a":2},{"a":{"a":1,"b":2,"a":3}}])");
    QTest::newRow("repeated empty key") << QByteArray(R"({"":1,"x":2,"":3})");
    QTest::newRow("many keys") << QByteArray::fromStdString(manyKeys(300, 0));
    QTest::newRow("many keys, some repeated") << QByteArray::fromStdString(manyKeys(300, 7));
    QTest::newRow("deep lists") << QByteArray::fromStdString(nested(20000, "[", "1", "]"));
    QTest::newRow("deep objects") << QByteArray::fromStdString(nested(20000, R"({"a":)", "{}", "}"));
    // Each unit opens three levels, so 10000 units nest 30000 deep.
    QTest::newRow("deep mixed") << QByteArray::fromStdString(nested(10000, R"([{"a":1,"b":[)", "", "]}]"));

    QVERIFY(!sameTree(Json(12), Json(12.0))); // the comparison does tell them apart
    QVERIFY(!sameTree(Json(1), Json(1U)));

    QFile page(CHENGXI_CASE_PAGE);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QTest::newRow("page of case details") << page.readAll();
}

void TestParseJson::sameValueAsLibrary()
{
    QFETCH(QByteArray, text);
    const Json expected = Json::parse(text.constBegin(), text.constEnd());
    // The parsed result is a temporary that lasts until the full expression ends, so the pointers
    // sameTree holds into it stay valid.
    QVERIFY(sameTree(*parseJson(text), expected));
}

void TestParseJson::repeatedKeyKeepsFirstPlaceAndLastValue()
{
    // The second "b" replaces the whole object {"c":2} with 4 instead of merging, and "a" becomes
    // [3] while staying ahead of "b".
    const Json value = *parseJson(R"({"a":1,"b":{"c":2},"a":[3],"b":4})");
    QCOMPARE(value.dump(), std::string(R"({"a":[3],"b":4})"));
}

void TestParseJson::malformedTextFails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("spaces only") << QByteArray("   ");
    QTest::newRow("cut short") << QByteArray(R"({"name":"secret-name")");
    QTest::newRow("trailing text") << QByteArray(R"({"name":"secret-name"} secret)");
    QTest::newRow("trailing comma") << QByteArray(R"({"name":"secret-name",})");
    QTest::newRow("missing colon") << QByteArray(R"({"name" "secret-name"})");
    QTest::newRow("key not text") << QByteArray(R"({secret:1})");
    QTest::newRow("bad escape") << QByteArray(R"(["secret\x"])");
    QTest::newRow("lone surrogate") << QByteArray(R"(["secret\ud83d"])");
    // An ordinary literal, not a raw one, so that \xff becomes the actual byte, which never occurs
    // in UTF-8. The next row likewise needs a real newline inside the string.
    QTest::newRow("invalid UTF-8") << QByteArray("[\"secret\xff\"]");
    QTest::newRow("control character") << QByteArray("[\"secret\n\"]");
    QTest::newRow("real overflows") << QByteArray("[1e999]");
    QTest::newRow("comment") << QByteArray("[1 /* secret */]");
    QTest::newRow("deep and unclosed") << QByteArray::fromStdString(nested(50000, R"({"a":[)", "", ""));
    QTest::newRow("deep and wrongly closed") << QByteArray::fromStdString(nested(50000, "[", "", "}"));
}

void TestParseJson::malformedTextFails()
{
    QFETCH(QByteArray, text);
    // Proves the row is malformed for the library too, so a row that is valid by mistake fails
    // here.
    QVERIFY_THROWS_EXCEPTION(Json::exception, std::ignore = Json::parse(text.constBegin(), text.constEnd()));
    try {
        (void)parseJson(text);
        QFAIL("malformed text was accepted");
    } catch (const JsonReadError &error) {
        // Many rows carry the word "secret" near the error, so a message that echoed the
        // surrounding input would be noticed.
        QVERIFY(!QByteArray(error.what()).contains("secret"));
    }
}

} // namespace tst_parse_json

CHENGXI_TEST(tst_parse_json::TestParseJson);
#include "tst_parse_json.moc"
