/*
 * Checks how date-times become text through letter patterns and how date texts are read back. The
 * formatting and parsing tests are table-driven: a slot ending in _data fills the rows, and the
 * slot it is named after runs once for each row. The parsing table is read through the formatter
 * as well, so a formatting error can show up in both tables. The last two tests compare instants
 * across zones and check the fixed-pattern shortcuts of StringUtils, which take either a date-time
 * or an optional text.
 */
#include "support/test_main.h"
#include "util/date_util.h"
#include "util/text_util.h"

#include <QTest>

namespace tst_date_util {

// Qt Test calls the private slots in the order declared and pairs a _data slot with its test by
// name alone, so the two must be renamed together.
class TestDateUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatDate_data();
    void formatDate();
    void getDateTime_data();
    void getDateTime();
    void zonesMeanInstants();
    void shortcuts();
};

void TestDateUtil::formatDate_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // The month, day, hour, minute, second and millisecond of may are all below ten, so missing or
    // unwanted padding shows up. Those of december have two or three digits, which a single
    // pattern letter must print in full.
    const QDateTime may(QDate(2024, 5, 7), QTime(9, 5, 3, 7));
    const QDateTime december(QDate(2024, 12, 25), QTime(23, 59, 59, 500));
    QTest::newRow("date and minutes") << may << "yyyy-MM-dd HH:mm"
                                      << "2024-05-07 09:05";
    QTest::newRow("date") << may << "yyyy-MM-dd"
                          << "2024-05-07";
    QTest::newRow("month") << may << "yyyy-MM"
                           << "2024-05";
    QTest::newRow("time") << may << "HH:mm:ss"
                          << "09:05:03";
    QTest::newRow("chinese") << may << "yyyy年MM月"
                             << "2024年05月";
    QTest::newRow("yy") << may << "yy"
                        << "24";
    // Both doubled letters are replaced, not just the first one found.
    QTest::newRow("yy twice") << may << "yy/yy"
                              << "24/24";
    QTest::newRow("single y untouched") << may << "y"
                                        << "y";
    QTest::newRow("single letters") << may << "M/d H:m:s"
                                    << "5/7 9:5:3";
    QTest::newRow("two-digit single letters") << december << "M/d H:m:s"
                                              << "12/25 23:59:59";
    // Milliseconds are padded to two digits, not three: 7 gives 07, 50 stays 50 and 500 stays 500.
    // The width of SSS therefore varies between two and three characters.
    QTest::newRow("SSS 7 ms") << may << "SSS"
                              << "07";
    QTest::newRow("S 7 ms") << may << "S"
                            << "7";
    QTest::newRow("SSS 500 ms") << december << "SSS"
                                << "500";
    QTest::newRow("SSS 50 ms") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 50)) << "SSS"
                               << "50";
    QTest::newRow("SSS 5 ms") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 5)) << "SSS"
                              << "05";
    // Pattern letters count even inside a word, so the M of Mon turns into the month number, 5.
    QTest::newRow("letter inside literal text") << may << "Mon"
                                                << "5on";
    // Once the doubled letter has matched, a lone one elsewhere stays as text, so one pattern
    // cannot mix padded and unpadded forms of the same field.
    QTest::newRow("double leaves lone single") << may << "MM-M"
                                               << "05-M";
    QTest::newRow("other text untouched") << may << "at HH点"
                                          << "at 09点";
    QTest::newRow("null date-time") << QDateTime() << "yyyy-MM-dd"
                                    << "";
}

void TestDateUtil::formatDate()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DateUtil::formatDate(dateTime, pattern), expected);
}

