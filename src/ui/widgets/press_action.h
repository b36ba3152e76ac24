#pragma once

class QAbstractButton;

// One press path for the app's buttons: a click of the mouse, Enter or Space
// on the focused button, and a screen reader's Press (or Toggle) action all
// run the same click, at once.
namespace PressAction {

// What a click on the button does: the focus goes to it where a click would
// put it, then it is clicked (toggled first when checkable). Nothing for a
// disabled or hidden button.
void press(QAbstractButton *button);

// Once per process: the app's own buttons (those built on QAbstractButton
// without an accessible view of their own) answer a reader's Press and
// Toggle with press(); Qt's would click them 100 ms later, after the reader's
// next question, and Toggle would change the check without a click.
void install();

} // namespace PressAction
