#include "ui/access/keyboard_util.h"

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
    // Only what takes typing has a keyboard: a button or a read-only field
    // keeps the focus (Qt would tell it cleared as a move), and the keys go on from it.
    if (focus && !focus->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    if (focus && focus != scope && scope->isAncestorOf(focus)) {
        closedFromRef() = focus;
        focus->clearFocus();
    }
}

QWidget *KeyboardUtil::closedFrom()
{
    return closedFromRef();
}

void KeyboardUtil::giveFocusBack()
{
    QWidget *field = closedFromRef();
    if (!field || !field->isVisible() || !field->isEnabled())
        return;
    if (QWidget *held = field->window()->focusWidget(); held && held != field->window())
        return;
    field->setFocus(Qt::OtherFocusReason);
}
