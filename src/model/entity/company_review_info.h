#pragma once

#include "model/entity/company_review_status.h"

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One row of the user's application history: a creation or a join application.
struct CompanyReviewInfo
{
    std::optional<QString> createId; // set only on creation rows
    std::optional<QString> joinId;
    std::optional<QString> companyName;
    std::optional<QString> status; // state of a creation application
    std::optional<QString> approveStatus; // state of a join application

    static CompanyReviewInfo fromJson(const Json &json);
    // A row with a creation id is a creation row, whatever else it holds.
    std::optional<CompanyReviewStatus> reviewStatus() const;
};
