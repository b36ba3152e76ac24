#pragma once

#include <QString>

#include <optional>

// The state of a repayment. There is no code "4".
enum class CaseRepaymentStatus { unRepay, inRepayment, repaid, timedOut, abolished };

// No state for null and for any other text.
std::optional<CaseRepaymentStatus> getCaseRepaymentStatus(const std::optional<QString> &code);
// None for no state.
std::optional<QString> getCaseRepaymentStatusCode(std::optional<CaseRepaymentStatus> status);
// The empty text for no state.
QString getCaseRepaymentStatusDesc(std::optional<CaseRepaymentStatus> status);

// Where a repayment comes from.
enum class RepaymentSourceType { mediation, litigation, prepayment, execution };

// "2" mediation, "3" litigation, "4" and "5" prepayment, "6" execution; else none.
std::optional<RepaymentSourceType> getRepaymentSourceType(const std::optional<QString> &code);

// The review state of one recorded repayment.
enum class CaseRepaymentReviewStatus { pending, reviewed, fail };

// "0", "1", "2"; anything else none.
std::optional<CaseRepaymentReviewStatus> getCaseRepaymentReviewStatus(const std::optional<QString> &code);
