/*
 * Translates application states from and to their codes in two separate lists that have to agree,
 * so a new state needs a branch in both functions.
 */
#include "model/entity/company_review_status.h"

std::optional<CompanyReviewStatus> getCompanyReviewStatus(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == QLatin1String("0"))
        return CompanyReviewStatus::underReview;
    if (*code == QLatin1String("1"))
        return CompanyReviewStatus::passed;
    if (*code == QLatin1String("2"))
        return CompanyReviewStatus::rejected;
    if (*code == QLatin1String("3"))
        return CompanyReviewStatus::cancelled;
    // The codes have a gap, so the enum's number cannot stand in for the code: revoked has the
    // value 4 but the code "8".
    if (*code == QLatin1String("8"))
        return CompanyReviewStatus::revoked;
    return std::nullopt;
}

QString companyReviewStatusCode(CompanyReviewStatus status)
{
    switch (status) {
    case CompanyReviewStatus::underReview:
        return QStringLiteral("0");
    case CompanyReviewStatus::passed:
        return QStringLiteral("1");
    case CompanyReviewStatus::rejected:
        return QStringLiteral("2");
    case CompanyReviewStatus::cancelled:
        return QStringLiteral("3");
    // Leaves the switch for the return below, which gives the function a value on each path.
    case CompanyReviewStatus::revoked:
        break;
    }
    return QStringLiteral("8");
}
