/*
 * Sets a file preview between 16 px side margins and passes it to the right-hand panel, whose task
 * goes back to the caller.
 */
#include "ui/dialog/file_review_dialog.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/widgets/file_preview_widget.h"

#include <QVBoxLayout>

QCoro::Task<QVariant> showFileReviewDialog(QWidget *context, const std::optional<QString> &fileId,
    const std::optional<QString> &title, const std::optional<QString> &fileSuffix, const std::optional<QString> &caseId,
    qreal widthFlex)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(new FilePreviewWidget(caseId, fileId, fileSuffix));
    // Only an absent title gets the default; an empty one is passed on.
    return DialogHelper::showRightWindow(content, context, title.value_or(QStringLiteral("文件预览")), widthFlex);
}
