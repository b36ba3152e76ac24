#include "ui/pages/case/litigation/group_volume_dialog.h"

#include "model/entity/case_asset_package_info.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/router/placeholder_page.h"

QCoro::Task<void> showGroupVolumeDialog(QWidget *context, CaseAssetPackageInfo package)
{
    // The assembly page stands in until the case files are built.
    auto *page = new PlaceholderPage(QStringLiteral("GroupVolumePage ") + package.pkgName.value_or(QString()));
    static_cast<void>(co_await DialogHelper::showRightWindow(page, context, QStringLiteral("材料列表"), 2.2));
}
