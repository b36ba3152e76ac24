#pragma once

#include "view_model/base/base_refresh_list_model.h"

// A paged list with a search keyword. A concrete model supplies
// loadData(pageNum, keyword).
template<typename T> class BaseRefreshListSearchModel : public PagedListModel<T>
{
public:
    using PagedListModel<T>::PagedListModel;

    // As BaseRefreshListModel::refresh, page 1 for the keyword.
    [[nodiscard]] QCoro::Task<QList<T>> refresh(Reload reload = Reload::pull, QString keyword = {})
    {
        return this->refreshPages(loader(std::move(keyword)), reload);
    }

    // The next page of the keyword (and filters) that loaded page 1,
    // whatever the search field holds now.
    [[nodiscard]] QCoro::Task<std::optional<QList<T>>> loadMore() { return this->loadMorePages(loader(QString())); }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData(int pageNum, QString keyword) = 0;
    [[nodiscard]] QCoro::Task<QList<T>> loadData() final { return loadData(1, QString()); }

protected:
    [[nodiscard]] QCoro::Task<void> firstLoad() override { co_await refresh(Reload::first); }

private:
    typename PagedListModel<T>::PageLoader loader(QString keyword)
    {
        return [this, keyword = std::move(keyword)](int pageNum) { return loadData(pageNum, keyword); };
    }
};
