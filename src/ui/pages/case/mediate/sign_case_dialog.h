#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// The cooperation agreement of a case in a right-hand panel ("合作协议"):
// the stored PDF, or the empty view without a file. Resolves to true only
// after "同意"; "取消" and the close icon give none.
[[nodiscard]] QCoro::Task<std::optional<bool>> showSignCaseDialog(QWidget *context, std::optional<QString> fileId);
