#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/case_review_execution_info.h"
#include "model/entity/case_review_litigation_info.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/repayment_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// One reported step of a case's history.
struct CaseLitigationDealTimeLine
{
    LitigationStatus status = LitigationStatus::pending; // from "operateCode"
    std::optional<QString> operator_; // the reporting lawyer ("operator")
    std::optional<QString> createTime;
    std::optional<RepaymentInfo> repaymentInfoEntity;
    std::optional<CaseReviewLitigationInfo> litigationEntity;
    std::optional<CaseReviewExecutionInfo> caseExecutionEntity;
    QList<FileUploadInfo> fileIds;
    std::optional<QString> caseReviewDate;
    std::optional<CaseReviewStatus> caseReviewStatus;
    bool isExpanded = false; // shown open; not on the wire

    // A judgment with litigation data shows its outcome; otherwise the status label.
    QString getStatusDesc() const;
    QString getStatusOperationDesc() const;

    static CaseLitigationDealTimeLine fromJson(const Json &json);
};
