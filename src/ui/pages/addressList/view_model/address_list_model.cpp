/*
 * Pages through organisations by way of the address service and sends membership requests whose
 * outcome comes back as a bool. Joining uses submitRequest and keeps only whether an answer
 * arrived, while the other two go through requestOrToast. applyRole edits the loaded rows in place
 * and reports each change with itemChanged.
 */
#include "ui/pages/addressList/view_model/address_list_model.h"

#include "net/service/address_service.h"
#include "view_model/base/request_or_toast.h"

#include <nlohmann/json.hpp> // the replies the requests answer

AddressListModel::AddressListModel(QObject *parent)
    : BaseRefreshListModel<AddressListItem>(parent)
{
}

QCoro::Task<QList<AddressListItem>> AddressListModel::loadData(int pageNum)
{
    co_return co_await addressService().getAddressListData(pageNum);
}

QCoro::Task<bool> AddressListModel::joinCompany(QString companyId)
{
    // The join page reads the failure from the error record.
    auto request = addressService().applyJoinCompany(companyId);
    // The task is move-only, so the named request has to be moved in.
    const auto answer = co_await submitRequest(std::move(request));
    co_return answer.has_value();
}

QCoro::Task<bool> AddressListModel::applyResign(QString ecId)
{
    // No co_return here: this is a plain function that passes on the task requestOrToast made.
    return requestOrToast(this, addressService().applyResign(ecId));
}

QCoro::Task<bool> AddressListModel::setAdmin(QString ecId, bool isAdmin)
{
    return requestOrToast(this, addressService().setAdmin(ecId, isAdmin));
}

void AddressListModel::applyRole(const QString &ecId, const QString &role)
{
    // The scan runs on after a match, so a member listed under several entries is updated in each;
    // an unknown ecId changes nothing.
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        for (Emp &emp : m_list[row].empList) {
            if (emp.ecId == ecId) {
                emp.role = role;
                itemChanged(int(row));
            }
        }
    }
}

#include "moc_address_list_model.cpp"
