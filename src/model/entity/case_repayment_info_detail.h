/*
 * Holds the repayment note of one case and the repayments recorded under it, each filled from JSON
 * by its own static fromJson.
 */
#pragma once

#include "model/entity/case_repayment_status.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// One repayment recorded against a case.
struct CaseRepaymentRecord
{
    double repaymentAmount = 0.0;
    std::optional<QString> repaymentDate;
    std::optional<QString> certificateUrl; // settlement certificate (PDF)
    std::optional<CaseRepaymentReviewStatus> reviewStatus;

    static CaseRepaymentRecord fromJson(const Json &json);
};

// The repayment note of one case.
struct CaseRepaymentInfoDetail
{
    double disposalAmount = 0.0;
    double agreedRepaymentAmount = 0.0;
    std::optional<QString> agreedRepaymentDate;
    // Empty when the code is missing or has no row in the status table.
    std::optional<CaseRepaymentStatus> repaymentStatus;
    double repaymentAmount = 0.0;
    // Taken from the reply as it stands, not computed from the other amounts.
    double remainingAmount = 0.0;
    bool repaymentMode = false; // instalments
    // Read whatever repaymentMode says, so check the mode before relying on it.
    qint64 instalmentCount = 0;
    QList<CaseRepaymentRecord> repaymentRecordList;

    static CaseRepaymentInfoDetail fromJson(const Json &json);
};
