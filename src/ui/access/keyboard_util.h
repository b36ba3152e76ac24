#pragma once

class QWidget;

class KeyboardUtil
{
public:
    // Before a picker opens: when a widget inside the caller's window (other
    // than the window itself) that takes typing holds the focus, it gives it
    // up, which ends text editing and closes an on-screen keyboard.
    // Otherwise (a button, a read-only field) nothing happens.
    static void closeKeyboard(QWidget *context);
    // The widget the last closeKeyboard took the focus from, while it lives:
    // the picker that opens next gives the focus back to it when it closes.
    static QWidget *closedFrom();
    // A message that tells the person to act again (a field left empty, a
    // failed request) after closeKeyboard took the focus: it goes back to
    // the widget it was taken from, so what they type next lands there.
    // Nothing while another widget of that window holds the focus, or once
    // that widget is gone, hidden or disabled.
    static void giveFocusBack();
};
