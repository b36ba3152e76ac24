/*
 * Builds the agreement panel and turns its outcome into an optional bool. The page stacks the PDF
 * preview or the empty view above two buttons, each button closes the panel with its own QVariant,
 * and the coroutine waits for that value.
 */
#include "ui/pages/case/mediate/sign_case_dialog.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/right_window.h"

#include <QVBoxLayout>

QCoro::Task<std::optional<bool>> showSignCaseDialog(QWidget *context, std::optional<QString> fileId)
{
    QWidget *host = Navigator::of(context);
    // A context without a navigator falls back to its own top-level window; a null context leaves
    // the host null.
    if (!host)
        host = context ? context->window() : nullptr;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("signCasePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *preview = new QWidget;
    auto *padding = new QVBoxLayout(preview);
    padding->setContentsMargins(16, 0, 16, 0);
    if (fileId) {
        padding->addWidget(new FilePreviewWidget(std::nullopt, fileId, QStringLiteral("pdf")));
    } else {
        auto *empty = new ViewStateEmptyWidget;
        padding->addWidget(empty);
        // Nothing to read before 同意: said with the panel as it opens.
        page->setAccessibleDescription(stateViewText(empty));
    }
    column->addWidget(preview, 1);
    // 取消 closes with an invalid QVariant and 同意 with true; the check after the wait maps the
    // invalid one to nullopt.
    column->addWidget(new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("同意"), [page] { RightWindow::closeWith(page, QVariant()); },
        [page] { RightWindow::closeWith(page, true); }));
    const QVariant answer = co_await DialogHelper::showRightWindow(page, host, QStringLiteral("合作协议"), 2.2);
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}
