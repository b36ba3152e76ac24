#pragma once

#include "model/entity/case_search_condition.h"
#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "ui/pages/case/filter/case_filter_state.h"
#include "util/start_detached.h"
#include "view_model/base/base_refresh_list_search_model.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

#include <functional>
#include <optional>

// The receiving list of one status tab (litigation's asset packages,
// mediation's cases) for the selected organisation, with the filter options
// the service offers for the tab. Without an organisation the list serves,
// the options go and the list is empty. Page 1 also fetches the options,
// without waiting; only the options of the newest page-1 load apply, and a
// failure keeps the toolbar's. The query is the filter panel's, else the
// status chip's, else an empty one, with the tab's status, organisation and
// keyword. A subclass names the organisations it serves, the requests and
// the status numbers a pending tab offers none of.
template<typename T> class CaseReceivingListModel : public BaseRefreshListSearchModel<T>, public CaseFilterState
{
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    CaseStatus caseStatus() const { return m_caseStatus; }

    [[nodiscard]] QCoro::Task<QList<T>> loadData(int pageNum, QString keyword) override
    {
        // A further page is one of page 1's query (organisation, chip or
        // panel, keyword), whatever was chosen since.
        if (pageNum > 1 && m_pageQuery) {
            QCoro::Task<QList<T>> page = fetchPage(pageNum, *m_pageQuery);
            co_return co_await std::move(page);
        }
        if (pageNum == 1)
            m_pageQuery.reset();
        const std::optional<Company> company = selectedCompany();
        if (!company || !serves(*company)) {
            if (clearFilterOptions())
                filterOptionsChanged();
            co_return {};
        }
        const QString coId = company->id;
        const CaseSearchCondition query = searchQuery(m_caseStatus, coId, keyword);
        if (pageNum == 1) {
            m_pageQuery = query;
            startDetached(loadFilterCondition(coId, this->refreshEpoch()));
        }
        QCoro::Task<QList<T>> page = fetchPage(pageNum, query);
        co_return co_await std::move(page);
    }

protected:
    CaseReceivingListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent)
        : BaseRefreshListSearchModel<T>(parent)
        , m_caseStatus(caseStatus)
        , m_getCompany(std::move(getCompany))
    {
    }

    std::optional<Company> selectedCompany() const { return m_getCompany ? m_getCompany() : std::nullopt; }

    virtual bool serves(const Company &company) const = 0;
    // Starts the request of one page for the query (read before it returns).
    [[nodiscard]] virtual QCoro::Task<QList<T>> fetchPage(int pageNum, const CaseSearchCondition &query) = 0;
    [[nodiscard]] virtual QCoro::Task<CaseSearchCondition> fetchFilterCondition(QString coId, QString statusCode) = 0;
    // Drops the status numbers of the options: a pending tab offers none.
    virtual void clearStatusNumbers(CaseSearchCondition &options) const = 0;
    // Tells the page the filter options changed (the subclass's signal).
    virtual void filterOptionsChanged() = 0;

    // A receiving request: a failure is toasted and answers false.
    template<typename R> [[nodiscard]] QCoro::Task<bool> receive(QCoro::Task<R> request)
    {
        return requestOrToast(this, std::move(request));
    }

private:
    [[nodiscard]] QCoro::Task<void> loadFilterCondition(QString coId, quint64 epoch)
    {
        QPointer<BaseModel> self(this);
        const CaseStatus status = m_caseStatus;
        try {
            QCoro::Task<CaseSearchCondition> fetch = fetchFilterCondition(coId, getCaseStatusCode(status));
            CaseSearchCondition options = co_await std::move(fetch);
            // The answer of a superseded load (another organisation, say) is dropped.
            if (!self || !this->isLatestRefresh(epoch))
                co_return;
            if (status == CaseStatus::pending)
                clearStatusNumbers(options);
            setFilterOptions(std::move(options), status);
            filterOptionsChanged();
            this->notifyListeners();
        } catch (...) {
            // The toolbar keeps its options.
        }
    }

    CaseStatus m_caseStatus;
    CompanyGetter m_getCompany;
    // The query of the newest page 1.
    std::optional<CaseSearchCondition> m_pageQuery;
};
