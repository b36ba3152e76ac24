#pragma once

#include "model/entity/app_remote_version_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// The settings' view model; the home page makes one of its own for the
// version check at start, so both decide alike whether a new version exists.
class SystemSettingsModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemSettingsModel)
public:
    using BaseModel::BaseModel;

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

private:
    std::optional<AppRemoteVersionInfo> m_remoteVersion;
};
