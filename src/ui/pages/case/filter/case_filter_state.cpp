/*
 * Keeps a tab's chosen query in one of two slots, the two filter callbacks each emptying the
 * other's slot, and writes the load's status, organisation and keyword straight into whichever is
 * filled.
 */
#include "ui/pages/case/filter/case_filter_state.h"

void CaseFilterState::onSingleFilter(const CaseSearchCondition &condition)
{
    m_single = condition;
    m_multiple.reset();
}

void CaseFilterState::onMultipleFilter(const CaseSearchCondition &condition)
{
    m_multiple = condition;
    m_single.reset();
}

CaseSearchCondition &CaseFilterState::searchQuery(
    CaseStatus status, const QString &lawyerCoId, const QString &keyword)
{
    m_fresh = CaseSearchCondition();
    CaseSearchCondition &query = m_multiple ? *m_multiple : m_single ? *m_single : m_fresh;
    query.caseStatus = status;
    query.lawyerCoId = lawyerCoId;
    query.keyword = keyword;
    return query;
}

void CaseFilterState::setFilterOptions(CaseSearchCondition options, CaseStatus status)
{
    options.caseStatus = status;
    options.merge(m_filterCondition.get());
    // A new object, not an assignment: whoever still holds the old pointer keeps the old options
    // and ticks until handed this one.
    m_filterCondition = std::make_shared<CaseSearchCondition>(std::move(options));
}

bool CaseFilterState::clearFilterOptions()
{
    if (!m_filterCondition)
        return false;
    m_filterCondition.reset();
    return true;
}
