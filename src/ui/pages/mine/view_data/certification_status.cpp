/*
 * Translates between status codes and the enums, icons and labels the pages show. Codes are
 * compared exactly, and an unlisted one falls to a default instead of failing, so callers need not
 * check them first. The icon and label functions take the enum, so a code must pass through
 * convertCertificationStatus before them.
 */
#include "ui/pages/mine/view_data/certification_status.h"

CertificationStatus convertCertificationStatus(const QString &code)
{
    if (code == QLatin1String("1"))
        return CertificationStatus::pending;
    if (code == QLatin1String("2"))
        return CertificationStatus::succeed;
    if (code == QLatin1String("3"))
        return CertificationStatus::fail;
    return CertificationStatus::unKnown;
}

QString convertCertificationStatusIcon(CertificationStatus status)
{
    switch (status) {
    case CertificationStatus::pending:
        return QStringLiteral("assets/images/icon_auth_status_pending.svg");
    case CertificationStatus::succeed:
        return QStringLiteral("assets/images/icon_auth_status_success.svg");
    case CertificationStatus::fail:
        return QStringLiteral("assets/images/icon_auth_status_fail.svg");
    case CertificationStatus::unKnown:
        // Leaves the switch for the fallback icon below, which also serves a value outside the
        // enumerators.
        break;
    }
    return QStringLiteral("assets/images/icon_auth_status_unknown.svg");
}

QString convertCertificationStatusLabel(CertificationStatus status)
{
    switch (status) {
    case CertificationStatus::pending:
        return QStringLiteral("等待审核");
    case CertificationStatus::succeed:
        return QStringLiteral("认证成功");
    case CertificationStatus::fail:
        return QStringLiteral("认证失败");
    case CertificationStatus::unKnown:
        break;
    }
    return QStringLiteral("未认证");
}

RealNameStatus convertRealNameStatus(const QString &code)
{
    if (code == QLatin1String("1"))
        return RealNameStatus::checked;
    if (code == QLatin1String("2"))
        return RealNameStatus::refused;
    // An empty or unknown code counts as not yet checked, not as refused.
    return RealNameStatus::unchecked;
}

ReceiveOrderStatus convertReceiveOrderStatus(const QString &code)
{
    return code == QLatin1String("1") ? ReceiveOrderStatus::receive : ReceiveOrderStatus::unReceive;
}

// The way back is not exact: "1" stays "1", but "0" or an empty code becomes unReceive and comes
// out as "2".
QString receiveOrderStatusValue(ReceiveOrderStatus status)
{
    return status == ReceiveOrderStatus::receive ? QStringLiteral("1") : QStringLiteral("2");
}

QString receiveOrderStatusLabel(const QString &code)
{
    return convertReceiveOrderStatus(code) == ReceiveOrderStatus::receive ? QStringLiteral("接单中")
                                                                          : QStringLiteral("停止接单");
}
