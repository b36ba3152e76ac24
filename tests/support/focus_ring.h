#pragma once

// Whether a focus ring (the app's primary blue) is drawn in part of a
// widget, as the widget paints itself now.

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

} // namespace testsupport
