#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The answer of the version check.
struct AppRemoteVersionInfo
{
    std::optional<QString> path; // where the new version is downloaded or opened
    bool hasUpdate = false;
    QString content; // release notes

    static AppRemoteVersionInfo fromJson(const Json &json);
    // An update is on offer only with a non-empty path.
    bool offersUpdate() const { return hasUpdate && path && !path->isEmpty(); }
};
