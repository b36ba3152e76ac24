/*
 * Builds a light theme from a single brand colour. The constructor turns that colour into a swatch
 * of ten shades once; themeData then fills a new ThemeData from the swatch's primary colour and
 * fixed neutral colours. The input decoration and the palette come last, because they are made
 * from the theme as filled so far.
 */
#include "view_model/theme_model.h"

#include "manager/key_value_store.h"
#include "util/helper/theme_helper.h"

#include <cmath>

namespace {

constexpr QRgb kBrandColor = 0xFF62B9F6;

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// Moves one channel by the share d: towards 0 when d is negative, towards 255 otherwise. For c =
// 98, d = 0.45 adds 157 * 0.45 = 70.65, rounded to 71, giving 169; d = -0.4 takes off 39.2,
// rounded to 39, giving 59. With d between -1 and 1 the sum stays in 0 to 255, so the mask changes
// nothing.
int shadeChannel(int c, double d)
{
    const double change = d < 0 ? c * d : (255 - c) * d;
    return (c + int(std::round(change))) & 0xFF;
}

// The palette of a light theme: dark text on a pale window, the brand colour
// for links and (translucent) for selections.
QPalette lightPalette(const ThemeData &theme)
{
    const QColor text(0, 0, 0, 0xDD);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, theme.hoverColor);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, theme.errorColor);
    palette.setColor(QPalette::Highlight, theme.textSelectionColor);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, theme.accentColor);
    palette.setColor(QPalette::LinkVisited, theme.accentColor);
    palette.setColor(QPalette::PlaceholderText, theme.hintColor);
    // The calls above name no colour group and so set the disabled group too; this override has to
    // come after them.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, theme.disabledColor);
    return palette;
}

} // namespace

ThemeModel::ThemeModel(QObject *parent)
    : QObject(parent)
    , m_themeColor(createMaterialColor(QColor::fromRgba(kBrandColor)))
{
    // Read at start, as ever, and without effect: the theme is always light.
    [[maybe_unused]] const bool darkMode = keyValueStore().getBool(QStringLiteral("kThemeUserDarkMode"));
}

MaterialColor ThemeModel::createMaterialColor(const QColor &color)
{
    MaterialColor swatch;
    swatch.primary = color;
    std::vector<double> strengths { 0.05 };
    for (int i = 1; i < 10; ++i)
        strengths.push_back(0.1 * i);
    for (const double strength : strengths) {
        // Strength 0.5 gives d = 0 and so the colour itself, under key 500; weaker strengths
        // lighten it and stronger ones darken it.
        const double d = 0.5 - strength;
        const QColor shade(shadeChannel(color.red(), d), shadeChannel(color.green(), d), shadeChannel(color.blue(), d));
        // Rounded because 0.1 * i is not exact in binary; the keys come out as 50, 100, 200 and on
        // to 900.
        swatch.shades[int(std::round(strength * 1000))] = shade;
    }
    return swatch;
}

ThemeData ThemeModel::themeData() const
{
    const QColor primary = m_themeColor.primary;
    ThemeData theme;
    theme.brightness = ThemeData::Brightness::light;
    theme.primarySwatch = m_themeColor;
    theme.accentColor = primary;
    theme.cursorColor = primary;
    theme.toggleableActiveColor = primary;
    theme.hoverColor = QColor::fromRgba(0xFFEFEFEF);
    theme.splashColor = withAlpha(primary, 50);
    // The light theme's hint colour is black; only its alpha changes.
    theme.hintColor = QColor(0, 0, 0, 90);
    theme.errorColor = QColor::fromRgba(0xFFF44336);
    theme.textSelectionColor = withAlpha(primary, 60);
    theme.selectionHandleColor = withAlpha(primary, 60);
    // fromRgba keeps the alpha byte, here 0x1F; the QColor constructor that takes a QRgb would
    // make the colour opaque.
    theme.dividerColor = QColor::fromRgba(0x1F000000);
    theme.disabledColor = QColor::fromRgba(0x61000000);
    theme.appBarIconColor = Qt::white;
    theme.appBarElevation = 0;
    // The light chip background (black) at opacity 0.1.
    theme.chipBackgroundColor = QColor(0, 0, 0, qRound(0.1 * 255));
    theme.chipPadding = QMargins(10, 0, 10, 0);
    theme.chipPressElevation = 0;
    theme.inputDecorationTheme = ThemeHelper::inputDecorationTheme(theme);
    theme.palette = lightPalette(theme);
    return theme;
}

#include "moc_theme_model.cpp"
