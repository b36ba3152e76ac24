#pragma once

#include "model/entity/case_litigation_status.h"
#include "util/json_transform_util.h"

#include <optional>

// The number of submitted status updates in one review state.
struct CaseReviewCountInfo
{
    std::optional<CaseReviewStatus> reviewStatus;
    qint64 number = 0;

    static CaseReviewCountInfo fromJson(const Json &json);
};
