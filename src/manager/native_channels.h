#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// The two channels of the host application. The desktop build has no host
// side: the install channel reports that it cannot install (nothing is ever
// run), and the screen-capture guard exists on Android only.
class InstallAppChannel
{
public:
    // Answers true when the host took the package, false when it reported a
    // failure (written to the debug console).
    [[nodiscard]] static QCoro::Task<bool> installApk(QString filePath);

    // The host side of the channel; none restores the desktop's answer. Tests
    // install one to see what would be handed over.
    using Host = std::function<bool(const QString &filePath)>;
    static void setHost(Host host);
};

class ScreenSecureChannel
{
public:
    // Turns the guard on; false at once on every system but Android.
    [[nodiscard]] static QCoro::Task<bool> open();
};

// The registration with WeChat's open SDK. The desktop build has no SDK: the
// registration is recorded so that it can be checked, and nothing else
// happens.
struct WechatRegistration
{
    QString appId;
    QString universalLink;
    bool doOnIOS = true;
    bool doOnAndroid = true;
};

class Wechat
{
public:
    static void registerApi(const WechatRegistration &registration);
    static std::optional<WechatRegistration> registration();
    static void reset();
};
