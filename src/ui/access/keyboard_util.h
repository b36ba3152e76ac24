#pragma once

class QWidget;

class KeyboardUtil
{
public:
    // Before a picker opens or a form is sent: when a widget inside the
    // caller's window holds the focus, the text being composed in it is
    // committed (an input method's pending syllables) and an on-screen
    // keyboard closes. The focus stays: on a desktop the keys go on where
    // the person was, and a reader hears no move. Otherwise nothing happens.
    static void closeKeyboard(QWidget *context);
};
