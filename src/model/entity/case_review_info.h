#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/case_review_execution_info.h"
#include "model/entity/case_review_litigation_info.h"
#include "model/entity/mediate_info_detail.h"
#include "model/entity/repayment_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One step report under or after review; a mediation result under review is
// turned into the same record.
struct CaseReviewInfo
{
    std::optional<QString> id;
    std::optional<QString> caseId;
    LitigationStatus caseStage = LitigationStatus::pending; // the stage asked for
    std::optional<CaseReviewStatus> reviewStatus;
    std::optional<QString> reviewExplain;
    std::optional<QString> reviewTime;
    std::optional<QString> createTime;
    std::optional<QString> debtorName;
    bool judgmentResult = false; // won ("1")
    std::optional<CaseReviewLitigationInfo> litigationEntity;
    std::optional<CaseReviewExecutionInfo> caseExecutionEntity;
    std::optional<RepaymentInfo> repaymentInfoEntity;
    std::shared_ptr<const MediateInfoDetail> mediateInfoDetail; // null after fromJson

    // A judgment shows its own outcome; otherwise the status label.
    QString getStatusDesc() const;

    static CaseReviewInfo fromJson(const Json &json);
    static CaseReviewInfo fromMediateDetail(const MediateInfoDetail &detail);
};

// One page of review records.
struct CaseReviewInfoResponse
{
    QList<CaseReviewInfo> content;

    static CaseReviewInfoResponse fromJson(const Json &json);
};
