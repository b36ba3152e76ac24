#pragma once

#include "model/entity/file_upload_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// The litigation-stage data of a step report.
struct CaseReviewLitigationInfo
{
    std::optional<QString> id;
    std::optional<QString> caseId;
    std::optional<QString> caseNo;
    std::optional<QString> lawyerCoId;
    std::optional<QString> lawyerCoName;
    std::optional<QString> lawyerId;
    std::optional<QString> lawyerName;
    std::optional<QString> lawyerIdCard;
    std::optional<QString> lawyerPhone;
    std::optional<QString> courtName;
    std::optional<QString> courtAddress;
    std::optional<QString> caseApplyDate;
    std::optional<QString> dismissSuitReason; // why the court refused to register
    std::optional<QString> dismissSuitDate;
    std::optional<QString> casePreNo; // number of the mediate-first filing
    std::optional<QString> preMediateDate;
    std::optional<QString> caseLitigationNo; // the court's case number
    std::optional<QString> caseReceivingDate; // registration date
    std::optional<QString> nolleProsequiReason; // why the suit was withdrawn
    std::optional<QString> nolleProsequiDate;
    std::optional<QString> lawsuitRejectedReason;
    std::optional<QString> lawsuitRejectedDate;
    std::optional<QString> trialSessionsDate;
    std::optional<QString> trialSessionsResult;
    bool defendantPresent = false;
    bool judgmentResult = false; // won ("1")
    bool isAnnounced = false;
    bool isAppeal = false;
    double judgmentAmount = 0.0;
    double courtFilingFee = 0.0;
    double announceFee = 0.0; // announcement after filing
    std::optional<QString> announceTime;
    std::optional<QString> announceRemark;
    double judgmentAnnounceFee = 0.0; // announcement after judgment
    std::optional<QString> judgmentAnnounceTime;
    std::optional<QString> judgmentAnnounceRemark;
    std::optional<QString> judgmentDate;
    std::optional<QString> judgmentEffectiveDate;
    bool isRepayment = false;
    std::optional<QString> createTime;
    std::optional<QString> modifyUserId;
    std::optional<QString> modifyUserName;
    std::optional<QString> modifyTime;
    std::optional<QString> loseTheLawsuitReason;
    std::optional<QString> litigationAnnexList;
    std::optional<QString> mediationDate; // date of the compromise
    double mediationAmount = 0.0; // amount of the compromise
    QList<FileUploadInfo> fileIds;

    static CaseReviewLitigationInfo fromJson(const Json &json);
    // 44 keys; the filing fee, the compromise and the files are not written.
    Json toJson() const;
};
