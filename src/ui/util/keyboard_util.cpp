#include "ui/util/keyboard_util.h"

#include <QApplication>
#include <QWidget>

void KeyboardUtil::closeKeyboard(QWidget *context)
{
    if (!context)
        return;
    QWidget *scope = context->window();
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != scope && scope->isAncestorOf(focus))
        focus->clearFocus();
}
