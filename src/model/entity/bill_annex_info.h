#pragma once

#include "util/json_transform_util.h"

#include <QString>

// One file attached to an expenditure bill.
struct BillAnnexInfo
{
    QString id;
    QString billId;
    QString fileId;
    QString fileName;
    QString fileSuffix;
    QString fileUrl;
    qint64 fileSize = 0;

    // Every key is required; "fileSize" must be a JSON integer.
    static BillAnnexInfo fromJson(const Json &json);
    Json toJson() const;
};
