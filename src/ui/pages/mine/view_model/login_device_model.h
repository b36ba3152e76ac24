#pragma once

#include "model/entity/recent_login_device.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// The account's recent sign-ins, this device's first and marked.
class LoginDeviceModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginDeviceModel)
public:
    explicit LoginDeviceModel(QObject *parent = nullptr);

    const QList<RecentLoginDevice> &devices() const { return m_devices; }

    // Busy, then idle or error; false after a failure.
    [[nodiscard]] QCoro::Task<bool> initData();
    // The devices, this one first; failures reach the caller.
    [[nodiscard]] static QCoro::Task<QList<RecentLoginDevice>> loadLoginDevice();
    // Removes the sign-in of a device, then reloads without waiting. A
    // failure is toasted and turns the page to its error view.
    [[nodiscard]] QCoro::Task<bool> removeDevice(QString deviceId);

    // Marks the first entry of this device and swaps it with the first entry.
    static void markCurrentDevice(QList<RecentLoginDevice> &devices, const QString &deviceId);

private:
    [[nodiscard]] QCoro::Task<void> reloadQuietly();

    QList<RecentLoginDevice> m_devices;
    LoadSlot m_devicesSlot;
};
