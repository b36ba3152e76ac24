/*
 * Checks expansion tiles, timeline steps, a counting number and a tab underline by driving them
 * directly: clicks on headers and tabs, an animation moved by setting its time, and pixels grabbed
 * at chosen points. The tests keep pointers to the labels they hand over and later read visibility
 * and position from them. Options are filled before a widget is built from them, and lists that
 * callbacks write to are declared before the widget, so they outlive it.
 */
#include "support/test_main.h"
#include "ui/widgets/animated_num_widget.h"
#include "ui/widgets/app_expansion_tile.h"
#include "ui/widgets/my_expansion_tile.h"
#include "ui/widgets/my_step.h"
#include "ui/widgets/shape_underline_tab_indicator.h"
#include "ui/widgets/step_container.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QVariantAnimation>

namespace tst_decor_views {

class TstDecorViews : public QObject
{
    Q_OBJECT

private slots:
    void expansionTile_opensOnTapAndReports();
    void expansionTile_initiallyExpandedShowsChildren();
    void appExpansionTile_reportsEachChange();
    void step_firstAndLastHidesLines_data();
    void step_firstAndLastHidesLines();
    void stepContainer_leavesRoomForTheTimeline();
    void animatedNum_countsFromZero_data();
    void animatedNum_countsFromZero();
    void tabIndicator_followsTheCurrentTab();
};

void TstDecorViews::expansionTile_opensOnTapAndReports()
{
    QList<bool> changes;
    MyExpansionTile::Options options;
    options.title = new QLabel(QStringLiteral("常见问题"));
    auto *answer = new QLabel(QStringLiteral("答案"));
    options.children = { answer };
    options.onExpansionChanged = [&](bool open) { changes << open; };
    MyExpansionTile tile(options);
    tile.show();
    // isVisible is false for any child of a hidden window, so the tile has to be shown first or
    // this check would prove nothing.
    QVERIFY(!answer->isVisible());
    QVERIFY(tile.arrowIcon().endsWith(QStringLiteral("icon_arrow_right.svg")));
    QCOMPARE(tile.header()->text(), QStringLiteral("常见问题"));
    QTest::mouseClick(tile.header(), Qt::LeftButton);
    QVERIFY(answer->isVisible());
    QVERIFY(tile.arrowIcon().endsWith(QStringLiteral("icon_arrow_down.svg")));
    QTest::mouseClick(tile.header(), Qt::LeftButton);
    QVERIFY(!answer->isVisible());
    // One report for each click, carrying the new state, and none from building or showing the
    // tile.
    QCOMPARE(changes, (QList<bool> { true, false }));
}

void TstDecorViews::expansionTile_initiallyExpandedShowsChildren()
{
    MyExpansionTile::Options options;
    options.title = new QLabel(QStringLiteral("账单"));
    auto *child = new QLabel(QStringLiteral("明细"));
    options.children = { child };
    // Starts the tile open, so the child and the down arrow must be there without a click.
    options.initiallyExpanded = true;
    MyExpansionTile tile(options);
    tile.show();
    QVERIFY(tile.isExpanded());
    QVERIFY(child->isVisible());
    QVERIFY(tile.arrowIcon().endsWith(QStringLiteral("icon_arrow_down.svg")));
    // The arrow comes before the title.
    QVERIFY(options.title->x() > 16 + 24);
}

void TstDecorViews::appExpansionTile_reportsEachChange()
{
    QList<bool> changes;
    APPExpansionTile::Options options;
    options.title = new QLabel(QStringLiteral("提现记录"));
    options.children = { new QLabel(QStringLiteral("100.0")) };
    // The tile starts open, and that is not reported: after one click the list holds just the
    // false of closing.
    options.initiallyExpanded = true;
    options.onExpansionChanged = [&](bool open) { changes << open; };
    APPExpansionTile tile(options);
    tile.resize(300, 120);
    tile.show();
    QVERIFY(tile.body()->isVisible());
    QTest::mouseClick(tile.header(), Qt::LeftButton);
    QCOMPARE(changes, QList<bool> { false });
    QVERIFY(!tile.body()->isVisible());
    // No arrow stands before this title: it starts at 16, where the title of MyExpansionTile has
    // to lie beyond 40.
    QCOMPARE(options.title->x(), 16);
}

void TstDecorViews::step_firstAndLastHidesLines_data()
{
    // The step type travels as an int, which needs no metatype declaration, and is cast back in
    // the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::newRow("vertical alone") << int(StepType::vertical) << true << true;
    QTest::newRow("vertical middle") << int(StepType::vertical) << false << false;
    QTest::newRow("horizontal first") << int(StepType::horizontal) << true << false;
    QTest::newRow("horizontal last") << int(StepType::horizontal) << false << true;
}

void TstDecorViews::step_firstAndLastHidesLines()
{
    QFETCH(int, type);
    QFETCH(bool, first);
    QFETCH(bool, last);
    MyStep::Options options;
    options.type = StepType(type);
    options.number = 2;
    options.title = QStringLiteral("立案");
    options.first = first;
    options.last = last;
    options.active = true;
    MyStep step(options);
    // A width of 200 puts the middle at 100. QRect::center rounds down, so a 22 px circle spanning
    // 89 to 110 reports 99, which is why the check below allows one pixel.
    step.resize(200, 120);
    step.show();
    // A property that was not set reads as false, so rows with first or last true would pass
    // without it; the rows expecting true show that it is really kept.
    QCOMPARE(step.lineBefore()->property("shown").toBool(), !first);
    QCOMPARE(step.lineAfter()->property("shown").toBool(), !last);
    QCOMPARE(step.circle()->size(), QSize(22, 22));
    QCOMPARE(step.circle()->accessibleName(), QStringLiteral("2"));
    // The circle sits in the middle of the step's width.
    QVERIFY(qAbs(step.circle()->geometry().center().x() - 100) <= 1);
    const QImage image = step.grab().toImage();
    const QPoint centre = step.circle()->geometry().center();
    // Six pixels left of the centre is inside the circle's radius of 11 but beside the number, so
    // this reads the fill.
    QCOMPARE(image.pixelColor(centre.x() - 6, centre.y()), QColor::fromRgba(0xFF62B9F6));
}

void TstDecorViews::stepContainer_leavesRoomForTheTimeline()
{
    auto *child = new QLabel(QStringLiteral("提交调解申请"));
    StepContainer entry(child);
    entry.resize(300, 80);
    entry.show();
    QCOMPARE(child->x(), 30);
    const QImage image = entry.grab().toImage();
    // The colour is found at x 10 both near the top and 10 px above the bottom, so the line runs
    // down the entry. Four pixels to the right it is gone at the lower point, so the line is
    // narrow there and stays within the 30 px left of the child.
    QCOMPARE(image.pixelColor(10, 10), QColor::fromRgba(0xFF62B9F6));
    QCOMPARE(image.pixelColor(10, 70), QColor::fromRgba(0xFF62B9F6));
    QVERIFY(image.pixelColor(14, 70) != QColor::fromRgba(0xFF62B9F6));
}

void TstDecorViews::animatedNum_countsFromZero_data()
{
    QTest::addColumn<double>("value");
    // Start, middle and end are all 0 here, so the range check below holds only because its bounds
    // are inclusive.
    QTest::newRow("zero") << 0.0;
    QTest::newRow("income") << 1280.5;
}

void TstDecorViews::animatedNum_countsFromZero()
{
    QFETCH(double, value);
    QList<double> seen;
    // The builder runs for each value shown and returns a new label, so seen records the whole
    // count and view() gives a label made here.
    AnimatedNumWidget number(value, [&](double current) {
        seen << current;
        return new QLabel(QString::number(current, 'f', 2));
    });
    number.show();
    // Nothing has waited for events yet, so the first value, 0, must have been built by the time
    // show returns.
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), 0.0);
    QCOMPARE(number.animation()->duration(), 200);
    // Setting the time moves the animation without waiting for the clock. At 100 of 200 ms the
    // value must be exactly half, 640.25 for 1280.5, so an easing curve that is not at half by
    // then would fail.
    number.animation()->setCurrentTime(100);
    QCOMPARE(seen.last(), value / 2);
    number.animation()->setCurrentTime(200);
    QCOMPARE(seen.last(), value);
    // The cast holds because the builder above returns nothing but QLabels.
    QCOMPARE(static_cast<QLabel *>(number.view())->text(), QString::number(value, 'f', 2));
    for (double v : seen)
        QVERIFY(v >= 0 && v <= value);
    // A new value counts up again from 0.
    number.setValue(value);
    // The value given was the same as before, so setValue must restart the count even then and
    // show 0 before it returns. Only the income row proves this, since the other ends at 0 anyway.
    QCOMPARE(seen.last(), 0.0);
}

