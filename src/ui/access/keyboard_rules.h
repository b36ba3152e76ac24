#pragma once

class QWidget;

// What the keyboard rules (KeyboardFocus::install) know of the person's last
// moves, for the focus recovery beside them.
namespace keyboard_focus {

// Whether the rules are installed.
bool rulesInstalled();
// Whether Tab may stop on the widget as it stands (it may hold stops).
bool takesTab(const QWidget *widget);
// The stop the last click chose, where the keys may go in place of `going`:
// what it pressed, or the control around that, shown and taking Tab, outside
// `going`. None once a key was typed or the focus moved since, or without
// the rules.
QWidget *clickedStop(const QWidget *going);
// The keys go to what stands in for their holder; a click before still says
// where they go once what it asked for shows.
void giveInPlace(QWidget *to);

} // namespace keyboard_focus
