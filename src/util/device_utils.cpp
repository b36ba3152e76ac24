/*
 * Compares the name from PlatformUtils with fixed lower-case strings, case-sensitively; the
 * desktop and mobile groups build on the single checks, so a name outside these five makes every
 * answer false.
 */
#include "util/device_utils.h"

#include "util/sys/platform_utils.h"

namespace {
bool platformIs(QStringView name)
{
    return PlatformUtils::getDevicePlatform() == name;
}
} // namespace

bool Device::isDesktop()
{
    return isWindows() || isLinux() || isMacOS();
}

bool Device::isMobile()
{
    return isAndroid() || isIOS();
}

bool Device::isWindows()
{
    return platformIs(u"windows");
}

bool Device::isLinux()
{
    return platformIs(u"linux");
}

bool Device::isMacOS()
{
    return platformIs(u"macos");
}

bool Device::isAndroid()
{
    return platformIs(u"android");
}

bool Device::isIOS()
{
    return platformIs(u"ios");
}
