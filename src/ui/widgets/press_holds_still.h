#pragma once

#include <QAbstractItemView>

// Qt brings a pressed item wholly into view a moment after the press, while
// the button may still be down: the release would then land on whatever
// moved under the mouse. Runs an item view's press handling with that off;
// the keyboard's moves still scroll.
template<typename Press> void pressHoldingStill(QAbstractItemView *view, Press press)
{
    const bool autoScroll = view->hasAutoScroll();
    view->setAutoScroll(false);
    press();
    view->setAutoScroll(autoScroll);
}
