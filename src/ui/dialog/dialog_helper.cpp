#include "ui/dialog/dialog_helper.h"

#include "ui/widgets/right_window.h"

QCoro::Task<QVariant> DialogHelper::showRightWindow(QWidget *page, QWidget *host, const QString &title, qreal widthFlex)
{
    auto *window = new RightWindow(page, host, title, widthFlex);
    window->open();
    return ModalOverlay::wait(window);
}
