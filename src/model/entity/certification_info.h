#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The signed-in lawyer's qualification and its review state.
struct CertificationInfo
{
    // "1" under review, "2" certified, "3" refused; anything else not certified.
    QString status;
    QString lawyerCoName; // practising organisation
    QString certificateId;
    QString type; // certificate category
    QString authorName; // issuing authority
    QString authorTime; // issue date
    std::optional<QString> refuseReason;

    static CertificationInfo fromJson(const Json &json);
};
