/*
 * Checks how w, h and sp turn design sizes into logical pixels, and what ScreenUtil reports about
 * the screen. They all read one instance for the whole process, which init fills from a design
 * size and window metrics. That makes the order matter: the check for calls before init is only
 * valid while no other function here has run, and Qt Test runs the slots as declared.
 */
#include "support/test_main.h"
#include "util/sys/screen_util.h"

#include <QTest>

#include <stdexcept>

namespace tst_screen_util {

using namespace SizeExtension;

class TestScreenUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first: nothing has called init yet in this process.
    void scalingBeforeInitFails();
    void scaling_data();
    void scaling();
    void initKeepsOneInstance();
};

void TestScreenUtil::scalingBeforeInitFails()
{
    QVERIFY_THROWS_EXCEPTION(std::logic_error, w(10));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, sp(14));
}

void TestScreenUtil::scaling_data()
{
    QTest::addColumn<int>("designWidth");
    QTest::addColumn<int>("designHeight");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("widthPx");
    QTest::addColumn<qreal>("heightPx");
    QTest::addColumn<qreal>("textScale");
    QTest::addColumn<qreal>("w10");
    QTest::addColumn<qreal>("h10");
    QTest::addColumn<qreal>("sp14");
    // The screen is 1334 / 667 = 2 times the design width, so w(10) is 20 and sp(14) is 28.
    QTest::newRow("desktop 1334x750") << 667 << 375 << 1.0 << 1334.0 << 750.0 << 1.0 << 20.0 << 20.0 << 28.0;
    // Pixels are divided by the ratio first: 2668 / 2 = 1334, which gives the same factor of 2.
    QTest::newRow("desktop at ratio 2") << 667 << 375 << 2.0 << 2668.0 << 1500.0 << 1.0 << 20.0 << 20.0 << 28.0;
    // The factors are 1 across and 2 down; sp(14) stays 14, so text follows the width.
    QTest::newRow("axes apart") << 667 << 375 << 1.0 << 667.0 << 750.0 << 1.0 << 10.0 << 20.0 << 14.0;
    // The text scale is divided out again: 14 * 2 / 2 = 14.
    QTest::newRow("text scale ignored") << 667 << 375 << 1.0 << 1334.0 << 750.0 << 2.0 << 20.0 << 20.0 << 14.0;
    QTest::newRow("phone at design size") << 375 << 667 << 3.0 << 1125.0 << 2001.0 << 1.0 << 10.0 << 10.0 << 14.0;
}

void TestScreenUtil::scaling()
{
    QFETCH(int, designWidth);
    QFETCH(int, designHeight);
    QFETCH(qreal, ratio);
    QFETCH(qreal, widthPx);
    QFETCH(qreal, heightPx);
    QFETCH(qreal, textScale);
    QFETCH(qreal, w10);
    QFETCH(qreal, h10);
    QFETCH(qreal, sp14);
    ScreenUtil::init(designWidth, designHeight, WindowMetrics { ratio, widthPx, heightPx, 24 * ratio, textScale });
    QCOMPARE(w(10), w10);
    QCOMPARE(h(10), h10);
    QCOMPARE(sp(14), sp14);
    QCOMPARE(ScreenUtil::screenWidth(), widthPx / ratio);
    QCOMPARE(ScreenUtil::screenHeightPx(), heightPx);
    // The bar was passed in as 24 * ratio pixels, so it must come back as 24 at any ratio.
    QCOMPARE(ScreenUtil::statusBarHeight(), 24.0);
}

void TestScreenUtil::initKeepsOneInstance()
{
    ScreenUtil::init(667, 375, WindowMetrics { 1, 1334, 750, 0, 1 });
    ScreenUtil *first = &ScreenUtil::instance();
    ScreenUtil::init(375, 667, WindowMetrics { 1, 375, 667, 0, 1 });
    // A second init changes the instance in place, so references taken earlier stay valid and see
    // the new design size.
    QCOMPARE(&ScreenUtil::instance(), first);
    QCOMPARE(first->designWidth, 375);
    QCOMPARE(first->designHeight, 667);
    QVERIFY(!first->fontScalingAllowed);
}

} // namespace tst_screen_util

CHENGXI_TEST(tst_screen_util::TestScreenUtil);
#include "tst_screen_util.moc"
