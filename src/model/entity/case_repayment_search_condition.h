#pragma once

#include "model/entity/case_repayment_status.h"
#include "util/json_transform_util.h"

#include <QList>

#include <utility>

// The per-state counts of the repayment list's filter.
struct CaseRepaymentSearchCondition
{
    qint64 totalElements = 0;
    // In the reply's order; one entry per state.
    QList<std::pair<CaseRepaymentStatus, qint64>> statusNumbers;

    // The count of a state; 0 when the reply had none.
    qint64 count(CaseRepaymentStatus status) const;

    static CaseRepaymentSearchCondition fromJson(const Json &json);
};
