#pragma once

#include <QCoro/QCoroTask>

class QWidget;
struct CaseAssetPackageInfo;

// The case-file assembly of a package in the right-hand panel "材料列表";
// resolves when the panel closes.
[[nodiscard]] QCoro::Task<void> showGroupVolumeDialog(QWidget *context, CaseAssetPackageInfo package);
