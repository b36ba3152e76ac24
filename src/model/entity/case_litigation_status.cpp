/*
 * Maps litigation stages and review states to their wire codes and labels. One constant table
 * serves both directions: the getLitigationStatus overloads search it by code and fall back to
 * pending, while the code and description getters search it by stage. Review states use plain
 * comparisons instead and have no fallback. The table's size is written out, so a new stage needs
 * both a row and a higher count.
 */
#include "model/entity/case_litigation_status.h"

#include "model/entity/code_table.h"

#include <array>

namespace {

// Texts of a row: the stage's label, then the step that leads to it.
constexpr std::size_t kLitigationLabel = 0;
// Both constants index the text pair of a row, so they must follow the order in which each row
// lists its texts.
constexpr std::size_t kLitigationOperation = 1;

// In the order of the code table; pending ("0") is also the fallback.
constexpr std::array<codetable::Row<LitigationStatus, 2>, 26> litigationRows = { {
    { LitigationStatus::pending, "0", { u"已接单", u"" } },
    { LitigationStatus::compromise, "498", { u"已和解", u"达成和解" } },
    { LitigationStatus::application, "410", { u"立案申请", u"" } },
    { LitigationStatus::mediateFirst, "411", { u"先调立案", u"先调立案" } },
    { LitigationStatus::register_, "412", { u"已立案", u"立案" } },
    { LitigationStatus::filingAnnouncement, "413", { u"立案后公告", u"立案后公告" } },
    { LitigationStatus::judgmentAnnouncement, "432", { u"判决后公告", u"判决后公告" } },
    { LitigationStatus::noticeOfCourtOpening, "420", { u"开庭通知", u"开庭通知" } },
    { LitigationStatus::inCourt, "421", { u"已开庭", u"开庭" } },
    { LitigationStatus::judgment, "430", { u"判决", u"判决" } },
    { LitigationStatus::win, "431", { u"胜诉判决", u"判决（胜诉）" } },
    { LitigationStatus::judgmentTakesEffect, "440", { u"判决生效", u"判决生效" } },
    { LitigationStatus::disagreeToRegister, "491", { u"不予立案", u"不予立案" } },
    { LitigationStatus::lawsuitRejected, "492", { u"驳回起诉", u"驳回起诉" } },
    { LitigationStatus::withdrawalOfNonRepayment, "493", { u"非还款撤诉", u"非还款撤诉" } },
    { LitigationStatus::withdrawalOfRepayment, "494", { u"还款撤诉", u"还款撤诉" } },
    { LitigationStatus::failed, "495", { u"败诉判决", u"判决（败诉）" } },
    { LitigationStatus::executionOfJudgment, "496", { u"履行还款", u"判决履行" } },
    { LitigationStatus::executePending, "500", { u"待执行", u"待执行" } },
    { LitigationStatus::executeCase, "520", { u"执行立案", u"执行立案" } },
    { LitigationStatus::notExecuteCase, "591", { u"不予执行", u"不予执行" } },
    { LitigationStatus::executionEnd, "592", { u"执行终本", u"执行终本" } },
    { LitigationStatus::executionRepayment, "593", { u"执行结案", u"执行结案" } },
    { LitigationStatus::mediated, "391", { u"已调解", u"达成调解" } },
    { LitigationStatus::terminated, "991", { u"已终止", u"" } },
    { LitigationStatus::prepayment, "993", { u"提前还款", u"" } },
} };

} // namespace

// The fallback hides unmatched codes: "999" has no row and gives pending, exactly as "0" does, so
// a caller cannot tell the two apart.
LitigationStatus getLitigationStatus(QStringView code)
{
    return codetable::valueOf(litigationRows, code).value_or(LitigationStatus::pending);
}

LitigationStatus litigationStatusFromUtf8(std::string_view code)
{
    return codetable::valueOf(litigationRows, code).value_or(LitigationStatus::pending);
}

// A QString converts equally well to QStringView and to std::optional<QString>, so without this
// exact overload such a call would be ambiguous.
LitigationStatus getLitigationStatus(const QString &code)
{
    // The explicit view selects the QStringView overload; passing code itself would call this
    // function again without end.
    return getLitigationStatus(QStringView(code));
}

LitigationStatus getLitigationStatus(const std::optional<QString> &code)
{
    return code ? getLitigationStatus(QStringView(*code)) : LitigationStatus::pending;
}

QString getLitigationStatusCode(std::optional<LitigationStatus> status)
{
    return status ? codetable::codeOf(litigationRows, *status) : QString();
}

QString getLitigationStatusDescription(std::optional<LitigationStatus> status)
{
    return status ? codetable::textOf(litigationRows, *status, kLitigationLabel) : QString();
}

// An empty result does not prove that status was empty: pending, application, terminated and
// prepayment have a label but no operation text.
QString getLitigationStatusOperationDescription(std::optional<LitigationStatus> status)
{
    return status ? codetable::textOf(litigationRows, *status, kLitigationOperation) : QString();
}

QString LitigationStatusExtension::disPlayDesc(LitigationStatus status)
{
    return getLitigationStatusDescription(status);
}

// Unlike the stage lookup this has no default, so a missing or unmatched code stays distinct from
// "0", which is underReview.
std::optional<CaseReviewStatus> getCaseReviewStatus(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == u"0")
        return CaseReviewStatus::underReview;
    if (*code == u"1")
        return CaseReviewStatus::passed;
    if (*code == u"2")
        return CaseReviewStatus::rejected;
    if (*code == u"3")
        return CaseReviewStatus::cancelled;
    return std::nullopt;
}

// The inverse of getCaseReviewStatus; a state added to the enum must be entered in both functions.
QString getCaseReviewStatusCode(CaseReviewStatus status)
{
    switch (status) {
    case CaseReviewStatus::underReview:
        return QStringLiteral("0");
    case CaseReviewStatus::passed:
        return QStringLiteral("1");
    case CaseReviewStatus::rejected:
        return QStringLiteral("2");
    case CaseReviewStatus::cancelled:
        return QStringLiteral("3");
    }
    // Reached only by a value outside the four enumerators, which gives a null QString.
    return {};
}
