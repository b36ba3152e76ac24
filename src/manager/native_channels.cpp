/*
 * Answers the host channels within the process. A host function and a WeChat registration sit in
 * function-local statics, built on first use and shared by all callers; the tasks finish without
 * suspending.
 */
#include "manager/native_channels.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcChannels, "chengxi.channels")

namespace {

std::optional<WechatRegistration> &registered()
{
    static std::optional<WechatRegistration> value;
    return value;
}

InstallAppChannel::Host &installHost()
{
    static InstallAppChannel::Host host;
    return host;
}

} // namespace

// An empty function is how a host is taken away again, since installApk() tests it before calling.
void InstallAppChannel::setHost(Host host)
{
    installHost() = std::move(host);
}

QCoro::Task<bool> InstallAppChannel::installApk(QString filePath)
{
    if (installHost())
        co_return installHost()(filePath);
    // The host's answer on a desktop: there is no installer behind the channel.
    qCDebug(lcChannels) << "installApk: no host installer on this system";
    co_return false;
}

QCoro::Task<bool> ScreenSecureChannel::open()
{
#ifdef Q_OS_ANDROID
    qCDebug(lcChannels) << "screen security: no host channel in this build";
#endif
    co_return false;
}

// A second registration replaces the first; reset() returns to none.
void Wechat::registerApi(const WechatRegistration &registration)
{
    registered() = registration;
}

std::optional<WechatRegistration> Wechat::registration()
{
    return registered();
}

void Wechat::reset()
{
    registered().reset();
}
