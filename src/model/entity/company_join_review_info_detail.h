#pragma once

#include "model/entity/company_review_status.h"

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The user's application to join one organisation.
struct CompanyJoinReviewInfoDetail
{
    std::optional<QString> companyId; // applying again sends it
    std::optional<QString> createTime;
    std::optional<QString> approveStatus;
    std::optional<QString> approvalTime;
    std::optional<QString> cancelTime;
    std::optional<QString> approveRemark; // the refusal reason

    static CompanyJoinReviewInfoDetail fromJson(const Json &json);
    std::optional<CompanyReviewStatus> reviewStatus() const { return getCompanyReviewStatus(approveStatus); }
};
