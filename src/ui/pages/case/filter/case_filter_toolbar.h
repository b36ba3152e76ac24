#pragma once

#include "model/entity/case_search_condition.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QHBoxLayout;

// The status chips of a case list ("全部" and one chip per status with its
// number of cases) and, when offered, "筛选", which opens the filter panel
// on the list's option condition. The chosen chip outlives new conditions.
class CaseFilterToolbar final : public QWidget
{
    Q_OBJECT
public:
    using OnFilter = std::function<void(const CaseSearchCondition &)>;

    CaseFilterToolbar(std::shared_ptr<CaseSearchCondition> condition, OnFilter onSingleFilter,
        OnFilter onMultipleFilter = {}, bool showFilterButton = false, QWidget *parent = nullptr);

    // New options and counts (none until the list has them).
    void setCondition(std::shared_ptr<CaseSearchCondition> condition);
    int selectedChipIndex() const { return m_selectedChipIndex; }
    QList<QAbstractButton *> chips() const { return m_chips; }
    QAbstractButton *filterButton() const { return m_filterButton; }

private:
    void showChips();
    void restyle();
    void tapChip(int index);
    void openFilter();

    std::shared_ptr<CaseSearchCondition> m_condition;
    OnFilter m_onSingleFilter;
    OnFilter m_onMultipleFilter;
    int m_selectedChipIndex = 0;
    QHBoxLayout *m_row;
    QList<QAbstractButton *> m_chips;
    QAbstractButton *m_filterButton = nullptr;
};

class CaseFilterState;

// The toolbar of a case list tab with "筛选": a chip or the panel sets the
// state's query, then reload runs; nothing happens once guard is gone (the
// state lives as long as guard).
CaseFilterToolbar *makeCaseFilterToolbar(QObject *guard, CaseFilterState *state, std::function<void()> reload);
