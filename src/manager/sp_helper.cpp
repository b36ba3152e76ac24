/*
 * Maps named settings onto the store's keys. User fields are read by parsing the stored user on
 * each call, and that user's mobile number in turn forms the keys of the company and fill-in
 * settings. Setters hand back the store's task, whose result tells whether the change was kept.
 */
#include "manager/sp_helper.h"

#include "manager/key_value_store.h"
#include "manager/storage_manager.h"
#include "util/sys/platform_utils.h"

#include <nlohmann/json.hpp>

namespace {

const QString kUserAgree = QStringLiteral("kUserAgree");
const QString kUserInfoFillIn = QStringLiteral("kUserInfoFillIn");
const QString kSelectCompanyId = QStringLiteral("kSelectCompanyId");
const QString kCompanyList = QStringLiteral("kCompanyList");
const QString kNewsStatus = QStringLiteral("kNewsStatus");
const QString kDeviceId = QStringLiteral("kDeviceId");

// The mobile number comes first and without a separator here, unlike the two keys below: mobile
// "123" gives "123kUserInfoFillIn". Changing the form would orphan settings already stored.
QString userInfoFillInKey()
{
    return SpHelper::getUserMobile() + kUserInfoFillIn;
}

// Mobile "123" gives "kSelectCompanyId_123". With no stored user the key ends in the underscore,
// so the user has to be stored before settings meant for that user.
QString selectCompanyIdKey()
{
    return kSelectCompanyId + QLatin1Char('_') + SpHelper::getUserMobile();
}

QString companyListKey()
{
    return kCompanyList + QLatin1Char('_') + SpHelper::getUserMobile();
}

} // namespace

std::optional<UserInfo> SpHelper::getUserInfo()
{
    // The store answers only an entry that reads as a user.
    const std::optional<Json> stored = StorageManager::getObject();
    if (!stored)
        return std::nullopt;
    return UserInfo::fromJson(*stored);
}

// No user and a user without a token both answer an empty string, so callers cannot tell the two
// apart.
QString SpHelper::getUserToken()
{
    const auto user = getUserInfo();
    return user ? user->accessToken.value_or(QString()) : QString();
}

QString SpHelper::getUserId()
{
    const auto user = getUserInfo();
    return user ? user->id : QString();
}

QString SpHelper::getUserName()
{
    const auto user = getUserInfo();
    return user ? user->employeeName.value_or(QString()) : QString();
}

QString SpHelper::getUserMobile()
{
    const auto user = getUserInfo();
    return user ? user->mobile.value_or(QString()) : QString();
}

bool SpHelper::getUserAgree()
{
    return StorageManager::getBool(kUserAgree);
}

QCoro::Task<bool> SpHelper::setUserAgree()
{
    return StorageManager::putBool(kUserAgree, true);
}

// True until setUserInfoFillInAlert() stores false for this user; another mobile number starts at
// true again.
bool SpHelper::getUserInfoFillInAlert()
{
    return StorageManager::getBool(userInfoFillInKey(), true);
}

QCoro::Task<bool> SpHelper::setUserInfoFillInAlert()
{
    return StorageManager::putBool(userInfoFillInKey(), false);
}

QString SpHelper::getSelectCompanyId()
{
    return StorageManager::getString(selectCompanyIdKey());
}

QCoro::Task<bool> SpHelper::setSelectCompanyId(const QString &companyId)
{
    return StorageManager::putString(selectCompanyIdKey(), companyId);
}

QList<Company> SpHelper::getCompanyList()
{
    // A key that was never written gives the same empty list as a stored list without elements.
    const std::optional<QList<Json>> stored = StorageManager::getObjectList(companyListKey());
    QList<Company> companies;
    if (!stored)
        return companies;
    for (const Json &object : *stored)
        companies.append(Company::fromJson(object));
    return companies;
}

QCoro::Task<bool> SpHelper::setCompanyList(const QList<Company> &companies)
{
    QList<Json> objects;
    objects.reserve(companies.size());
    for (const Company &company : companies)
        objects.append(company.toJson());
    return StorageManager::putObjectList(companyListKey(), objects);
}

// Goes through keyValueStore() rather than StorageManager, so it also works before the store is
// opened, though the id then lives in memory only. The store is written just when the platform's
// answer differs from the stored id.
QString SpHelper::getDeviceId()
{
    KeyValueStore &store = keyValueStore();
    const QString stored = store.getString(kDeviceId);
    const QString deviceId = PlatformUtils::getDeviceId(stored);
    if (deviceId != stored)
        store.setString(kDeviceId, deviceId);
    return deviceId;
}

bool SpHelper::getNewsStatus()
{
    return StorageManager::getBool(kNewsStatus, true);
}

QCoro::Task<bool> SpHelper::setNewsStatus(bool on)
{
    return StorageManager::putBool(kNewsStatus, on);
}
