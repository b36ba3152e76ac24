#pragma once

#include "model/entity/app_remote_version_info.h"

#include <QCoro/QCoroTask>

// The check for a newer version of the application.
class AppVersionService
{
public:
    // optSystem "1" Android, "2" iOS, "4" macOS, "3" any other system;
    // projectCode the package id; versionCode the build number.
    [[nodiscard]] QCoro::Task<AppRemoteVersionInfo> checkAppVersion(
        QString optSystem, QString projectCode, QString versionCode);
};

AppVersionService &appVersionService();
