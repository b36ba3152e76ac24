/*
 * Answers one page of search results straight from the address service, whose call takes the
 * keyword before the page number, the reverse of loadData's own order.
 */
#include "ui/pages/addressList/view_model/address_list_search_model.h"

#include "net/service/address_service.h"

AddressListSearchModel::AddressListSearchModel(QObject *parent)
    : BaseRefreshListSearchModel<AddressListItem>(parent)
{
}

QCoro::Task<QList<AddressListItem>> AddressListSearchModel::loadData(int pageNum, QString keyword)
{
    co_return co_await addressService().getAddressListSearchData(keyword, pageNum);
}

#include "moc_address_list_search_model.cpp"
