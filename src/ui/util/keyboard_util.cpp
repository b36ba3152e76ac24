/*
 * Clears the focus of a widget inside the context's window and remembers that widget in one
 * process-wide QPointer, which closedFrom() reads as null once the widget is deleted.
 */
#include "ui/util/keyboard_util.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> &closedFromRef()
{
    static QPointer<QWidget> widget;
    return widget;
}
} // namespace

void KeyboardUtil::closeKeyboard(QWidget *context)
{
    if (!context)
        return;
    QWidget *scope = context->window();
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != scope && scope->isAncestorOf(focus)) {
        closedFromRef() = focus;
        focus->clearFocus();
    }
}

QWidget *KeyboardUtil::closedFrom()
{
    return closedFromRef();
}
