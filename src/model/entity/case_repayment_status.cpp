/*
 * Translates the codes of repayment states, sources and review states into enums, each by its own
 * constant table. A missing or unmatched code gives no value, never a default. Only repayment
 * states can also be turned back into a code or a label.
 */
#include "model/entity/case_repayment_status.h"

#include "model/entity/code_table.h"

#include <array>

namespace {

// The codes are not contiguous: "4" has no row and therefore gives no state.
constexpr std::array<codetable::Row<CaseRepaymentStatus, 1>, 5> repaymentRows = { {
    { CaseRepaymentStatus::unRepay, "0", { u"待还款" } },
    { CaseRepaymentStatus::inRepayment, "1", { u"还款中" } },
    { CaseRepaymentStatus::repaid, "2", { u"已结清" } },
    { CaseRepaymentStatus::timedOut, "3", { u"已超时" } },
    { CaseRepaymentStatus::abolished, "5", { u"已作废" } },
} };

// Prepayment has two codes.
constexpr std::array<codetable::Row<RepaymentSourceType>, 5> sourceRows = { {
    { RepaymentSourceType::mediation, "2" },
    { RepaymentSourceType::litigation, "3" },
    { RepaymentSourceType::prepayment, "4" },
    { RepaymentSourceType::prepayment, "5" },
    { RepaymentSourceType::execution, "6" },
} };

// Without a text column, as no label is looked up for review states here.
constexpr std::array<codetable::Row<CaseRepaymentReviewStatus>, 3> repaymentReviewRows = { {
    { CaseRepaymentReviewStatus::pending, "0" },
    { CaseRepaymentReviewStatus::reviewed, "1" },
    { CaseRepaymentReviewStatus::fail, "2" },
} };

} // namespace

std::optional<CaseRepaymentStatus> getCaseRepaymentStatus(const std::optional<QString> &code)
{
    return code ? codetable::valueOf(repaymentRows, QStringView(*code)) : std::nullopt;
}

std::optional<QString> getCaseRepaymentStatusCode(std::optional<CaseRepaymentStatus> status)
{
    // The explicit std::optional is needed because a QString and std::nullopt have no common type
    // for the conditional.
    return status ? std::optional(codetable::codeOf(repaymentRows, *status)) : std::nullopt;
}

// No status gives a null QString, so a view can show the result without testing first.
QString getCaseRepaymentStatusDesc(std::optional<CaseRepaymentStatus> status)
{
    return status ? codetable::textOf(repaymentRows, *status, 0) : QString();
}

// "4" and "5" both give prepayment, so the original code cannot be recovered from the result.
std::optional<RepaymentSourceType> getRepaymentSourceType(const std::optional<QString> &code)
{
    return code ? codetable::valueOf(sourceRows, QStringView(*code)) : std::nullopt;
}

std::optional<CaseRepaymentReviewStatus> getCaseRepaymentReviewStatus(const std::optional<QString> &code)
{
    return code ? codetable::valueOf(repaymentReviewRows, QStringView(*code)) : std::nullopt;
}
