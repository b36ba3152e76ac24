/*
 * Runs each text through two ways of grouping by four. getPayCodeStyleStr puts a blank after each
 * fourth character and counts blanks already in the text; splitStr drops those blanks first and
 * leaves none at the end, but returns a text of up to four characters unchanged.
 */
#include "support/test_main.h"
#include "util/string_split_util.h"

#include <QTest>

namespace tst_string_split_util {

class TestStringSplitUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blocks_data();
    void blocks();
};

void TestStringSplitUtil::blocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("payCodeStyle");
    QTest::addColumn<QString>("split");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("three") << "123"
                           << "123"
                           << "123";
    // A full group gets its blank even at the end of the text, so a length divisible by four ends
    // in a blank.
    QTest::newRow("four") << "1234"
                          << "1234 "
                          << "1234";
    QTest::newRow("ten") << "1234567890"
                         << "1234 5678 90"
                         << "1234 5678 90";
    QTest::newRow("eight") << "12345678"
                           << "1234 5678 "
                           << "1234 5678";
    QTest::newRow("twelve") << "123456789012"
                            << "1234 5678 9012 "
                            << "1234 5678 9012";
    // The typed blank is the third character, so "12 3" is the first group and 4 follows. splitStr
    // is left with 1234, one group.
    QTest::newRow("five with blank") << "12 34"
                                     << "12 3 4"
                                     << "1234";
    QTest::newRow("typed with blanks") << "1234 5678 9"
                                       << "1234  567 8 9"
                                       << "1234 5678 9";
    // Four characters counting the blank, so splitStr does not touch it and the blank at the end
    // stays.
    QTest::newRow("four with blank") << "123 "
                                     << "123  "
                                     << "123 ";
    QTest::newRow("trailing blank") << "1234 5678 "
                                    << "1234  567 8 "
                                    << "1234 5678";
}

void TestStringSplitUtil::blocks()
{
    QFETCH(QString, text);
    QFETCH(QString, payCodeStyle);
    QFETCH(QString, split);
    QCOMPARE(StringSplitUtil::getPayCodeStyleStr(text), payCodeStyle);
    QCOMPARE(StringSplitUtil::splitStr(text), split);
}

} // namespace tst_string_split_util

CHENGXI_TEST(tst_string_split_util::TestStringSplitUtil);
#include "tst_string_split_util.moc"
