#pragma once

#include "model/entity/organization_item.h"
#include "net/api/http_error.h" // failureText, used by the list base
#include "view_model/base/base_refresh_list_search_model.h"

// The paged keyword search over organisations: through the sign-in-free
// service while nobody is signed in, through the address-book service
// otherwise. An empty keyword sends nothing and answers no rows.
class SearchOrganizationModel final : public BaseRefreshListSearchModel<OrganizationItem>
{
public:
    explicit SearchOrganizationModel(bool isLogin, QObject *parent = nullptr);

    bool isLogin() const { return m_isLogin; }

    [[nodiscard]] QCoro::Task<QList<OrganizationItem>> loadData(int pageNum, QString keyword) override;

private:
    bool m_isLogin;
};
