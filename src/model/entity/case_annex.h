#pragma once

#include "model/entity/file_upload_info.h"
#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The step whose document set an annex belongs to. The mediation members
// reuse the codes "1" and "2"; the step of the request tells them apart.
enum class CaseAnnexType {
    other,
    disagreeToRegisterCase,
    registerCase,
    lawsuitRejected,
    noticeOfCourtOpening,
    inCourt,
    judgmentWin,
    judgmentFailed,
    judgmentTakesEffect,
    compromise,
    executionOfJudgment,
    notExecuteCase,
    executeCase,
    executionRepayment,
    executionEnd,
    withdrawalOfRepayment,
    withdrawalOfNonRepayment,
    mediated,
    mediationFailed,
};

// The document within its step; the mediation members reuse "101" and "201".
enum class CaseAnnexSubtype {
    other,
    disagreeToRegisterCase,
    acceptanceNotice,
    paymentNotice,
    receipt,
    lawsuitRejected,
    noticeOfCourtOpening,
    announcementFee,
    inCourt,
    judgmentWin,
    judgmentAnnouncementFee,
    judgmentFailed,
    judgmentTakesEffect,
    compromiseMediationDoc,
    compromiseJudgementDoc,
    compromiseRepaymentAgreement,
    executionOfJudgment,
    notExecuteCase,
    executeCaseNoticeDoc,
    executeCasePaymentNoticeDoc,
    executionRepayment,
    executionEnd,
    withdrawalOfRepayment,
    withdrawalOfNonRepayment,
    mediated,
    mediationFailed,
};

// None for no member.
std::optional<QString> getCaseAnnexTypeCode(std::optional<CaseAnnexType> type);
std::optional<QString> getCaseAnnexSubtypeCode(std::optional<CaseAnnexSubtype> subtype);

// One uploaded document attached to a status report. Only written, never read.
struct CaseAnnex
{
    // Never set: always sent as null.
    std::optional<QString> caseId;
    std::optional<QString> createTime;
    std::optional<QString> fileId;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    std::optional<QString> fileSuffix;
    std::optional<QString> fileUrl;
    std::optional<QString> id;
    std::optional<QString> modifyTime; // the upload time of the file
    std::optional<QString> modifyUserId;
    std::optional<QString> modifyUserName;
    std::optional<CaseAnnexType> type;
    std::optional<CaseAnnexSubtype> subtype;

    // The annex of one uploaded file; its upload time becomes the modification time.
    static CaseAnnex fromFile(const FileUploadInfo &file, CaseAnnexType type, CaseAnnexSubtype subtype);
    // The 13 keys in the service's order, nulls included.
    Json toJson() const;
};
