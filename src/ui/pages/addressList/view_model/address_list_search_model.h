#pragma once

#include "model/entity/address_list_item.h"
#include "net/api/http_error.h" // failureText, used by the list base
#include "view_model/base/base_refresh_list_search_model.h"

// The user's organisations whose members match a keyword, page by page; an
// empty keyword lists every organisation with all its members.
class AddressListSearchModel final : public BaseRefreshListSearchModel<AddressListItem>
{
    Q_OBJECT
public:
    explicit AddressListSearchModel(QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<AddressListItem>> loadData(int pageNum, QString keyword) override;
};
