#pragma once

#include "model/entity/case_search_condition.h"
#include "model/entity/case_status.h"

#include <memory>
#include <optional>

// The filter of one case list tab: the options the service offers for the tab
// (the toolbar shows them) and the query of a status chip or of the filter
// panel, whichever was chosen last.
class CaseFilterState
{
public:
    const std::shared_ptr<CaseSearchCondition> &filterCondition() const { return m_filterCondition; }
    const std::optional<CaseSearchCondition> &singleSearchCondition() const { return m_single; }
    const std::optional<CaseSearchCondition> &multipleSearchCondition() const { return m_multiple; }

    void onSingleFilter(const CaseSearchCondition &condition);
    void onMultipleFilter(const CaseSearchCondition &condition);
    void clearMultipleSearchCondition() { m_multiple.reset(); }

protected:
    // The query of a load: the panel's, else the chip's, else an empty one.
    // The stored query itself takes the tab's status, organisation and keyword.
    CaseSearchCondition &searchQuery(CaseStatus status, const QString &lawyerCoId, const QString &keyword);
    // New options for the tab, keeping the ticks of the present ones.
    void setFilterOptions(CaseSearchCondition options, CaseStatus status);
    // Drops the options; true when there were any.
    bool clearFilterOptions();

private:
    std::shared_ptr<CaseSearchCondition> m_filterCondition;
    std::optional<CaseSearchCondition> m_single;
    std::optional<CaseSearchCondition> m_multiple;
    CaseSearchCondition m_fresh;
};
