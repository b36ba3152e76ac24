#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

// The preview of one stored file in a right-hand panel over the caller's
// nearest navigator, titled "文件预览" unless a title is given. Resolves as
// the panel does.
[[nodiscard]] QCoro::Task<QVariant> showFileReviewDialog(QWidget *context, const std::optional<QString> &fileId,
    const std::optional<QString> &title, const std::optional<QString> &fileSuffix,
    const std::optional<QString> &caseId = std::nullopt, qreal widthFlex = 2.2);
