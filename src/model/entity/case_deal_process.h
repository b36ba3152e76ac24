#pragma once

#include "model/entity/case_litigation_status.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// One open workflow task of a case: the stages the case may move to next.
struct CaseDealProcess
{
    std::optional<QString> taskId;
    std::optional<QString> taskName;
    QList<LitigationStatus> processStatus;

    // Split at every ",", no trimming, empty pieces kept; each piece read as a
    // stage code. A null key gives no stages.
    static QList<LitigationStatus> parse(const std::optional<QString> &taskDefinitionKey);
    static CaseDealProcess fromJson(const Json &json);
};
