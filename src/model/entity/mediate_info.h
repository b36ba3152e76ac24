#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/mediate_status.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One row of the mediation case list, of the case search and of the
// mediation review list.
struct MediateInfo
{
    QString caseId;
    std::optional<QString> creditorName;
    std::optional<QString> debtorName;
    std::optional<QString> jurisdictions;
    double disposalAmount = 0.0;
    double adjustmentFee = 0.0;
    std::optional<double> incentiveAmount;
    QString mediateId;
    std::optional<CaseReviewStatus> reviewStatus;
    MediateStatus mediationStatus = MediateStatus::pending;
    std::optional<QString> contractFileId;
    bool selected = false; // the row's check box; not on the wire

    // "caseId" and "mediateId" are required texts.
    static MediateInfo fromJson(const Json &json);
};

// One page of mediation rows.
struct MediateInfoResponse
{
    QList<MediateInfo> content;

    static MediateInfoResponse fromJson(const Json &json);
};

// Travels as a route argument (the mediation case detail).
Q_DECLARE_METATYPE(MediateInfo)
