/*
 * Scales design sizes to the window. init() stores the design size in a single ScreenUtil and the
 * window's metrics in a separate cache; the w(), h() and sp() shortcuts go through instance() and
 * throw before that. The static screen measurements work earlier too, falling back to the primary
 * screen, and divide pixels by the pixel ratio where logical units are wanted.
 */
#include "util/sys/screen_util.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

std::unique_ptr<ScreenUtil> &instanceSlot()
{
    static std::unique_ptr<ScreenUtil> slot;
    return slot;
}

// Empty until init(), which replaces the metrics on each call; a resized window shows up here
// after another init().
std::optional<WindowMetrics> &cached()
{
    static std::optional<WindowMetrics> metrics;
    return metrics;
}

// Before the first init: the primary screen as it is now.
WindowMetrics current()
{
    WindowMetrics metrics;
    // The cast checks for a GUI application before asking for a screen; without one the metrics
    // keep their defaults.
    const QScreen *screen
        = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (screen) {
        metrics.pixelRatio = screen->devicePixelRatio();
        // Qt reports the screen in logical units, so the ratio turns them into the pixels these
        // fields hold.
        metrics.widthPx = screen->size().width() * metrics.pixelRatio;
        metrics.heightPx = screen->size().height() * metrics.pixelRatio;
    }
    return metrics;
}

// A window that reports no ratio or scale counts as 1.
WindowMetrics metrics()
{
    WindowMetrics m = cached() ? *cached() : current();
    if (m.pixelRatio <= 0)
        m.pixelRatio = 1;
    if (m.textScaleFactor <= 0)
        m.textScaleFactor = 1;
    return m;
}

} // namespace

void ScreenUtil::init(int designWidth, int designHeight, const WindowMetrics &window)
{
    auto &slot = instanceSlot();
    // A repeated init() updates the existing object, so references from instance() stay valid.
    if (!slot)
        slot.reset(new ScreenUtil);
    slot->designWidth = designWidth;
    slot->designHeight = designHeight;
    slot->fontScalingAllowed = false;
    cached() = window;
}

bool ScreenUtil::isInitialised()
{
    return instanceSlot() != nullptr;
}

ScreenUtil &ScreenUtil::instance()
{
    auto &slot = instanceSlot();
    if (!slot)
        throw std::logic_error("ScreenUtil used before init");
    return *slot;
}

qreal ScreenUtil::screenWidthPx()
{
    return metrics().widthPx;
}

qreal ScreenUtil::screenHeightPx()
{
    return metrics().heightPx;
}

qreal ScreenUtil::statusBarHeightPx()
{
    return metrics().topInsetPx;
}

qreal ScreenUtil::screenWidth()
{
    const WindowMetrics m = metrics();
    return m.widthPx / m.pixelRatio;
}

qreal ScreenUtil::screenHeight()
{
    const WindowMetrics m = metrics();
    return m.heightPx / m.pixelRatio;
}

qreal ScreenUtil::statusBarHeight()
{
    const WindowMetrics m = metrics();
    return m.topInsetPx / m.pixelRatio;
}

qreal ScreenUtil::scaleHeight() const
{
    return screenHeight() / designHeight;
}

qreal ScreenUtil::setWidth(qreal width) const
{
    // Proportional to the width: 100 in a 720 wide design becomes 50 on a window 360 logical units
    // wide.
    return width * screenWidth() / designWidth;
}

qreal ScreenUtil::setHeight(qreal height) const
{
    return height * scaleHeight();
}

qreal ScreenUtil::setSp(qreal fontSize) const
{
    // Follows the width like setWidth(), then divides out the text scale: 20 at a scale of 1.25
    // gives 16 when window and design are equally wide.
    return fontSize * screenWidth() / designWidth / metrics().textScaleFactor;
}

qreal SizeExtension::w(qreal value)
{
    return ScreenUtil::instance().setWidth(value);
}

qreal SizeExtension::h(qreal value)
{
    return ScreenUtil::instance().setHeight(value);
}

qreal SizeExtension::sp(qreal value)
{
    return ScreenUtil::instance().setSp(value);
}
