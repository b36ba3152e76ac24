#pragma once

#include "model/entity/case_search_condition.h"
#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "model/entity/mediate_info.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <functional>
#include <memory>
#include <optional>

// The mediation cases of one status tab for the selected mediation
// organisation, with the filter options the service offers for the tab.
// Page 1 also fetches the options, without waiting; only the options of the
// newest page-1 load apply. The query is the filter panel's, else the status
// chip's, else an empty one, with the tab's status, organisation and keyword.
class MediateListModel final : public BaseRefreshListSearchModel<MediateInfo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateListModel)
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    MediateListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent = nullptr);

    CaseStatus caseStatus() const { return m_caseStatus; }
    // The options shown by the filter toolbar; the panel ticks its items.
    const std::shared_ptr<CaseSearchCondition> &filterCondition() const { return m_filterCondition; }
    const std::optional<CaseSearchCondition> &singleSearchCondition() const { return m_single; }
    const std::optional<CaseSearchCondition> &multipleSearchCondition() const { return m_multiple; }

    void onSingleFilter(const CaseSearchCondition &condition);
    void onMultipleFilter(const CaseSearchCondition &condition);
    void clearMultipleSearchCondition() { m_multiple.reset(); }

    // One tick at a time: clears every row, then sets this one.
    void setSelected(int row, bool value);
    bool hasSelection() const;
    std::optional<MediateInfo> firstSelected() const;
    // Accepts the ticked rows for the organisation; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> mediateReceiving();

    [[nodiscard]] QCoro::Task<QList<MediateInfo>> loadData(int pageNum, QString keyword) override;

Q_SIGNALS:
    void filterConditionChanged();

private:
    [[nodiscard]] QCoro::Task<void> loadFilterCondition(QString lawyerCoId, int epoch);

    CaseStatus m_caseStatus;
    CompanyGetter m_getCompany;
    std::shared_ptr<CaseSearchCondition> m_filterCondition;
    std::optional<CaseSearchCondition> m_single;
    std::optional<CaseSearchCondition> m_multiple;
};
