#pragma once

#include <functional>

class QWidget;

namespace keyboard_focus {

// The last stop that `takes` standing before `anchor` in its window's tree
// of widgets (where the anchor stands on the page), or null.
QWidget *stopStandingBefore(QWidget *anchor, const std::function<bool(const QWidget *)> &takes);

} // namespace keyboard_focus
