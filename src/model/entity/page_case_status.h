#pragma once

#include "model/entity/case_status_info.h"

#include <QList>
#include <QString>

#include <optional>

// One node of the home case-status tree.
struct PageCaseStatus
{
    QString label;
    qint64 count = 0;
    QList<PageCaseStatus> children; // display order; empty for a leaf
};

// The tree: three branches with their stages below.
struct PageCaseStatusInfo
{
    PageCaseStatus pending;
    PageCaseStatus process;
    PageCaseStatus completed;
};

// A new tree from the counters (all zero without them). A branch's count is
// the service's own total, not the sum of its children.
PageCaseStatusInfo convertPageCaseStatus(const std::optional<CaseStatusInfo> &statusInfo = std::nullopt);
