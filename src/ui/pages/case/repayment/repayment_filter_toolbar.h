#pragma once

#include "model/entity/case_repayment_search_condition.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

// The repayment states as chips: "全部(n)", then one chip per counted state
// in the counters' order ("99+" from 100). A tap chooses the chip and hands
// its state on (none for all); the choice outlasts new counters.
class RepaymentFilterToolbar final : public QWidget
{
    Q_OBJECT
public:
    using OnFilter = std::function<void(std::optional<CaseRepaymentStatus>)>;

    explicit RepaymentFilterToolbar(OnFilter onFilter, QWidget *parent = nullptr);

    void setCondition(const std::optional<CaseRepaymentSearchCondition> &condition);
    std::optional<CaseRepaymentStatus> selectedStatus() const { return m_selectedStatus; }
    QList<QAbstractButton *> chips() const { return m_chips; }

private:
    void restyle();

    OnFilter m_onFilter;
    QHBoxLayout *m_row;
    QList<QAbstractButton *> m_chips;
    QList<std::optional<CaseRepaymentStatus>> m_statuses;
    std::optional<CaseRepaymentStatus> m_selectedStatus;
};
