#pragma once

#include "net/api/http_error.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/refresh_controller.h"

#include <QDebug>

#include <functional>
#include <optional>

// Paging shared by the refreshable list models: pages are numbered from 1,
// page 1 through BaseModel's load step; a page of 20 or more rows leaves
// loading more open. A load-more asks for the next page of the query that
// loaded page 1 (its loader, keyword included), never of what a search
// field or a filter holds by then: the rows of two queries never mix, and
// the list ends where that query's rows end. A refresh supersedes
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

    // Page 1 through the load step (a first or query refresh clears the
    // rows before it asks, so a failure leaves none of the earlier query);
    // answers its rows, or none after a failure or when a newer refresh
    // owns the list.
    [[nodiscard]] QCoro::Task<QList<T>> refreshPages(PageLoader loader, Reload reload)
    {
        QPointer<BaseModel> self(this);
        ++m_refreshesRunning;
        if (m_loadMoresRunning > 0)
            m_loadMoreCut = true;
        m_currentPage = 1;
        // The newest refresh owns the list, so further pages are of its query.
        m_pageLoader = loader;
        bool cut = false;
        QList<T> answered;
        const auto apply = [this, &answered](QList<T> &&rows) {
            answered = rows;
            this->setList(std::move(rows));
            if (this->list().isEmpty()) {
                m_refreshController->refreshCompleted(true);
                return ViewState::empty;
            }
            m_refreshController->refreshCompleted();
            if (this->list().size() >= kPageSize)
                m_refreshController->loadComplete();
            else
                m_refreshController->loadNoData();
            return ViewState::idle;
        };
        const auto clear = [this] { this->clearList(); };
        // Begun before page 1 is asked for, so what loadData starts on the
        // side knows its refresh.
        const quint64 ticket = m_refreshSlot.begin();
        QCoro::Task<QList<T>> fetch = firstPage(std::move(loader), &cut);
        const LoadEnd end
            = co_await this->loadStep(m_refreshSlot, ticket, reload, std::move(fetch), apply, clear, true);
        if (!self || end != LoadEnd::failed)
            co_return answered;
        m_refreshController->refreshFailed();
        // The footer of a load-more that this refresh cut off may still spin.
        if (cut)
            m_refreshController->loadComplete();
        co_return {};
    }

    // The next page of page 1's query; `unloaded` asks for it while no
    // page 1 was asked for yet.
    [[nodiscard]] QCoro::Task<std::optional<QList<T>>> loadMorePages(PageLoader unloaded)
    {
        if (m_refreshesRunning > 0) {
            m_loadMoreCut = true;
            co_return std::nullopt;
        }
        QPointer<BaseModel> self(this);
        // A copy: a refresh started meanwhile replaces the model's.
        const PageLoader loader = m_pageLoader ? m_pageLoader : std::move(unloaded);
        // A load-more belongs to the refresh that loaded page 1.
        const quint64 ticket = m_refreshSlot.current();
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
        if (!m_refreshSlot.owns(ticket))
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
        this->appendList(rows);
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
    quint64 refreshEpoch() const { return m_refreshSlot.current(); }
    bool isLatestRefresh(quint64 epoch) const { return m_refreshSlot.owns(epoch); }

private:
    // Page 1; when it ends (while the model is there) *cut tells whether a
    // load-more was cut off while refreshes ran.
    [[nodiscard]] QCoro::Task<QList<T>> firstPage(PageLoader loader, bool *cut)
    {
        QPointer<BaseModel> self(this);
        std::exception_ptr failure;
        QList<T> rows;
        try {
            rows = co_await loader(1);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self) {
            --m_refreshesRunning;
            *cut = m_refreshesRunning == 0 && std::exchange(m_loadMoreCut, false);
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return rows;
    }

    RefreshController *m_refreshController;
    // The loader of the newest refresh: the query of page 1.
    PageLoader m_pageLoader;
    LoadSlot m_refreshSlot;
    int m_currentPage = 1;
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
    // after a failure (which keeps the rows only for a pull).
    [[nodiscard]] QCoro::Task<QList<T>> refresh(Reload reload = Reload::pull)
    {
        return this->refreshPages(loader(), reload);
    }

    // Appends the next page; answers its rows, or none after a failure or
    // when a refresh superseded it.
    [[nodiscard]] QCoro::Task<std::optional<QList<T>>> loadMore() { return this->loadMorePages(loader()); }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData(int pageNum) = 0;
    [[nodiscard]] QCoro::Task<QList<T>> loadData() final { return loadData(1); }

protected:
    [[nodiscard]] QCoro::Task<void> firstLoad() override { co_await refresh(Reload::first); }

private:
    typename PagedListModel<T>::PageLoader loader()
    {
        return [this](int pageNum) { return loadData(pageNum); };
    }
};
