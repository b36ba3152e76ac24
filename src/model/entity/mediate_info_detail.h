#pragma once

#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_status.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/mediate_status.h"
#include "model/entity/repayment_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// The detail of one mediation case or of one mediation result under review.
struct MediateInfoDetail
{
    std::optional<QString> mediateId;
    CaseInfoDetail caseInfoDetail; // the same object read as a case detail
    std::optional<QString> caseId;
    std::optional<QString> caseNo;
    std::optional<QString> creditorName;
    std::optional<QString> note;
    std::optional<QString> mediateDate;
    std::optional<QString> debtorName;
    MediateStatus mediateStage = MediateStatus::pending;
    double sueAmount = 0.0;
    std::optional<QString> contractFileId;
    std::optional<QString> disposalMode; // "1": enforcement
    bool isLitigation = false;
    bool isComplete = false;
    std::optional<CaseReviewStatus> reviewStatus;
    std::optional<QString> reviewTime;
    std::optional<QString> createTime;
    std::optional<QString> reviewExplain;
    QList<FileUploadInfo> fileIds;
    std::optional<RepaymentInfo> repaymentInfo; // from "repaymentInfoEntity"

    bool isExecution() const;

    static MediateInfoDetail fromJson(const Json &json);
};

// One step of a mediation case's history.
struct CaseMediateDealTimeLine
{
    MediateStatus mediationStatus = MediateStatus::pending;
    std::optional<QString> mediatorName;
    std::optional<QString> mediationDate;
    std::optional<QString> note;
    std::optional<QString> createTime;
    QList<FileUploadInfo> fileIds;
    std::optional<CaseReviewStatus> approved;
    std::optional<QString> reviewDate;
    std::optional<RepaymentInfo> repaymentInfo; // from "repaymentInfoEntity"
    bool isExpanded = false; // shown open; not on the wire

    static CaseMediateDealTimeLine fromJson(const Json &json);
};
