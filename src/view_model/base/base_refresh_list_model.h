#pragma once

#include "net/api/http_error.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/refresh_controller.h"

#include <QDebug>

#include <functional>
#include <optional>

// Paging shared by the refreshable list models: pages are numbered from 1;
// a page of 20 or more rows leaves loading more open. A refresh supersedes
// a load-more in flight (its late answer is dropped), and no load-more starts
// while a refresh runs, so the rows of two different loads never mix. When
// refreshes overlap, the one started last wins: an older one's late answer
// (or failure) is dropped, whatever order they end in.
template<typename T> class PagedListModel : public BaseListModel<T>
{
public:
    static constexpr int kPageSize = 20;

    explicit PagedListModel(QObject *parent = nullptr)
        : BaseListModel<T>(parent)
        , m_refreshController(new RefreshController(this))
    {
    }

    RefreshController *refreshController() const { return m_refreshController; }
    // The number of the last page loaded.
    int currentPage() const { return m_currentPage; }

    void dispose() override
    {
        m_refreshController->dispose();
        BaseListModel<T>::dispose();
    }

protected:
    using PageLoader = std::function<QCoro::Task<QList<T>>(int pageNum)>;

    [[nodiscard]] QCoro::Task<QList<T>> refreshPages(PageLoader loader, bool init, bool busyOnInit)
    {
        QPointer<BaseModel> self(this);
        if (init && busyOnInit)
            this->setBusy();
        const int epoch = ++m_refreshEpoch;
        ++m_refreshesRunning;
        if (m_loadMoresRunning > 0)
            m_loadMoreCut = true;
        m_currentPage = 1;
        QList<T> rows;
        std::exception_ptr failure;
        try {
            rows = co_await loader(1);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return {};
        const bool cut = refreshEnded();
        if (!isLatestRefresh(epoch))
            co_return {};
        try {
            if (failure)
                std::rethrow_exception(failure);
            if (rows.isEmpty()) {
                m_refreshController->refreshCompleted(true);
                this->m_list.clear();
                this->setEmpty();
                co_return rows;
            }
            this->m_list.clear();
            this->m_list.append(rows);
            m_refreshController->refreshCompleted();
            if (rows.size() >= kPageSize)
                m_refreshController->loadComplete();
            else
                m_refreshController->loadNoData();
            this->setIdle();
            co_return rows;
        } catch (...) {
            failure = std::current_exception();
        }
        if (init)
            this->m_list.clear();
        m_refreshController->refreshFailed();
        // The footer of a load-more that this refresh cut off may still spin.
        if (cut)
            m_refreshController->loadComplete();
        this->setError(failure);
        co_return {};
    }

    [[nodiscard]] QCoro::Task<std::optional<QList<T>>> loadMorePages(PageLoader loader)
    {
        if (m_refreshesRunning > 0) {
            m_loadMoreCut = true;
            co_return std::nullopt;
        }
        QPointer<BaseModel> self(this);
        const int epoch = m_refreshEpoch;
        const int page = ++m_currentPage;
        ++m_loadMoresRunning;
        QList<T> rows;
        std::exception_ptr failure;
        try {
            rows = co_await loader(page);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return std::nullopt;
        --m_loadMoresRunning;
        if (epoch != m_refreshEpoch)
            co_return std::nullopt;
        if (failure) {
            --m_currentPage;
            m_refreshController->loadFailed();
            qDebug().noquote() << QStringLiteral("error--->\n") + failureText(failure);
            qDebug().noquote() << QStringLiteral("statck--->\n");
            co_return std::nullopt;
        }
        if (rows.isEmpty()) {
            --m_currentPage;
            m_refreshController->loadNoData();
            co_return rows;
        }
        this->m_list.append(rows);
        if (rows.size() >= kPageSize)
            m_refreshController->loadComplete();
        else
            m_refreshController->loadNoData();
        this->notifyListeners();
        co_return rows;
    }

    // The refresh now running or last started; a page-1 load can remember it
    // and apply what it fetched on the side (counts, options) only while
    // isLatestRefresh(epoch) holds.
    int refreshEpoch() const { return m_refreshEpoch; }
    bool isLatestRefresh(int epoch) const { return epoch == m_refreshEpoch; }

private:
    // Answers whether a load-more was cut off while refreshes ran.
    bool refreshEnded()
    {
        --m_refreshesRunning;
        if (m_refreshesRunning > 0)
            return false;
        return std::exchange(m_loadMoreCut, false);
    }

    RefreshController *m_refreshController;
    int m_currentPage = 1;
    int m_refreshEpoch = 0;
    int m_refreshesRunning = 0;
    int m_loadMoresRunning = 0;
    bool m_loadMoreCut = false;
};

// A paged list with pull-to-refresh and load-more. A concrete model supplies
// loadData(pageNum).
template<typename T> class BaseRefreshListModel : public PagedListModel<T>
{
public:
    using PagedListModel<T>::PagedListModel;

    // Loads page 1 and replaces the rows; answers them, or an empty list
    // after a failure (which keeps the rows unless init is set).
    [[nodiscard]] QCoro::Task<QList<T>> refresh(bool init = false) { return this->refreshPages(loader(), init, false); }

    // Appends the next page; answers its rows, or none after a failure or
    // when a refresh superseded it.
    [[nodiscard]] QCoro::Task<std::optional<QList<T>>> loadMore() { return this->loadMorePages(loader()); }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData(int pageNum) = 0;
    [[nodiscard]] QCoro::Task<QList<T>> loadData() final { return loadData(1); }

protected:
    [[nodiscard]] QCoro::Task<void> firstLoad() override { co_await refresh(true); }

private:
    typename PagedListModel<T>::PageLoader loader()
    {
        return [this](int pageNum) { return loadData(pageNum); };
    }
};
