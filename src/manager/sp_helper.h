#pragma once

#include "model/entity/company.h"
#include "model/entity/user_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// Named access to every persisted setting. The per-user keys follow the
// stored user's mobile number, looked up afresh on every call ("" with no
// stored user).
class SpHelper
{
public:
    static QString getUserToken();
    static QString getUserId();
    static QString getUserName();
    static QString getUserMobile();
    // The stored user; none when no user is stored.
    static std::optional<UserInfo> getUserInfo();

    static bool getUserAgree();
    [[nodiscard]] static QCoro::Task<bool> setUserAgree();
    static bool getUserInfoFillInAlert();
    [[nodiscard]] static QCoro::Task<bool> setUserInfoFillInAlert();
    static QString getSelectCompanyId();
    [[nodiscard]] static QCoro::Task<bool> setSelectCompanyId(const QString &companyId);
    // Throws JsonReadError when a stored element is not an organisation.
    static QList<Company> getCompanyList();
    [[nodiscard]] static QCoro::Task<bool> setCompanyList(const QList<Company> &companies);
    // The stored device id; on first use built by the platform and stored
    // under "kDeviceId".
    static QString getDeviceId();
    static bool getNewsStatus();
    [[nodiscard]] static QCoro::Task<bool> setNewsStatus(bool on);
};
