#pragma once

#include "util/json_transform_util.h"

#include <QString>

// One entry of the help page.
struct HelpItemInfo
{
    QString id = QStringLiteral("0");
    QString title;
    QString content; // HTML

    static HelpItemInfo fromJson(const Json &json);
    Json toJson() const;
};
