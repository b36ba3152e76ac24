/*
 * Checks the size table in its two forms, the phone one scaled to the window and the desktop one
 * fixed, and then the static accessors that keep their first values. Rows name a field by string,
 * and a map turns the name into a member pointer, so one test body covers them all.
 * ScreenUtil::init sets state shared by the whole process, so the test that must do without it is
 * declared first, as QTest runs slots in declaration order.
 */
#include "support/test_main.h"
#include "res/dimens.h"
#include "util/sys/screen_util.h"

#include <QTest>

#include <map>

namespace tst_dimens {

namespace {
using Member = qreal Dimens::Values::*;
// The keys must match the names in values_data(): a row without an entry here fails, while an
// entry without a row is simply not tested.
const std::map<QString, Member> kMembers = {
    { "font_sp10", &Dimens::Values::font_sp10 },
    { "font_sp12", &Dimens::Values::font_sp12 },
    { "font_sp14", &Dimens::Values::font_sp14 },
    { "font_sp15", &Dimens::Values::font_sp15 },
    { "font_sp16", &Dimens::Values::font_sp16 },
    { "font_sp17", &Dimens::Values::font_sp17 },
    { "font_sp18", &Dimens::Values::font_sp18 },
    { "font_sp24", &Dimens::Values::font_sp24 },
    { "gap_h4", &Dimens::Values::gap_h4 },
    { "gap_w4", &Dimens::Values::gap_w4 },
    { "gap_h5", &Dimens::Values::gap_h5 },
    { "gap_w5", &Dimens::Values::gap_w5 },
    { "gap_h8", &Dimens::Values::gap_h8 },
    { "gap_h10", &Dimens::Values::gap_h10 },
    { "gap_w10", &Dimens::Values::gap_w10 },
    { "gap_h12", &Dimens::Values::gap_h12 },
    { "gap_w12", &Dimens::Values::gap_w12 },
    { "gap_h15", &Dimens::Values::gap_h15 },
    { "gap_w15", &Dimens::Values::gap_w15 },
    { "gap_h20", &Dimens::Values::gap_h20 },
    { "gap_w22", &Dimens::Values::gap_w22 },
    { "gap_h30", &Dimens::Values::gap_h30 },
    { "gap_w30", &Dimens::Values::gap_w30 },
    { "gap_h40", &Dimens::Values::gap_h40 },
    { "gap_w48", &Dimens::Values::gap_w48 },
    { "gap_w60", &Dimens::Values::gap_w60 },
};
} // namespace

class TestDimens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first: the desktop values need no ScreenUtil at all.
    void desktopIgnoresTheWindow();
    void values_data();
    void values();
    void fixedAtFirstUse();
};

void TestDimens::desktopIgnoresTheWindow()
{
    // No init call has run yet at this point. Both expected numbers differ from the design values,
    // 15 and 10, so unscaled design sizes would not pass.
    const Dimens::Values desktop = Dimens::make(false);
    QCOMPARE(desktop.gap_w15, 19.0);
    QCOMPARE(desktop.gap_h10, 12.0);
}

// Each row: the name, its design value and desktop value, and the axis it
// scales by on a phone ("" for font sizes, which never scale).
void TestDimens::values_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("design");
    QTest::addColumn<qreal>("desktop");
    QTest::addColumn<QString>("axis");
    const struct
    {
        const char *name;
        qreal design;
        qreal desktop;
        const char *axis;
    } rows[] = {
        { "font_sp10", 10, 10, "" },
        { "font_sp12", 12, 12, "" },
        { "font_sp14", 14, 14, "" },
        { "font_sp15", 15, 15, "" },
        { "font_sp16", 16, 16, "" },
        { "font_sp17", 17, 17, "" },
        { "font_sp18", 18, 18, "" },
        { "font_sp24", 24, 24, "" },
        { "gap_h4", 4, 6, "h" },
        { "gap_w4", 4, 6, "w" },
        { "gap_h5", 5, 7, "h" },
        { "gap_w5", 5, 7, "w" },
        { "gap_h8", 8, 10, "h" },
        { "gap_h10", 10, 12, "h" },
        { "gap_w10", 10, 14, "w" },
        { "gap_h12", 12, 14, "h" },
        { "gap_w12", 12, 14, "w" },
        { "gap_h15", 15, 15, "h" },
        { "gap_w15", 15, 19, "w" },
        { "gap_h20", 20, 22, "h" },
        { "gap_w22", 22, 26, "w" },
        { "gap_h30", 30, 30, "h" },
        { "gap_w30", 30, 36, "w" },
        { "gap_h40", 40, 44, "h" },
        { "gap_w48", 48, 50, "w" },
        { "gap_w60", 60, 64, "w" },
    };
    // The name is used twice, as the row's label in the test output and as the key into kMembers.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.design << row.desktop
                                << QString::fromLatin1(row.axis);
}

void TestDimens::values()
{
    QFETCH(QString, name);
    QFETCH(qreal, design);
    QFETCH(qreal, desktop);
    QFETCH(QString, axis);
    // QVERIFY leaves the function on failure, so at(), which throws for a missing key, is reached
    // only with a known name.
    QVERIFY(kMembers.count(name));
    const Member member = kMembers.at(name);

    // A phone twice the design width and three times its height.
    ScreenUtil::init(375, 667, WindowMetrics { 2, 375 * 2 * 2, 667 * 3 * 2, 0, 1 });
    // The window is 1500 by 4002 at a ratio of 2, so 750 by 2001, against a design of 375 by 667.
    // Unequal factors expose a field scaled by the wrong axis: gap_w15 must give 30, gap_h10 also
    // 30, and font_sp14 stays 14.
    const qreal factor = axis == u"w" ? 2 : axis == u"h" ? 3 : 1;
    QCOMPARE(Dimens::make(true).*member, design * factor);
    // The enlarged window is still set, so this also shows that desktop values do not follow it.
    QCOMPARE(Dimens::make(false).*member, desktop);

    // At the design size a phone uses the design values.
    ScreenUtil::init(375, 667, WindowMetrics { 3, 1125, 2001, 0, 1 });
    QCOMPARE(Dimens::make(true).*member, design);
}

void TestDimens::fixedAtFirstUse()
{
    // This machine is a desktop: the fixed values are the desktop ones,
    // whatever the window does later.
    ScreenUtil::init(375, 667, WindowMetrics { 1, 750, 1334, 0, 1 });
    // This window is twice the design size, so phone scaling would give 30 here.
    QCOMPARE(Dimens::gap_w15(), 19.0);
    // The window changes between the calls, and the same accessor must still return its earlier
    // value.
    ScreenUtil::init(375, 667, WindowMetrics { 1, 375, 667, 0, 1 });
    QCOMPARE(Dimens::gap_w15(), 19.0);
    QCOMPARE(Dimens::gap_h10(), 12.0);
    QCOMPARE(Dimens::font_sp14(), 14.0);
}

} // namespace tst_dimens

CHENGXI_TEST(tst_dimens::TestDimens);
#include "tst_dimens.moc"
