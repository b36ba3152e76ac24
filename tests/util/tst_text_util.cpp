/*
 * Tables of inputs and expected texts for the StringUtils formatters, followed by direct checks of
 * objEquals. The number rows settle rounding, sign and grouping, and the getOverflow rows settle
 * what counts as one visible character. Row and Tagged exist for objEquals, which compares such
 * values by what their toJson gives.
 */
#include "support/test_main.h"
#include "util/json_transform_util.h"
#include "util/text_util.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_text_util {

namespace {

// Has no operator==, so its JSON form is the only thing to compare. toJson leaves the label out on
// purpose of the check below.
struct Row
{
    int id = 0;
    QString label;
    Json toJson() const { return Json { { "id", id } }; }
};

// Equal only when the same object: objEquals must fall back to the JSON form.
struct Tagged
{
    int id = 0;
    bool operator==(const Tagged &other) const { return this == &other; }
    Json toJson() const { return Json { { "id", id } }; }
};

} // namespace

class TestTextUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatAmount_data();
    void formatAmount();
    void plainNumber_data();
    void plainNumber();
    void countText_data();
    void countText();
    void getOverflow_data();
    void getOverflow();
    void objEquals();
};

void TestTextUtil::formatAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole 5") << 5.0 << "5.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    // Zero loses its sign, and so does -0.004 further down once it has been rounded.
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("thousands") << 1234.5 << "1,234.50";
    QTest::newRow("millions rounded down") << 1234567.891 << "1,234,567.89";
    QTest::newRow("negative") << -1234.5 << "-1,234.50";
    QTest::newRow("exactly 1000") << 1000.0 << "1,000.00";
    QTest::newRow("below 1000") << 999.0 << "999.00";
    QTest::newRow("large") << 123456789012.0 << "123,456,789,012.00";
    // 0.125 is exact in binary, so this is a true half: it goes away from zero, where rounding
    // half to even would give 0.12.
    QTest::newRow("half cent up") << 0.125 << "0.13";
    QTest::newRow("negative half cent") << -0.125 << "-0.13";
    // The nearest double to 1.005 lies slightly below it, so there is no half to round up.
    QTest::newRow("1.005 stored below") << 1.005 << "1.00";
    // Rounding has to come before grouping: the carry makes a fourth digit, which then needs its
    // comma.
    QTest::newRow("carry into whole") << 999.999 << "1,000.00";
    QTest::newRow("negative carry") << -999.996 << "-1,000.00";
    QTest::newRow("tiny negative") << -0.004 << "0.00";
    QTest::newRow("one cent negative") << -0.01 << "-0.01";
}

void TestTextUtil::formatAmount()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(StringUtils::formatAmount(amount), expected);
}

void TestTextUtil::plainNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A whole number keeps one decimal, unlike the shortest form of the other rows.
    QTest::newRow("whole") << 5000.0 << "5000.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("cents kept") << 1234.56 << "1234.56";
    QTest::newRow("a million, no exponent") << 1e6 << "1000000.0";
    QTest::newRow("shortest form") << 0.1 << "0.1";
    QTest::newRow("small, no exponent") << 0.00001 << "0.00001";
    QTest::newRow("negative") << -3.5 << "-3.5";
    // The sum is a different double from 0.3, and the text must have enough digits to read back as
    // that same double.
    QTest::newRow("rounding noise kept") << 0.1 + 0.2 << "0.30000000000000004";
}

void TestTextUtil::plainNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(StringUtils::plainNumber(value), expected);
}

void TestTextUtil::countText_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("99 stays") << qint64(99) << "99";
    // 99 is the last count shown as it is; from 100 on the text no longer changes.
    QTest::newRow("100") << qint64(100) << "99+";
    QTest::newRow("150") << qint64(150) << "99+";
}

void TestTextUtil::countText()
{
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(StringUtils::countText(count), expected);
}

void TestTextUtil::getOverflow_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QStringList>("units");
    QTest::newRow("null") << std::optional<QString>() << QStringList();
    QTest::newRow("empty") << std::optional<QString>(QString()) << QStringList();
    QTest::newRow("ab") << std::optional<QString>(QStringLiteral("ab")) << QStringList { "a", "b" };
    QTest::newRow("chinese") << std::optional<QString>(QStringLiteral("案件")) << QStringList { "案", "件" };
    // Three emoji joined by zero-width joiners: eight UTF-16 units but one visible character, so
    // no break may fall inside.
    const QString family = QStringLiteral("👨‍👩‍👧");
    QTest::newRow("zwj emoji") << std::optional<QString>("x" + family) << QStringList { "x", family };
    // Each flag is a pair of regional indicators. Two flags in a row must split after the second
    // indicator, not after each one.
    const QString flag = QStringLiteral("🇨🇳");
    QTest::newRow("flag") << std::optional<QString>(flag + flag) << QStringList { flag, flag };
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("combining mark") << std::optional<QString>(accented + "a") << QStringList { accented, "a" };
    // A carriage return with its line feed counts as one character.
    QTest::newRow("crlf") << std::optional<QString>(QStringLiteral("a\r\nb")) << QStringList { "a", "\r\n", "b" };
}

void TestTextUtil::getOverflow()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(QStringList, units);
    const QString zws(QChar(0x200B));
    // The separator stands before, between and after the units: "ab" becomes five characters.
    // Without units there is a single separator, not two, for a null text as for an empty one.
    const QString expected = units.isEmpty() ? zws : zws + units.join(zws) + zws;
    QCOMPARE(StringUtils::getOverflow(text), expected);
}

void TestTextUtil::objEquals()
{
    QVERIFY(StringUtils::objEquals(1, 1));
    QVERIFY(!StringUtils::objEquals(1, 2));
    QVERIFY(StringUtils::objEquals(Json::parse(R"({"a":[1,2]})"), Json::parse(R"({"a":[1,2]})")));
    // The same members in another order are not equal, so key order counts.
    QVERIFY(!StringUtils::objEquals(Json::parse(R"({"a":1,"b":2})"), Json::parse(R"({"b":2,"a":1})")));
    // Only the JSON form counts: the label is not part of it.
    QVERIFY(StringUtils::objEquals(Row { 1, QStringLiteral("x") }, Row { 1, QStringLiteral("y") }));
    QVERIFY(!StringUtils::objEquals(Row { 1, {} }, Row { 2, {} }));
    // These are two objects, so operator== says no, yet both give an id of 3 as JSON and must
    // count as equal.
    QVERIFY(StringUtils::objEquals(Tagged { 3 }, Tagged { 3 }));
    QVERIFY(!StringUtils::objEquals(Tagged { 3 }, Tagged { 4 }));
}

} // namespace tst_text_util

CHENGXI_TEST(tst_text_util::TestTextUtil);
#include "tst_text_util.moc"
