#include "ui/pages/mine/view_model/system_settings_model.h"

#include "net/api/http_error.h"
#include "net/service/app_version_service.h"
#include "util/device_utils.h"
#include "util/sys/platform_utils.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSettings, "chengxi.settings")

QString SystemSettingsModel::optSystem()
{
    if (Device::isAndroid())
        return QStringLiteral("1");
    if (Device::isIOS())
        return QStringLiteral("2");
    if (Device::isMacOS())
        return QStringLiteral("4");
    return QStringLiteral("3");
}

QCoro::Task<void> SystemSettingsModel::checkUpdate()
{
    QPointer<SystemSettingsModel> self(this);
    try {
        const QString bundleId = PlatformUtils::getAppBundleId();
        const QString buildNumber = PlatformUtils::getAppBuildVersion();
        AppRemoteVersionInfo answer = co_await appVersionService().checkAppVersion(optSystem(), bundleId, buildNumber);
        if (!self)
            co_return;
        m_remoteVersion = std::move(answer);
        notifyListeners();
    } catch (...) {
        qCWarning(lcSettings).noquote() << "version check failed:"
                                        << failureKind(std::current_exception());
    }
}

bool SystemSettingsModel::isHaveNewVersion() const
{
    return m_remoteVersion && m_remoteVersion->offersUpdate();
}
