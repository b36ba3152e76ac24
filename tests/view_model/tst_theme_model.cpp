/*
 * Checks the colours, palette and input decoration that ThemeModel derives from one brand colour.
 * QTest calls initTestCase first, which fixes the screen metrics used by the rest of the run. The
 * tests then build a ThemeModel on the spot and compare its results with literal values. One test
 * also installs a key-value store for a short while and takes it out again before comparing.
 */
#include "support/test_main.h"
#include "manager/key_value_store.h"
#include "util/sys/screen_util.h"
#include "view_model/theme_model.h"

#include <QApplication>
#include <QTest>

namespace tst_theme_model {

class TestThemeModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void swatch_data();
    void swatch();
    void swatchKeys();
    void storedDarkModeChangesNothing();
    void colours();
    void inputDecorationFollowsTheScreen();
};

void TestThemeModel::initTestCase()
{
    // A desktop window twice the design size.
    ScreenUtil::init(667, 375, WindowMetrics { 1, 1334, 750, 0, 1 });
}

void TestThemeModel::swatch_data()
{
    // The expected values move each channel towards white below 500 and towards black above it.
    // For red 98, key 50 gives 98 + 157 * 0.45 = 168.65, so 169, and key 900 gives 98 * 0.6 =
    // 58.8, so 59.
    QTest::addColumn<int>("key");
    QTest::addColumn<QColor>("color");
    QTest::newRow("50") << 50 << QColor(169, 217, 250);
    QTest::newRow("100") << 100 << QColor(161, 213, 250);
    QTest::newRow("500") << 500 << QColor(98, 185, 246);
    QTest::newRow("600") << 600 << QColor(88, 166, 221);
    QTest::newRow("900") << 900 << QColor(59, 111, 148);
}

void TestThemeModel::swatch()
{
    QFETCH(int, key);
    QFETCH(QColor, color);
    ThemeModel model;
    QCOMPARE(model.themeColor().shade(key), color);
}

void TestThemeModel::swatchKeys()
{
    const MaterialColor swatch = ThemeModel::createMaterialColor(QColor::fromRgba(0xFF62B9F6));
    QList<int> keys;
    // The keys are compared as a list, so the shades must also iterate in ascending order.
    for (const auto &[key, shade] : swatch.shades) {
        keys.append(key);
        QCOMPARE(shade.alpha(), 255);
    }
    QCOMPARE(keys, (QList<int> { 50, 100, 200, 300, 400, 500, 600, 700, 800, 900 }));
    QCOMPARE(swatch.primary, QColor::fromRgba(0xFF62B9F6));
    QCOMPARE(swatch.shade(500), swatch.primary);
    // Black and white keep their channels within a byte.
    QCOMPARE(ThemeModel::createMaterialColor(Qt::black).shade(50), QColor(115, 115, 115));
    QCOMPARE(ThemeModel::createMaterialColor(Qt::white).shade(900), QColor(153, 153, 153));
}

void TestThemeModel::storedDarkModeChangesNothing()
{
    MemoryKeyValueStore store;
    store.setBool(QStringLiteral("kThemeUserDarkMode"), true);
    setKeyValueStore(&store);
    ThemeModel model;
    const ThemeData theme = model.themeData();
    // The store is a local object, and a failing QCOMPARE returns at once. Unsetting it before the
    // first check keeps a dangling pointer from reaching later tests.
    setKeyValueStore(nullptr);

    QCOMPARE(theme.brightness, ThemeData::Brightness::light);
    QVERIFY(!ThemeUtils::isDark(theme.palette));
    QCOMPARE(theme.palette, ThemeModel().themeData().palette);

    // A palette with a black window and white text must count as dark; otherwise the negative
    // check above would also pass if isDark answered false for everything.
    QPalette dark = theme.palette;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QVERIFY(ThemeUtils::isDark(dark));
}

void TestThemeModel::colours()
{
    const ThemeData theme = ThemeModel().themeData();
    const QColor brand = QColor::fromRgba(0xFF62B9F6);
    QCOMPARE(theme.accentColor, brand);
    QCOMPARE(theme.cursorColor, brand);
    QCOMPARE(theme.toggleableActiveColor, brand);
    QCOMPARE(theme.hoverColor, QColor::fromRgba(0xFFEFEFEF));
    // The brand colour's own channels, 0x62, 0xB9 and 0xF6, with an alpha of 50 out of 255.
    QCOMPARE(theme.splashColor, QColor(98, 185, 246, 50));
    QCOMPARE(theme.textSelectionColor, QColor(98, 185, 246, 60));
    QCOMPARE(theme.selectionHandleColor, QColor(98, 185, 246, 60));
    QCOMPARE(theme.hintColor, QColor(0, 0, 0, 90));
    QCOMPARE(theme.errorColor, QColor::fromRgba(0xFFF44336));
    QCOMPARE(theme.appBarIconColor, QColor(Qt::white));
    QCOMPARE(theme.chipPadding, QMargins(10, 0, 10, 0));
    QCOMPARE(theme.palette.color(QPalette::Highlight), theme.textSelectionColor);
    QCOMPARE(theme.palette.color(QPalette::PlaceholderText), theme.hintColor);
    QCOMPARE(theme.palette.color(QPalette::Link), brand);
}

void TestThemeModel::inputDecorationFollowsTheScreen()
{
    const InputDecorationTheme input = ThemeModel().themeData().inputDecorationTheme;
    QCOMPARE(input.borderWidth, 1.0);
    QCOMPARE(input.focusedErrorBorderWidth, 1.4);
    QCOMPARE(input.hintFontSize, 28.0);
    QCOMPARE(input.focusedBorderColor, QColor::fromRgba(0xFF62B9F6));
    QCOMPARE(input.errorBorderColor, QColor::fromRgba(0xFFF44336));
    // fromRgba reads the top byte as alpha: 0x1F is 31 of 255, about 12% black, and 0x61 is 97,
    // about 38%.
    QCOMPARE(input.borderColor, QColor::fromRgba(0x1F000000));
    QCOMPARE(input.disabledBorderColor, QColor::fromRgba(0x61000000));
}

} // namespace tst_theme_model

CHENGXI_TEST(tst_theme_model::TestThemeModel);
#include "tst_theme_model.moc"
