/*
 * Fetches the account's sign-ins, puts this device's entry in front and stores the finished list
 * through one load slot. The visible first load and the quiet reload after a removal run the same
 * fetch and differ in how they report; m_devices is replaced whole, only once an answer has
 * arrived.
 */
#include "ui/pages/mine/view_model/login_device_model.h"

#include "manager/sp_helper.h"
#include "net/api/http_reply.h"
#include "net/service/user_service.h"
#include "util/start_detached.h"

#include <QPointer>

LoginDeviceModel::LoginDeviceModel(QObject *parent)
    : BaseModel(parent)
{
}

void LoginDeviceModel::markCurrentDevice(QList<RecentLoginDevice> &devices, const QString &deviceId)
{
    // Finding the device at index 2 of A, B, C gives C, B, A: the former first entry takes the
    // vacated place. With no match, or an empty list, nothing is marked or moved.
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
    const auto apply = [this](QList<RecentLoginDevice> &&devices) { m_devices = std::move(devices); };
    co_return co_await load(m_devicesSlot, Reload::first, loadLoginDevice(), apply);
}

QCoro::Task<QList<RecentLoginDevice>> LoginDeviceModel::loadLoginDevice()
{
    const QString deviceId = SpHelper::getDeviceId();
    QList<RecentLoginDevice> devices = co_await userService().loginDeviceList();
    markCurrentDevice(devices, deviceId);
    co_return devices;
}

QCoro::Task<void> LoginDeviceModel::reloadQuietly()
{
    // A failure keeps the list as it was.
    const auto apply = [this](QList<RecentLoginDevice> &&devices) { m_devices = std::move(devices); };
    static_cast<void>(co_await loadQuietly(m_devicesSlot, Reload::pull, loadLoginDevice(), apply));
}

QCoro::Task<bool> LoginDeviceModel::removeDevice(QString deviceId)
{
    QCoro::Task<HttpReply> request = userService().removeLoginDevice(std::move(deviceId));
    const std::optional<HttpReply> removed = co_await submitRequest(std::move(request), FailureToast::message);
    if (!removed)
        co_return false;
    // The removal has already succeeded here, so the answer does not wait for, or depend on, the
    // reload.
    startDetached(reloadQuietly());
    co_return true;
}

#include "moc_login_device_model.cpp"
