#pragma once

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QString>

#include <map>

// A main colour with its lighter and darker shades keyed 50, 100, ..., 900.
struct MaterialColor
{
    QColor primary;
    std::map<int, QColor> shades;

    QColor shade(int key) const { return shades.at(key); }
};

// How text fields are decorated: an underline with rounded top corners.
struct InputDecorationTheme
{
    qreal hintFontSize = 14;
    // Line widths in logical pixels, already adapted to the screen.
    qreal borderWidth = 0.5;
    qreal focusedErrorBorderWidth = 0.7;
    qreal borderRadius = 4;
    QColor hintColor;
    QColor borderColor;
    QColor focusedBorderColor;
    QColor errorBorderColor;
    QColor disabledBorderColor;
};

// The application's visual theme: the palette and the text fields' decoration
// that the app installs, and the colours that views painting themselves need.
struct ThemeData
{
    enum class Brightness { light, dark };

    Brightness brightness = Brightness::light;
    MaterialColor primarySwatch;
    QColor accentColor;
    QColor cursorColor;
    QColor toggleableActiveColor;
    QColor hoverColor;
    QColor splashColor;
    QColor hintColor;
    QColor errorColor;
    QColor textSelectionColor;
    QColor selectionHandleColor;
    QColor dividerColor;
    QColor disabledColor;
    QColor appBarIconColor;
    qreal appBarElevation = 0;
    QColor chipBackgroundColor;
    QMargins chipPadding;
    qreal chipPressElevation = 0;
    InputDecorationTheme inputDecorationTheme;

    QPalette palette;
};

class ThemeUtils
{
public:
    // Whether a palette draws light text on a dark window. The app's theme is
    // always light, so with it this is false.
    static bool isDark(const QPalette &palette);
};
