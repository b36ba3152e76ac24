#pragma once

// What a widget out of sight changes is told to a reader as it comes into
// sight, if at all. Qt tells a check, a name, a description or a selection
// whether the widget shows or not, and its bridge passes them on: pages not
// on show, filled in as they load, would tell a reader changes of nodes at
// no place on the screen. One filter in front of the bridge keeps such a
// change of a widget that does not show (an item's, of its view) from it. A
// widget that never showed while a reader was on, a reader has not read:
// it reads it afresh as it shows. One that showed it may have read: its
// changes are told just before its showing, so the reader finds it as it
// is now (a message renamed while hidden is told by its new name).
namespace OutOfSight {

// Installs the filter (once; KeyboardFocus::install does).
void install();

} // namespace OutOfSight
