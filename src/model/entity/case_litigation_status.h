#pragma once

#include <QString>

#include <optional>
#include <string_view>

// The stage of a case in the litigation and enforcement workflow. Codes are
// texts of digits, compared and sent as text.
enum class LitigationStatus {
    pending,
    compromise,
    application,
    mediateFirst,
    register_,
    filingAnnouncement,
    judgmentAnnouncement,
    noticeOfCourtOpening,
    inCourt,
    judgment,
    win,
    judgmentTakesEffect,
    disagreeToRegister,
    lawsuitRejected,
    withdrawalOfNonRepayment,
    withdrawalOfRepayment,
    failed,
    executionOfJudgment,
    executePending,
    executeCase,
    notExecuteCase,
    executionEnd,
    executionRepayment,
    mediated,
    terminated,
    prepayment,
};

// Exact match on the code; null, "" and any other text (" 412" included) give pending.
LitigationStatus getLitigationStatus(const std::optional<QString> &code);
LitigationStatus getLitigationStatus(QStringView code);
LitigationStatus getLitigationStatus(const QString &code);
// The same rule on the UTF-8 text of a JSON value.
LitigationStatus litigationStatusFromUtf8(std::string_view code);
// The empty text for no member.
QString getLitigationStatusCode(std::optional<LitigationStatus> status);
QString getLitigationStatusDescription(std::optional<LitigationStatus> status);
QString getLitigationStatusOperationDescription(std::optional<LitigationStatus> status);

namespace LitigationStatusExtension {
// The status label, as the home case-status tree shows it.
QString disPlayDesc(LitigationStatus status);
} // namespace LitigationStatusExtension

// The review state of a submitted step report or mediation result.
enum class CaseReviewStatus { underReview, passed, rejected, cancelled };

// "0".."3"; null and any other text give no state.
std::optional<CaseReviewStatus> getCaseReviewStatus(const std::optional<QString> &code);
QString getCaseReviewStatusCode(CaseReviewStatus status);
