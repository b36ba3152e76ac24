#pragma once

#include "util/json_transform_util.h"

#include <QString>

// One news item.
struct InformationInfo
{
    QString id;
    QString type; // "1" notices; recommended items have none
    QString title;
    QString content; // HTML
    qint64 readeNum = 0;
    qint64 likes = 0;
    QString imgUrl;
    bool isLike = false; // the signed-in user likes it
    bool isRead = false;
    QString createTime;

    static InformationInfo fromJson(const Json &json);
    Json toJson() const;
};
