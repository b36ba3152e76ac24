#pragma once

#include "model/entity/case_litigation_status.h"
#include "util/json_transform_util.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One case row of the litigation todo lists.
struct CaseTodoInfo
{
    std::optional<QString> id; // the reminder (the court-fee confirmation takes it)
    std::optional<QString> caseId;
    std::optional<QString> caseNo;
    std::optional<QString> creditorName;
    std::optional<QString> debtorName;
    LitigationStatus caseStage = LitigationStatus::pending;
    std::optional<QString> debtorDomicileArea;
    double disposalAmount = 0.0; // for a court fee, the amount to pay
    std::optional<QString> timeout; // by when the case was due to be updated
    std::optional<QString> createTime;
    std::optional<QString> paymentType; // "1" filing, "2" after filing, "3" after judgment, else announcement

    // ISO 8601 date or date-time; none when absent or unreadable.
    std::optional<QDateTime> createDateTime() const;
    std::optional<QDateTime> timeOutDateTime() const;

    static CaseTodoInfo fromJson(const Json &json);
    // The ISO 8601 reading used by both getters.
    static std::optional<QDateTime> parseDateTime(const std::optional<QString> &text);
};
