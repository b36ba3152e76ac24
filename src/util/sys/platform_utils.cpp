/*
 * Answers questions about the device and the application. The device getters go through
 * identity(), which picks an installed DeviceIdentity or else the built-in SystemIdentity, whose
 * answers are chosen per platform at compile time. getDeviceId() combines the platform name and
 * unique id, with a random text as substitute; the version and bundle getters use build settings
 * instead.
 */
#include "util/sys/platform_utils.h"

#include "config/build_config.h"
#include "util/random_util.h"

#include "build_settings.h"

#include <QFile>
#include <QSysInfo>

#if defined(Q_OS_MACOS)
#include <sys/sysctl.h>
#endif

namespace {

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
// One value of an os-release style file (KEY=value, the value maybe quoted).
QString releaseValue(const QString &path, QByteArrayView key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype eq = line.indexOf('=');
        // The whole key before the first '=' must match, so "NAME" does not pick up "PRETTY_NAME".
        // The first matching line wins.
        if (eq <= 0 || QByteArrayView(line).first(eq) != key)
            continue;
        QByteArray value = line.mid(eq + 1).trimmed();
        // Quotes are removed as a matching pair. The length check keeps a single quote character
        // from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return QString::fromUtf8(value);
    }
    return {};
}
#endif

#if defined(Q_OS_MACOS)
QString macModel()
{
    size_t size = 0;
    // The first call asks for the length alone; the second fills a buffer of that size.
    if (sysctlbyname("hw.model", nullptr, &size, nullptr, 0) != 0 || size == 0)
        return {};
    QByteArray model(qsizetype(size), '\0');
    if (sysctlbyname("hw.model", model.data(), &size, nullptr, 0) != 0)
        return {};
    // Read as a C string, so the terminating zero counted in the size stays out of the text.
    return QString::fromUtf8(model.constData());
}
#endif

// Android is tested before Linux, or excluded from the Linux branch, where their answers differ,
// because Qt defines Q_OS_LINUX on Android too.
class SystemIdentity final : public DeviceIdentity
{
public:
    QString osName() const override
    {
#if defined(Q_OS_WIN)
        return QStringLiteral("windows");
#elif defined(Q_OS_ANDROID)
        return QStringLiteral("android");
#elif defined(Q_OS_IOS)
        return QStringLiteral("ios");
#elif defined(Q_OS_MACOS)
        return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
        return QStringLiteral("linux");
#else
        return QSysInfo::kernelType();
#endif
    }

    std::optional<QString> uniqueId() const override
    {
#if defined(Q_OS_WIN)
        return QSysInfo::machineHostName();
#elif defined(Q_OS_MACOS)
        return QSysInfo::currentCpuArchitecture();
#elif defined(Q_OS_LINUX) || defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
        return QString::fromLatin1(QSysInfo::machineUniqueId());
#else
        return std::nullopt;
#endif
    }

    QString deviceName() const override
    {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        return QSysInfo::machineHostName();
#elif defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
        QString name = releaseValue(QStringLiteral("/etc/os-release"), "PRETTY_NAME");
        // The second file is tried when the first is missing, lacks the key or has an empty value;
        // "Linux" is the last resort.
        if (name.isEmpty())
            name = releaseValue(QStringLiteral("/etc/lsb-release"), "DISTRIB_DESCRIPTION");
        return name.isEmpty() ? QStringLiteral("Linux") : name;
#elif defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
        return QSysInfo::prettyProductName();
#else
        return deviceModel();
#endif
    }

    QString deviceModel() const override
    {
#if defined(Q_OS_WIN)
        return QSysInfo::machineHostName();
#elif defined(Q_OS_MACOS)
        return macModel();
#elif defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
        const QString name = releaseValue(QStringLiteral("/etc/os-release"), "NAME");
        return name.isEmpty() ? QStringLiteral("Linux") : name;
#elif defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
        return QSysInfo::productType();
#else
        return osName();
#endif
    }
};

// Null means the built-in identity. An installed one is not owned, so it must stay alive until it
// is replaced or reset.
const DeviceIdentity *installedIdentity = nullptr;

} // namespace

void PlatformUtils::setIdentity(const DeviceIdentity *identity)
{
    installedIdentity = identity;
}

const DeviceIdentity &PlatformUtils::identity()
{
    static const SystemIdentity system;
    return installedIdentity ? *installedIdentity : system;
}

QString PlatformUtils::getDevicePlatform()
{
    return identity().osName();
}

std::optional<QString> PlatformUtils::getUniqueId()
{
    return identity().uniqueId();
}

// A stored id is returned before the system is asked, which keeps it stable.
QString PlatformUtils::getDeviceId(const QString &stored)
{
    if (!stored.isEmpty())
        return stored;
    QString unique = getUniqueId().value_or(QString());
    // An architecture name such as "arm64" has 5 characters, so macOS gets a random part. Each
    // call without a stored id then gives a different one, which is why the caller has to keep the
    // result.
    if (unique.size() < 8)
        unique = RandomUtil::randomBit();
    return getDevicePlatform() + u'-' + unique;
}

QString PlatformUtils::getDeviceName()
{
    return identity().deviceName();
}

QString PlatformUtils::getDeviceMode()
{
    return identity().deviceModel();
}

QString PlatformUtils::getAppVersion()
{
    return QStringLiteral(CHENGXI_APP_VERSION);
}

QString PlatformUtils::getAppBuildVersion()
{
    // No package of ours carries a build number of its own: every desktop
    // build reports the one of the build configuration.
    return buildConfig().version;
}

QString PlatformUtils::getAppBundleId()
{
    return QStringLiteral(CHENGXI_BUNDLE_ID);
}