// Each row: the text and its fields as "yyyy-MM-dd HH:mm:ss SSS" ("" when it
// does not parse). Zoned texts show universal-time fields.
void TestDateUtil::getDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fields");
    QTest::newRow("date") << "2024-05-07"
                          << "2024-05-07 00:00:00 00";
    QTest::newRow("blank separator") << "2024-05-07 09:30:00"
                                     << "2024-05-07 09:30:00 00";
    QTest::newRow("T with millis") << "2024-05-07T09:30:00.000"
                                   << "2024-05-07 09:30:00 00";
    // Digits after the third are dropped, so .123456 gives 123 ms. In the next row .5 is read as a
    // fraction of a second and gives 500 ms, not 5.
    QTest::newRow("fraction 123456") << "2024-05-07T09:30:00.123456"
                                     << "2024-05-07 09:30:00 123";
    QTest::newRow("fraction 5") << "2024-05-07T09:30:00.5"
                                << "2024-05-07 09:30:00 500";
    QTest::newRow("minutes only") << "2024-05-07 09:30"
                                  << "2024-05-07 09:30:00 00";
    QTest::newRow("basic format") << "20240507T093015"
                                  << "2024-05-07 09:30:15 00";
    QTest::newRow("Z") << "2024-05-07T09:30:00Z"
                       << "2024-05-07 09:30:00 00";
    // The offset is subtracted to reach universal time: 09:30 less 8 hours is 01:30. The next two
    // rows cross midnight each way: 23:30 plus 2:30 is 02:00 on the 8th, and 05:00 less 8 hours is
    // 21:00 on the 6th.
    QTest::newRow("offset +08:00") << "2024-05-07T09:30:00+08:00"
                                   << "2024-05-07 01:30:00 00";
    QTest::newRow("offset -0230") << "2024-05-07T23:30:00-0230"
                                  << "2024-05-08 02:00:00 00";
    QTest::newRow("offset +08") << "2024-05-07 05:00:00+08"
                                << "2024-05-06 21:00:00 00";
    // Hour 24 is accepted as the midnight that ends the day, so the date moves on to the 8th,
    // while hour 25 further down is refused.
    QTest::newRow("end of day") << "2024-05-07T24:00:00"
                                << "2024-05-08 00:00:00 00";
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    // A day the month does not have is refused instead of rolling over into March.
    QTest::newRow("no such day") << "2024-02-30"
                                 << "";
    QTest::newRow("hour 25") << "2024-05-07T25:00:00"
                             << "";
    QTest::newRow("trailing text") << "2024-05-07T09:30:00 x"
                                   << "";
    QTest::newRow("slashes") << "2024/05/07"
                             << "";
}

void TestDateUtil::getDateTime()
{
    QFETCH(QString, text);
    QFETCH(QString, fields);
    QCOMPARE(DateUtil::formatDateStr(text, QStringLiteral("yyyy-MM-dd HH:mm:ss SSS")), fields);
    // Validity is checked on its own, so that an empty text above is known to come from a failed
    // parse.
    QCOMPARE(DateUtil::getDateTime(text).isValid(), !fields.isEmpty());
}

void TestDateUtil::zonesMeanInstants()
{
    // The tests run in Asia/Shanghai (UTC+8).
    const QDateTime local = DateUtil::getDateTime(QStringLiteral("2024-05-07T09:30:00"));
    // 09:30 in a zone eight hours ahead is 01:30 universal time, so all three values must share
    // one epoch count. In another time zone the comparison with the local value would fail.
    const QDateTime utc = DateUtil::getDateTime(QStringLiteral("2024-05-07T01:30:00Z"));
    const QDateTime offset = DateUtil::getDateTime(QStringLiteral("2024-05-07T09:30:00+08:00"));
    QCOMPARE(local.timeSpec(), Qt::LocalTime);
    QCOMPARE(utc.timeSpec(), Qt::UTC);
    QCOMPARE(local.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
    QCOMPARE(offset.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
}

void TestDateUtil::shortcuts()
{
    const QDateTime may(QDate(2024, 5, 7), QTime(9, 5, 3));
    QCOMPARE(StringUtils::getYMDDayFromDate(may), QStringLiteral("2024-05-07"));
    QCOMPARE(StringUtils::getYMFromDate(may), QStringLiteral("2024-05"));
    QCOMPARE(StringUtils::getYMDHMFromDate(may), QStringLiteral("2024-05-07 09:05"));
    QCOMPARE(StringUtils::getYMDHMFromDate(QDateTime()), QString());
    // An absent text and an unreadable one both give an empty string, so callers cannot tell the
    // two apart from the result.
    QCOMPARE(StringUtils::getYMDDay(std::nullopt), QString());
    QCOMPARE(StringUtils::getYMDDay(QStringLiteral("abc")), QString());
    QCOMPARE(StringUtils::getYMDDay(QStringLiteral("2024-05-07 09:05:03")), QStringLiteral("2024-05-07"));
    QCOMPARE(StringUtils::getYMDHMDateString(std::nullopt), QString());
    QCOMPARE(
        StringUtils::getYMDHMDateString(QStringLiteral("2024-05-07T09:05:03.000")), QStringLiteral("2024-05-07 09:05"));
}

} // namespace tst_date_util

CHENGXI_TEST(tst_date_util::TestDateUtil);
#include "tst_date_util.moc"
