#include "ui/dialog/dialog_helper.h"

#include "ui/dialog/center_alert.h"
#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"

namespace dialog_helper {

// The question and its answers are the ones the organisation forms ask.
ModalOverlay *askDiscard(QWidget *over, std::function<void()> discard)
{
    CenterAlert::Options options;
    options.cancel = QStringLiteral("否");
    options.content = QStringLiteral("当前页面存在未提交的数据，是否要切换页面。");
    options.confirmCallback = std::move(discard);
    return CenterAlert::open(over, QStringLiteral("是"), QStringLiteral("提示"), std::move(options));
}

} // namespace dialog_helper

QCoro::Task<QVariant> DialogHelper::showRightWindow(
    QWidget *page, QWidget *context, const QString &title, qreal widthFlex)
{
    QWidget *host = Navigator::of(context);
    auto *window = new RightWindow(page, host ? host : context->window(), title, widthFlex, dialog_helper::askDiscard);
    window->open();
    return ModalOverlay::wait(window);
}
