#pragma once

#include "model/entity/address_list_item.h"
#include "net/api/http_error.h" // failureText, used by the list base
#include "view_model/base/base_refresh_list_model.h"

// The signed-in user's organisations, page by page, as the address book and
// the home page list them; also the three membership requests that other
// pages send through a model of their own. None of those reloads the list:
// the calling page decides what to reload.
class AddressListModel final : public BaseRefreshListModel<AddressListItem>
{
    Q_OBJECT
public:
    explicit AddressListModel(QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<AddressListItem>> loadData(int pageNum) override;

    // Applies to join; a failure becomes the model's error state (its message
    // is the server's) and answers false.
    [[nodiscard]] QCoro::Task<bool> joinCompany(QString companyId);
    // Leaves the organisation, or removes the member; a failure is toasted.
    [[nodiscard]] QCoro::Task<bool> applyResign(QString ecId);
    // isAdmin: whether the member is an administrator now; the request turns
    // it over. A failure is toasted.
    [[nodiscard]] QCoro::Task<bool> setAdmin(QString ecId, bool isAdmin);

    // A member's new role reaches the entry that lists the member.
    void applyRole(const QString &ecId, const QString &role);
};
