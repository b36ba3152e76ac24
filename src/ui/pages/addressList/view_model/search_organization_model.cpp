/*
 * Answers each page request of an organisation search from one of two services, chosen by a
 * sign-in flag fixed at construction.
 */
#include "ui/pages/addressList/view_model/search_organization_model.h"

#include "net/service/address_service.h"
#include "net/service/open_service.h"

SearchOrganizationModel::SearchOrganizationModel(bool isLogin, QObject *parent)
    : BaseRefreshListSearchModel<OrganizationItem>(parent)
    , m_isLogin(isLogin)
{
}

QCoro::Task<QList<OrganizationItem>> SearchOrganizationModel::loadData(int pageNum, QString keyword)
{
    if (keyword.isEmpty()) {
        // The rows of the last search are cleared before the empty answer is returned.
        clearList();
        co_return QList<OrganizationItem>();
    }
    // The keyword goes out as typed: blanks are a search too.
    if (m_isLogin)
        co_return co_await addressService().getOrganizationData(keyword, pageNum);
    co_return co_await openService().getOrganizationDataWithOutLogin(keyword, pageNum);
}
