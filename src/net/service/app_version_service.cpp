/*
 * Asks the version service about the newest release for a given system, project and build, and
 * reads the reply's data as one object.
 */
#include "net/service/app_version_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

QCoro::Task<AppRemoteVersionInfo> AppVersionService::checkAppVersion(
    QString optSystem, QString projectCode, QString versionCode)
{
    HttpQuery query;
    query.append({ QStringLiteral("versionCode"), versionCode });
    // The project type is the same for each caller; the other three parameters come from the
    // arguments.
    query.append({ QStringLiteral("projectType"), QStringLiteral("1") });
    query.append({ QStringLiteral("projectCode"), projectCode });
    query.append({ QStringLiteral("optSystem"), optSystem });
    const auto reply = co_await apiClient().get(QStringLiteral("/version-service/version/checkVersion"), query);
    co_return ServiceReading::object<AppRemoteVersionInfo>(reply.data());
}

AppVersionService &appVersionService()
{
    static AppVersionService instance;
    return instance;
}