void TstDecorViews::tabIndicator_followsTheCurrentTab()
{
    QTabBar bar;
    bar.addTab(QStringLiteral("可提现"));
    bar.addTab(QStringLiteral("已提现"));
    auto *indicator = new ShapeUnderlineTabIndicator(QColor::fromRgba(0xFF62B9F6), &bar);
    bar.show();
    QCOMPARE(indicator->geometry(), bar.rect());
    // The indicator covers the whole bar, so without this attribute it would take the mouse from
    // the tabs beneath.
    QVERIFY(indicator->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QRect second = bar.tabRect(1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, second.center());
    QCOMPARE(bar.currentIndex(), 1);
    const QRectF disc = indicator->discRect();
    // Halved as a real number: QRect::center would round, and a tab of odd width would be half a
    // pixel off.
    QCOMPARE(disc.center().x(), second.left() + second.width() / 2.0);
    // QRect::bottom is the last pixel row, one less than the edge, while QRectF::bottom is the
    // edge itself: a tab 30 high from 0 gives 29 and 30.
    QCOMPARE(disc.bottom(), qreal(second.bottom() + 1));
    QCOMPARE(disc.size(), QSizeF(16, 8));
}

} // namespace tst_decor_views

CHENGXI_TEST(tst_decor_views::TstDecorViews);
#include "tst_decor_views.moc"
