#pragma once

#include <QtGlobal>

// The window as the screen adaptation needs it; the caller (the app root)
// reads it from its window, so this code needs no widgets.
struct WindowMetrics
{
    qreal pixelRatio = 1;
    qreal widthPx = 0;
    qreal heightPx = 0;
    // The top inset (status bar), in physical pixels.
    qreal topInsetPx = 0;
    qreal textScaleFactor = 1;
};

// Scales design units to logical pixels: widths by the window's width,
// heights by its height, fonts by the width and against the text scale.
// The metrics are those of the last init; a resize counts from the next one.
class ScreenUtil
{
public:
    // Creates the instance on first use, sets the design size and caches the
    // window's metrics.
    static void init(int designWidth, int designHeight, const WindowMetrics &window);
    // Throws std::logic_error before the first init.
    static ScreenUtil &instance();
    static bool isInitialised();

    // Physical pixels; before the first init the primary screen's.
    static qreal screenWidthPx();
    static qreal screenHeightPx();
    static qreal statusBarHeightPx();
    // Logical pixels.
    static qreal screenWidth();
    static qreal screenHeight();
    static qreal statusBarHeight();

    qreal scaleHeight() const;
    qreal setWidth(qreal width) const;
    qreal setHeight(qreal height) const;
    qreal setSp(qreal fontSize) const;

    int designWidth = 1080;
    int designHeight = 1920;
    bool fontScalingAllowed = false;

private:
    ScreenUtil() = default;
};

// The scalings of design values on the instance: w(10), h(10), sp(14).
namespace SizeExtension {
qreal w(qreal value);
qreal h(qreal value);
qreal sp(qreal value);
} // namespace SizeExtension
