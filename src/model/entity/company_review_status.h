#pragma once

#include <QString>

#include <optional>

// The state of an organisation application, creation or join.
enum class CompanyReviewStatus {
    underReview, // "0"
    passed, // "1"
    rejected, // "2"
    cancelled, // "3": a withdrawn creation application
    revoked, // "8": a withdrawn join application
};

// Any other code, null included, is no status.
std::optional<CompanyReviewStatus> getCompanyReviewStatus(const std::optional<QString> &code);
// The code of a status, as the service sends and takes it.
QString companyReviewStatusCode(CompanyReviewStatus status);
