/*
 * Pins down which characters the input filter keeps, one row per class of characters. filter_data
 * gives a typed text and the text expected to be left; filter runs once for each row, so a failure
 * names the class.
 */
#include "support/test_main.h"
#include "config/input_config.h"

#include <QTest>

namespace tst_input_config {

class TestInputConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filter_data();
    void filter();
};

void TestInputConfig::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ascii") << "Case No. 12/3 (a+b)~"
                           << "Case No. 12/3 (a+b)~";
    QTest::newRow("chinese") << "张三的案件"
                             << "张三的案件";
    QTest::newRow("chinese punctuation") << "你好，世界。《书》「引」、"
                                         << "你好，世界。《书》「引」、";
    QTest::newRow("full-width forms") << "（１２３）！？ＡＢ"
                                      << "（１２３）！？ＡＢ";
    QTest::newRow("typographic quotes and dashes") << "“引号”‘单’—–"
                                                   << "“引号”‘单’—–";
    QTest::newRow("line breaks") << "第一行\r\n第二行\n"
                                 << "第一行\r\n第二行\n";
    // Both symbols sit outside the basic plane: the face is one surrogate pair and the flag two,
    // and no half of them may be left behind.
    QTest::newRow("emoji") << "好😀的🇨🇳"
                           << "好的";
    QTest::newRow("tab") << "a\tb"
                         << "ab";
    QTest::newRow("ellipsis") << "等等…"
                              << "等等";
    // U+2022 and U+2030 lie above U+201F, whereas the quotes and dashes kept in the earlier row,
    // U+2013 to U+201D, lie below it.
    QTest::newRow("bullet above U+201F") << "a•b‰"
                                         << "ab";
    QTest::newRow("latin-1 signs") << "¥100 ©®¾"
                                   << "¥100 ©®¾";
    // U+00E9 and U+00BF go, while U+00BE in the row before stays, so the two rows mark the upper
    // edge of the Latin-1 signs kept.
    QTest::newRow("accented letters") << "café¿"
                                      << "caf";
    QTest::newRow("cjk compatibility ideograph") << "\uF900"
                                                 << "\uF900";
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + "x"
                                    << "x";
    QTest::newRow("control characters") << QString("a") + QChar(0x7F) + QChar(0x01) + "b"
                                        << "ab";
    // U+0085 is kept, unlike U+007F and U+0001 in the row before.
    QTest::newRow("c1 controls") << QString(QChar(0x85)) << QString(QChar(0x85));
    QTest::newRow("variation selector") << "a\uFE0F"
                                        << "a";
}

void TestInputConfig::filter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // inputDenys answers the text that is kept, not the characters it refuses.
    QCOMPARE(inputDenys(typed), kept);
}

} // namespace tst_input_config

CHENGXI_TEST(tst_input_config::TestInputConfig);
#include "tst_input_config.moc"
