#pragma once

#include "model/entity/user_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The signed-in user, kept in step with the stored "kUser": automatic sign-in
// from the stored record, refresh from the service, and forgetting it at
// logout. Operations never fail their caller; they answer false instead.
// The view state is never changed: the base only notifies.
class UserModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserModel)
public:
    // Answers this machine's device id; empty (or a failure) when there is none.
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    // Reads the stored user.
    explicit UserModel(QObject *parent = nullptr);
    ~UserModel() override;

    // The app-wide instance, or null before start-up created it.
    static UserModel *instance();

    bool isLogin() const { return m_user.has_value(); }
    // Changed in place by refreshUser, so a held reference sees fresh values.
    const std::optional<UserInfo> &user() const { return m_user; }

    // Takes the user at once, then stores it and its push flag, then notifies.
    [[nodiscard]] QCoro::Task<void> saveUser(UserInfo user);
    [[nodiscard]] QCoro::Task<void> clearUser();
    // Signs in again with the stored mobile number and this device's id. No
    // stored user, no device id or any failure: false.
    [[nodiscard]] QCoro::Task<bool> autoLogin();
    // Merges the service's current record into the held one; the token and
    // the role stay.
    [[nodiscard]] QCoro::Task<bool> refreshUser();

    void setDeviceIdSource(DeviceIdSource source) { m_deviceId = std::move(source); }

private:
    std::optional<UserInfo> m_user;
    DeviceIdSource m_deviceId;
};
