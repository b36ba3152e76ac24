#include "ui/pages/mine/view_model/login_device_model.h"

#include "net/service/user_service.h"
#include "ui/pages/mine/view_model/report_failure.h"
#include "util/start_detached.h"
#include "util/sys/platform_utils.h"

#include <QPointer>

LoginDeviceModel::LoginDeviceModel(QObject *parent)
    : BaseModel(parent)
{
}

void LoginDeviceModel::markCurrentDevice(QList<RecentLoginDevice> &devices, const QString &deviceId)
{
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices.at(i).deviceId != deviceId)
            continue;
        devices[i].isCurrentDevice = true;
        if (i > 0)
            devices.swapItemsAt(0, i);
        return;
    }
}

QCoro::Task<bool> LoginDeviceModel::initData()
{
    QPointer<LoginDeviceModel> self(this);
    setBusy();
    try {
        co_await loadLoginDevice();
        if (!self)
            co_return false;
        setIdle();
        co_return true;
    } catch (...) {
        if (self)
            setError(std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> LoginDeviceModel::loadLoginDevice()
{
    QPointer<LoginDeviceModel> self(this);
    const QString deviceId = PlatformUtils::getDeviceId();
    QList<RecentLoginDevice> devices = co_await userService().loginDeviceList();
    if (!self)
        co_return;
    markCurrentDevice(devices, deviceId);
    m_devices = std::move(devices);
    notifyListeners();
}

QCoro::Task<void> LoginDeviceModel::reloadQuietly()
{
    try {
        co_await loadLoginDevice();
    } catch (...) {
        // The list stays as it was.
    }
}

QCoro::Task<bool> LoginDeviceModel::removeDevice(QString deviceId)
{
    QPointer<LoginDeviceModel> self(this);
    try {
        co_await userService().removeLoginDevice(std::move(deviceId));
        if (!self)
            co_return false;
        startDetached(reloadQuietly());
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}
