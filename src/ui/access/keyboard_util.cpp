#include "ui/access/keyboard_util.h"

#include <QApplication>
#include <QInputMethod>
#include <QWidget>

void KeyboardUtil::closeKeyboard(QWidget *context)
{
    if (!context)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !context->window()->isAncestorOf(focus))
        return;
    QInputMethod *input = QGuiApplication::inputMethod();
    input->commit();
    input->hide();
}
