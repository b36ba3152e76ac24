/*
 * Holds the signed-in user in memory and keeps the stored record in line with it. The constructor
 * reads the stored user, which gives autoLogin its mobile number; on success autoLogin and
 * refreshUser both go through saveUser, which updates memory first, storage second and notifies
 * last. The model can be destroyed while one of its coroutines waits, so they check a QPointer
 * before they touch a member again.
 */
#include "view_model/user_model.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"

#include <QDebug>
#include <QPointer>

#include <nlohmann/json.hpp>

namespace {

QCoro::Task<QString> platformDeviceId()
{
    co_return SpHelper::getDeviceId();
}

} // namespace

UserModel::UserModel(QObject *parent)
    : BaseModel(parent)
    , m_user(SpHelper::getUserInfo())
    , m_deviceId(platformDeviceId)
{
}

UserModel::~UserModel() = default;

UserModel *UserModel::instance()
{
    AppModels *models = AppModels::instance();
    return models ? models->userModel() : nullptr;
}

// The user comes by value: the copy lives in the coroutine frame, so the caller's object may
// change or go during the waits. A failure to store is only logged, and listeners are told either
// way.
QCoro::Task<void> UserModel::saveUser(UserInfo user)
{
    QPointer<UserModel> self(this);
    // Taken before the first wait: callers that do not wait find it at once.
    m_user = user;
    const bool pushFlag = user.pushFlag;
    const Json json = user.toJson();
    const bool stored = co_await StorageManager::putObject(json);
    if (!stored) {
        qDebug() << "the signed-in user could not be stored";
    } else {
        const bool flagStored = co_await SpHelper::setNewsStatus(pushFlag);
        if (!flagStored)
            qDebug() << "the push switch could not be stored";
    }
    if (self)
        notifyListeners();
}

QCoro::Task<void> UserModel::clearUser()
{
    QPointer<UserModel> self(this);
    // Reset before the wait, so isLogin answers false at once, whether or not the removal
    // succeeds.
    m_user.reset();
    const bool removed = co_await StorageManager::remove();
    if (!removed)
        qDebug() << "the stored user could not be removed";
    if (self)
        notifyListeners();
}

QCoro::Task<bool> UserModel::autoLogin()
{
    if (!m_user)
        co_return false;
    QPointer<UserModel> self(this);
    // Without a device id there is nothing to sign in with: answer at once
    // instead of leaving the splash page waiting.
    QString deviceId;
    try {
        if (!m_deviceId)
            co_return false;
        deviceId = co_await m_deviceId();
    } catch (...) {
        co_return false;
    }
    if (!self || deviceId.isEmpty())
        co_return false;
    try {
        // Looked at again, because clearUser may have run during the wait for the device id.
        if (!m_user || !m_user->mobile || m_user->mobile->isEmpty())
            co_return false;
        // A copy, since m_user may be replaced or reset while the request runs.
        const QString mobile = *m_user->mobile;
        UserInfo answered = co_await userService().autoLogin(deviceId, mobile);
        if (!self)
            co_return false;
        co_await saveUser(std::move(answered));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> UserModel::refreshUser()
{
    if (!m_user)
        co_return false;
    QPointer<UserModel> self(this);
    try {
        const UserInfo fresh = co_await userService().getUserInfo();
        // Cleared while the request ran: nothing to merge into.
        if (!self || !m_user)
            co_return false;
        // Copied field by field; assigning the whole record would overwrite the held token and
        // role.
        UserInfo &held = *m_user;
        held.employeeName = fresh.employeeName;
        held.mobile = fresh.mobile;
        held.headImgUrl = fresh.headImgUrl;
        held.description = fresh.description;
        held.orderReceivingStatus = fresh.orderReceivingStatus;
        held.id = fresh.id;
        held.isRealNameAuthentication = fresh.isRealNameAuthentication;
        held.pushFlag = fresh.pushFlag;
        held.practiceYear = fresh.practiceYear;
        held.serviceAreasName = fresh.serviceAreasName;
        held.serviceAreas = fresh.serviceAreas;
        // Not waited for: true means that the merge is done, while storing and notifying may still
        // be going on. The record is copied into saveUser's parameter before m_user is assigned
        // from it.
        startDetached(saveUser(held));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

#include "moc_user_model.cpp"
