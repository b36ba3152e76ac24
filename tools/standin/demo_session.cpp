#include "demo_session.h"

namespace standin {

DemoSession::DemoSession()
    : m_users({
          DemoUser { QStringLiteral("9001"), QStringLiteral("13800000000"), QStringLiteral("林澄"),
              QStringLiteral("standin-token-9001"), true },
          DemoUser { QStringLiteral("9002"), QStringLiteral("13900000000"), QStringLiteral("许溪"),
              QStringLiteral("standin-token-9002"), false },
      })
{
}

const DemoUser &DemoSession::addUser(const QString &mobile, const QString &name)
{
    const QString id = QString::number(9100 + m_users.size());
    m_users.push_back(DemoUser { id, mobile, name, QStringLiteral("standin-token-") + id, false });
    return m_users.back();
}

bool DemoSession::changeMobile(const QString &userId, const QString &mobile)
{
    const DemoUser *owner = byMobile(mobile);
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
        if (!token.isEmpty() && user.token == token)
            return &user;
    }
    return nullptr;
}

} // namespace standin
