/*
 * Holds the demo users with their current tokens and their role in each company, and finds the
 * user behind a token or mobile number. Roles are looked up by user id, then by company id.
 * Changes are made in place, so later lookups see them.
 */
#include "demo_session.h"

namespace standin {

QString notSignedInMessage()
{
    return QStringLiteral("登录已过期，请重新登录");
}

DemoSession::DemoSession()
    : m_users({
          DemoUser { QStringLiteral("9001"), QStringLiteral("13800000000"), QStringLiteral("林澄"),
              QStringLiteral("standin-token-9001"), true },
          DemoUser { QStringLiteral("9002"), QStringLiteral("13900000000"), QStringLiteral("许溪"),
              QStringLiteral("standin-token-9002"), false },
      })
{
    // The first demo user founded the law firm and is a member of the mediation centre.
    m_roles[QStringLiteral("9001")] = { { QStringLiteral("501"), QLatin1String(kSuperAdministrator) },
        { QStringLiteral("502"), QLatin1String(kMember) } };
}

QString DemoSession::roleIn(const DemoUser *user, const QString &companyId) const
{
    // An unknown user or company gives an empty string, and value() adds no entry for it.
    return user ? m_roles.value(user->id).value(companyId) : QString();
}

bool DemoSession::administers(const DemoUser *user, const QString &companyId) const
{
    const QString role = roleIn(user, companyId);
    return role == QLatin1String(kSuperAdministrator) || role == QLatin1String(kAdministrator);
}

QStringList DemoSession::administered(const DemoUser *user) const
{
    QStringList ids;
    if (!user)
        return ids;
    const QHash<QString, QString> roles = m_roles.value(user->id);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (administers(user, it.key()))
            ids.append(it.key());
    }
    // QHash has no fixed order; sorting, as text, makes the result repeatable.
    ids.sort();
    return ids;
}

void DemoSession::setRole(const QString &userId, const QString &companyId, const QString &role)
{
    // An empty role removes the entry, so no empty role is stored.
    if (role.isEmpty())
        m_roles[userId].remove(companyId);
    else
        m_roles[userId].insert(companyId, role);
}

const DemoUser &DemoSession::addUser(const QString &mobile, const QString &name)
{
    // With the two initial users, the first one added gets 9102. Ids stay distinct as long as no
    // user is removed.
    const QString id = QString::number(9100 + m_users.size());
    m_users.push_back(DemoUser { id, mobile, name, QStringLiteral("standin-token-") + id, false });
    return m_users.back();
}

bool DemoSession::changeMobile(const QString &userId, const QString &mobile)
{
    const DemoUser *owner = byMobile(mobile);
    // Sending one's own number again is allowed; false means another user has it.
    if (owner && owner->id != userId)
        return false;
    for (DemoUser &user : m_users) {
        if (user.id == userId)
            user.mobile = mobile;
    }
    return true;
}

const DemoUser *DemoSession::byMobile(const QString &mobile) const
{
    for (const DemoUser &user : m_users) {
        if (user.mobile == mobile)
            return &user;
    }
    return nullptr;
}

const DemoUser *DemoSession::byToken(const QString &token) const
{
    for (const DemoUser &user : m_users) {
        // An empty token matches nobody, even a user whose own token is empty.
        if (!token.isEmpty() && user.token == token)
            return &user;
    }
    return nullptr;
}

void DemoSession::expireTokens()
{
    // Raised once per call and used as the token's suffix; without it, a second call would hand
    // out tokens already in m_expired.
    ++m_expiries;
    for (DemoUser &user : m_users) {
        m_expired.insert(user.token);
        user.token = QStringLiteral("standin-token-%1-%2").arg(user.id).arg(m_expiries);
    }
}

} // namespace standin
