#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>

namespace standin {

// The codes every demo user signs in with.
inline constexpr const char *kDemoSmsCode = "246810";
inline constexpr const char *kDemoImageCode = "8K3P";

// What the service answers a request whose sign-in has expired.
QString notSignedInMessage();

// A demo account. Its token names it on every request after sign-in.
struct DemoUser
{
    QString id;
    QString mobile;
    QString name;
    QString token;
    // A member of the demo organisations, with service areas.
    bool member = false;
};

// The role codes of a membership.
inline constexpr const char *kSuperAdministrator = "-1";
inline constexpr const char *kAdministrator = "0";
inline constexpr const char *kMember = "1";

// Who exists and who signed in from where, for the run.
class DemoSession
{
public:
    DemoSession();

    const std::deque<DemoUser> &users() const { return m_users; }
    // A registration: a new account outside the demo organisations.
    const DemoUser &addUser(const QString &mobile, const QString &name);
    // False when another account has that number.
    bool changeMobile(const QString &userId, const QString &mobile);
    const DemoUser *byMobile(const QString &mobile) const;
    // From the Authorization header (the raw token).
    const DemoUser *byToken(const QString &token) const;
    // Ends every sign-in: the tokens given out so far stop being valid and
    // the next sign-in of each user gives a new one.
    void expireTokens();
    // A token an expiry ended (the service answers it 401).
    bool hasExpired(const QString &token) const { return m_expired.contains(token); }

    // The user's role in an organisation; empty when not a member.
    QString roleIn(const DemoUser *user, const QString &companyId) const;
    bool belongsTo(const DemoUser *user, const QString &companyId) const { return !roleIn(user, companyId).isEmpty(); }
    bool administers(const DemoUser *user, const QString &companyId) const;
    // The organisations the user administers, in id order.
    QStringList administered(const DemoUser *user) const;
    // An empty role ends the membership.
    void setRole(const QString &userId, const QString &companyId, const QString &role);

    // The device a user last signed in from (the devices list marks it).
    void rememberDevice(const QString &userId, const QString &deviceId) { m_devices.insert(userId, deviceId); }
    QString deviceOf(const QString &userId) const { return m_devices.value(userId); }

private:
    std::deque<DemoUser> m_users; // stable addresses: requests hold pointers
    QSet<QString> m_expired;
    int m_expiries = 0;
    QHash<QString, QString> m_devices;
    QHash<QString, QHash<QString, QString>> m_roles; // by user id, then organisation id
};

} // namespace standin
