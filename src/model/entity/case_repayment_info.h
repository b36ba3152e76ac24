#pragma once

#include "model/entity/case_repayment_status.h"
#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One row of the repayment list and of the calendar's repayment reminders.
struct CaseRepaymentInfo
{
    std::optional<QString> caseId;
    std::optional<CaseRepaymentStatus> repaymentStatus;
    std::optional<QString> creditorName;
    std::optional<QString> debtorName;
    double agreedRepaymentAmount = 0.0;
    std::optional<QString> agreedRepaymentDate;
    bool isInvalid = false;
    std::optional<RepaymentSourceType> sourceType;

    static CaseRepaymentInfo fromJson(const Json &json);
};
