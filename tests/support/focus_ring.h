#pragma once

// Whether a focus ring (the app's primary blue) is drawn in part of a
// widget, as the widget paints itself now; where the keys' ring stands.

#include <QImage>
#include <QRect>
#include <QWidget>

namespace testsupport {

inline bool ringDrawn(QWidget *widget, const QRect &strip)
{
    const QImage image = widget->grab().toImage();
    const QRect inside = strip & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The ring's blue, whole or blended at half over a light fill;
            // the greys and whites of cards have none of it.
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 0 && colour.blue() - colour.red() > 40)
                return true;
        }
    }
    return false;
}

// The keys' ring on show in `window`, in the window's coordinates; empty
// when none shows.
inline QRect ringRect(QWidget *window)
{
    for (QWidget *ring : window->findChildren<QWidget *>(QStringLiteral("focusRing"))) {
        if (ring->isVisible())
            return QRect(ring->mapTo(window, QPoint(0, 0)), ring->size());
    }
    return {};
}

// Whether the band the ring paints (its outer 4 px) crosses `area` (in the
// window's coordinates).
inline bool ringCrosses(QWidget *window, const QRect &area)
{
    const QRect ring = ringRect(window);
    return ring.intersects(area) && !ring.adjusted(4, 4, -4, -4).contains(area);
}

} // namespace testsupport
