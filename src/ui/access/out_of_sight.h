#pragma once

// What a widget out of sight changes is told to a reader as it comes into
// sight. Qt tells a check, a name, a description or a selection whether the
// widget shows or not, and its bridge passes them on: pages not on show,
// filled in as they load, would tell a reader changes of nodes at no place
// on the screen. One filter in front of the bridge holds such a change of a
// widget that does not show (an item's, of its view) and tells it just
// before the widget's own showing, so a reader that read the node before it
// went out of sight finds it as it is now, and a message named while hidden
// is renamed before it is told.
namespace OutOfSight {

// Installs the filter (once; KeyboardFocus::install does).
void install();

} // namespace OutOfSight
