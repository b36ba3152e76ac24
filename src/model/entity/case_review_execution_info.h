#pragma once

#include "model/entity/file_upload_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// The enforcement-stage data of a step report.
struct CaseReviewExecutionInfo
{
    std::optional<QString> caseExecutionNo; // number of the enforcement case
    std::optional<QString> refuseExecuteReason;
    std::optional<QString> settlementDate; // filing date of the enforcement case
    double executionFilingFee = 0.0;
    std::optional<QString> executionRepaymentDate; // closed with repayment
    std::optional<QString> executionEndDate;
    QList<FileUploadInfo> fileIds;

    static CaseReviewExecutionInfo fromJson(const Json &json);
};
