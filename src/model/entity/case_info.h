#pragma once

#include "model/entity/case_litigation_status.h"
#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One case as a row: an element of a package's case list or a sub-case.
struct CaseInfo
{
    std::optional<QString> partyACoName; // the creditor
    std::optional<QString> caseId;
    LitigationStatus litigationStatus = LitigationStatus::pending;
    std::optional<QString> debtorName;
    std::optional<QString> debtorDomicileArea; // jurisdiction address
    bool isRepayment = false; // awaits the debtor's repayment
    bool reviewStatus = false; // a submitted status update awaits review
    double sueAmount = 0.0;

    static CaseInfo fromJson(const Json &json);
};
