#pragma once

#include "ui/widgets/input_filters.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// A centre dialog (400 x 300) with a title and a multi-line input. "确认" with
// text closes with the text as typed; with none it shows "请输入内容" and stays.
[[nodiscard]] QCoro::Task<std::optional<QString>> showTextInputDialog(QWidget *host, const QString &hint,
    const QString &title, const QString &content = {}, const QList<TextInputFormatter> &inputFormatters = {});
