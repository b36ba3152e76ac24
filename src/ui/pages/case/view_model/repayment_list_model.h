#pragma once

#include "model/entity/case_repayment_info.h"
#include "model/entity/case_repayment_search_condition.h"
#include "model/entity/company.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <functional>
#include <optional>

// The selected organisation's repayment agreements, 20 to a page, with the
// per-state counters for the chips. Page 1 also fetches the counters without
// waiting; only the counters of the newest page-1 load apply.
class RepaymentListModel final : public BaseRefreshListSearchModel<CaseRepaymentInfo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RepaymentListModel)
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    explicit RepaymentListModel(CompanyGetter companyGetter, QObject *parent = nullptr);

    const std::optional<CaseRepaymentSearchCondition> &searchCondition() const { return m_searchCondition; }
    std::optional<CaseRepaymentStatus> filterStatus() const { return m_filterStatus; }

    // Keeps the state (none: all) and reloads page 1 without a keyword.
    void filter(std::optional<CaseRepaymentStatus> status);

    using BaseRefreshListSearchModel<CaseRepaymentInfo>::loadData;
    [[nodiscard]] QCoro::Task<QList<CaseRepaymentInfo>> loadData(int pageNum, QString keyword) override;

Q_SIGNALS:
    // The counters changed (besides changed()).
    void countsChanged();

private:
    [[nodiscard]] QCoro::Task<void> loadCounters(Company company, quint64 epoch);

    CompanyGetter m_companyGetter;
    std::optional<CaseRepaymentSearchCondition> m_searchCondition;
    std::optional<CaseRepaymentStatus> m_filterStatus;
    struct PageQuery
    {
        std::optional<Company> company;
        std::optional<CaseRepaymentStatus> status;
    };
    // The query of the newest page 1.
    std::optional<PageQuery> m_pageQuery;
};
