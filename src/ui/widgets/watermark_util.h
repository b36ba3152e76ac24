#pragma once

#include <QString>

class QWidget;

// The one watermark over the window: a later call replaces the earlier layer.
// The layer covers the whole window of the context, follows its size, stays
// above the pages and takes no pointer input.
class WatermarkUtil
{
public:
    static void addWatermark(QWidget *context, const QString &text);
    // Takes the layer away (sign-out: the next person must not see the name).
    static void removeWatermark();
    // The layer laid last, while it exists.
    static QWidget *current();
};
