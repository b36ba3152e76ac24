/*
 * Opens two layers for other dialogs: the discard alert, returned as soon as it is open, and a
 * right-hand panel, returned as a task that waits for its end.
 */
#include "ui/dialog/dialog_helper.h"

#include "ui/dialog/center_alert.h"
#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"

// The question and its answers are the ones the organisation forms ask.
ModalOverlay *DialogHelper::askDiscard(QWidget *context, std::function<void()> discard)
{
    CenterAlert::Options options;
    options.cancel = QStringLiteral("否");
    options.content = QStringLiteral("当前页面存在未提交的数据，是否要切换页面。");
    options.confirmCallback = std::move(discard);
    return CenterAlert::open(context, QStringLiteral("是"), QStringLiteral("提示"), std::move(options));
}

QCoro::Task<QVariant> DialogHelper::showRightWindow(
    QWidget *page, QWidget *context, const QString &title, qreal widthFlex)
{
    QWidget *host = Navigator::of(context);
    // Handing over `askDiscard` lets the panel put the same question as `CenterDialog` does.
    auto *window = new RightWindow(page, host ? host : context->window(), title, widthFlex, &DialogHelper::askDiscard);
    window->open();
    return ModalOverlay::wait(window);
}
