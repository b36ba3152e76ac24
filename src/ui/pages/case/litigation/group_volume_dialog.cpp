/*
 * Opens a GroupVolumePage for the package in the right-hand window and suspends until that window
 * is done, discarding its result.
 */
#include "ui/pages/case/litigation/group_volume_dialog.h"

#include "model/entity/case_asset_package_info.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/litigation/group_volume_page.h"

QCoro::Task<void> showGroupVolumeDialog(QWidget *context, CaseAssetPackageInfo package)
{
    auto *page = new GroupVolumePage(package);
    static_cast<void>(co_await DialogHelper::showRightWindow(page, context, QStringLiteral("材料列表"), 2.2));
}
