#pragma once

// Which operating system this is, as PlatformUtils::getDevicePlatform names it.
class Device
{
public:
    static bool isDesktop();
    static bool isMobile();
    static bool isWindows();
    static bool isLinux();
    static bool isMacOS();
    static bool isAndroid();
    static bool isIOS();
};
