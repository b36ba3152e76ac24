/*
 * Gathers what the settings page shows from three places: stored preferences, the platform's
 * version data and the cache directory, with the remote version check following on its own. Slow
 * file work runs on the thread pool and hands back plain values; members are written after the
 * awaits. Since the page may close meanwhile, the coroutines that touch members after their own
 * awaits hold a QPointer and test it first.
 */
#include "ui/pages/mine/view_model/system_settings_model.h"

#include "manager/sp_helper.h"
#include "net/api/http_error.h"
#include "net/service/app_version_service.h"
#include "net/service/user_service.h"
#include "util/device_utils.h"
#include "util/file_util.h"
#include "util/start_detached.h"
#include "util/sys/platform_utils.h"
#include "view_model/user_model.h"

#include <QCoro/QCoroFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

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
    // initData starts this detached, with no caller to receive an exception, so everything is
    // caught here. The handler touches no member and therefore needs no check of self.
    try {
        const QString bundleId = PlatformUtils::getAppBundleId();
        const QString buildNumber = PlatformUtils::getAppBuildVersion();
        AppRemoteVersionInfo answer = co_await appVersionService().checkAppVersion(optSystem(), bundleId, buildNumber);
        if (!self)
            co_return;
        m_remoteVersion = std::move(answer);
        notifyListeners();
    } catch (...) {
        qCWarning(lcSettings).noquote() << "version check failed:" << failureKind(std::current_exception());
    }
}

bool SystemSettingsModel::isHaveNewVersion() const
{
    return m_remoteVersion && m_remoteVersion->offersUpdate();
}

namespace settings_cache {

// What a worker hands back: the text, or the reason it has none.
struct Reading
{
    QString size;
    std::string failure;
};

// Runs on a pool thread, so it touches no model. The exception is turned into text here because
// QtConcurrent would pass a foreign exception on as QUnhandledException, without its own message.
Reading measure()
{
    try {
        return Reading { FileUtil::loadCacheFormatSize(), {} };
    } catch (const std::exception &error) {
        return Reading { {}, error.what() };
    }
}

} // namespace settings_cache

QCoro::Task<void> SystemSettingsModel::initData()
{
    QPointer<SystemSettingsModel> self(this);
    setNewsNotifyValue(SpHelper::getNewsStatus());
    loadAppVersionName();
    // The switch and the version name are already set when this wait begins. A failed measurement
    // does not throw, so the notification and the version check still follow.
    co_await loadCacheFileSize();
    if (!self)
        co_return;
    notifyListeners();
    startDetached(checkUpdate());
}

void SystemSettingsModel::loadAppVersionName()
{
    const QString name = PlatformUtils::getAppVersion();
    if (name.isEmpty())
        qCWarning(lcSettings) << "the version name is not known";
    else
        m_versionName = name;
}

QCoro::Task<void> SystemSettingsModel::loadCacheFileSize()
{
    QPointer<SystemSettingsModel> self(this);
    QFuture<settings_cache::Reading> measuring = QtConcurrent::run(settings_cache::measure);
    const settings_cache::Reading reading = co_await measuring;
    if (!self)
        co_return;
    if (!reading.failure.empty()) {
        // The previous size stays, which is "0K" if none was ever measured.
        qCWarning(lcSettings).noquote() << "cannot measure the cache:" << QString::fromStdString(reading.failure);
        co_return;
    }
    m_cacheSize = reading.size;
}

void SystemSettingsModel::setNewsNotifyValue(bool on)
{
    if (m_newsNotify == on)
        return;
    m_newsNotify = on;
    Q_EMIT newsNotifyChanged(on);
}

QCoro::Task<bool> SystemSettingsModel::setNewsNotify(bool on)
{
    auto request = userService().pushFlag(on ? QStringLiteral("0") : QStringLiteral("1"));
    const auto answer = co_await submitRequest(std::move(request), FailureToast::message);
    if (!answer)
        co_return false;
    // Until this point the switch still has its old position, so a refusal needs no undo.
    setNewsNotifyValue(on);
    if (UserModel *users = UserModel::instance())
        startDetached(users->refreshUser());
    co_return true;
}

QCoro::Task<bool> SystemSettingsModel::clearCacheFile()
{
    QPointer<SystemSettingsModel> self(this);
    QFuture<bool> clearing = QtConcurrent::run(&FileUtil::clearCache);
    const bool cleared = co_await clearing;
    // The outcome is a local value and can still be answered after the model is gone; only the
    // members are out of reach.
    if (!self)
        co_return cleared;
    // Measured even when clearing reported false, as part of the files may have been removed.
    co_await loadCacheFileSize();
    if (!self)
        co_return cleared;
    notifyListeners();
    co_return cleared;
}

#include "moc_system_settings_model.cpp"
