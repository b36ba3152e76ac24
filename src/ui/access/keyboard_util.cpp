#include "ui/access/keyboard_util.h"

#include <QApplication>
#include <QLineEdit>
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
    // A read-only field (a picker's) ends no typing and has no keyboard: it
    // keeps the focus, so the keys go on from the field a picker answered.
    if (auto *line = qobject_cast<QLineEdit *>(focus); line && line->isReadOnly())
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
