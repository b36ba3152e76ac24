#pragma once

#include "model/entity/app_remote_version_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The settings' view model; the home page makes one of its own for the
// version check at start, so both decide alike whether a new version exists.
// The cache is measured and cleared on a worker, so a large cache never
// holds up the window.
class SystemSettingsModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemSettingsModel)
public:
    using BaseModel::BaseModel;

    const QString &cacheSize() const { return m_cacheSize; }
    const QString &versionName() const { return m_versionName; }
    // The push switch's position.
    bool newsNotify() const { return m_newsNotify; }

    // The stored switch, the version name and the cache size, then notifies
    // and starts the version check without waiting.
    [[nodiscard]] QCoro::Task<void> initData();
    // Sends the push flag ("0" on, "1" off); only on success the switch moves
    // and the user is refreshed. A failure is toasted.
    [[nodiscard]] QCoro::Task<bool> setNewsNotify(bool on);
    // Empties the whole cache (downloaded pictures included), reads its size
    // again and notifies; true only when everything could be removed. The
    // picture cache lets go of its index first (the caller's part).
    [[nodiscard]] QCoro::Task<bool> clearCacheFile();

    // The last successful answer of the version check.
    const std::optional<AppRemoteVersionInfo> &remoteVersion() const { return m_remoteVersion; }

    // Asks the service for a newer version and keeps the answer, then
    // notifies. A failure is logged by its kind only and changes nothing.
    [[nodiscard]] QCoro::Task<void> checkUpdate();
    // True only for a kept answer that offers an update with a download address.
    bool isHaveNewVersion() const;

    // The system code the version service expects: "1" Android, "2" iOS,
    // "4" macOS, "3" any other system.
    static QString optSystem();

Q_SIGNALS:
    void newsNotifyChanged(bool on);

private:
    [[nodiscard]] QCoro::Task<void> loadCacheFileSize();
    void loadAppVersionName();
    void setNewsNotifyValue(bool on);

    std::optional<AppRemoteVersionInfo> m_remoteVersion;
    QString m_cacheSize = QStringLiteral("0K");
    QString m_versionName = QStringLiteral("1.0.0");
    bool m_newsNotify = true;
};
