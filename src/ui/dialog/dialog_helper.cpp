#include "ui/dialog/dialog_helper.h"

#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"

QCoro::Task<QVariant> DialogHelper::showRightWindow(
    QWidget *page, QWidget *context, const QString &title, qreal widthFlex)
{
    QWidget *host = Navigator::of(context);
    auto *window = new RightWindow(page, host ? host : context->window(), title, widthFlex);
    window->open();
    return ModalOverlay::wait(window);
}
