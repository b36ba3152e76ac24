/*
 * Serves join requests as a single page and sends the decision on one of them, leaving the loaded
 * rows as they are.
 */
#include "ui/pages/addressList/view_model/apply_list_model.h"

#include "net/service/address_service.h"
#include "view_model/base/request_or_toast.h"

ApplyListModel::ApplyListModel(QObject *parent)
    : BaseRefreshListSearchModel<EmpApplyItem>(parent)
{
}

QCoro::Task<QList<EmpApplyItem>> ApplyListModel::loadData(int pageNum, QString keyword)
{
    // The service call takes no page number, so asking it for page 2 would bring the same requests
    // again.
    if (pageNum != 1)
        co_return QList<EmpApplyItem>();
    co_return co_await addressService().getNewApplyData(keyword);
}

QCoro::Task<bool> ApplyListModel::handleApply(std::optional<QString> id, bool accept, QString remark)
{
    if (!id)
        co_return false;
    const QString approveStatus = accept ? QStringLiteral("1") : QStringLiteral("2");
    co_return co_await requestOrToast(this, addressService().handleApply(*id, approveStatus, remark));
}

#include "moc_apply_list_model.cpp"
