#pragma once

#include "util/sys/platform_utils.h"

namespace testsupport {

// A device identity with a chosen system name, installed for as long as it
// lives, so the branches of every system can run on this machine.
class FixedIdentity final : public DeviceIdentity
{
public:
    explicit FixedIdentity(QString osName = QStringLiteral("windows"))
        : m_osName(std::move(osName))
    {
        PlatformUtils::setIdentity(this);
    }
    ~FixedIdentity() override { PlatformUtils::setIdentity(nullptr); }
    FixedIdentity(const FixedIdentity &) = delete;
    FixedIdentity &operator=(const FixedIdentity &) = delete;

    void setOsName(QString osName) { m_osName = std::move(osName); }

    QString osName() const override { return m_osName; }
    std::optional<QString> uniqueId() const override { return QStringLiteral("FIXED-0001"); }
    QString deviceName() const override { return QStringLiteral("FIXED-PC"); }
    QString deviceModel() const override { return QStringLiteral("FIXED-MODEL"); }

private:
    QString m_osName;
};

} // namespace testsupport
