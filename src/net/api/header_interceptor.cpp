/*
 * Builds request headers from replaceable callbacks and the platform helpers. The callbacks sit in
 * process-wide statics: setters replace them, and getters call them afresh without keeping the
 * text.
 */
#include "net/api/header_interceptor.h"

#include "util/sys/platform_utils.h"

namespace {

// Being local to the function, the static is built on the first call, so a setter works even
// during another file's static initialisation.
HeaderInterceptor::TextSource &tokenSource()
{
    static HeaderInterceptor::TextSource source;
    return source;
}

HeaderInterceptor::TextSource &userIdSource()
{
    static HeaderInterceptor::TextSource source;
    return source;
}

} // namespace

QByteArray HeaderInterceptor::versionHeader(const QString &appVersion)
{
    return QByteArrayLiteral("{appVersion: ") + appVersion.toUtf8() + '}';
}

QList<QPair<QByteArray, QByteArray>> HeaderInterceptor::onRequest()
{
    const QString token = HeaderInterceptor::token();
    const QString version = PlatformUtils::getAppVersion();
    return {
        { QByteArrayLiteral("Authorization"), token.toUtf8() },
        { QByteArrayLiteral("version"), versionHeader(version) },
        { QByteArrayLiteral("platform"), PlatformUtils::getDevicePlatform().toUtf8() },
    };
}

QString HeaderInterceptor::token()
{
    // Calling an empty std::function throws std::bad_function_call, so an unset source yields an
    // empty string instead.
    return tokenSource() ? tokenSource()() : QString();
}

QString HeaderInterceptor::userId()
{
    return userIdSource() ? userIdSource()() : QString();
}

void HeaderInterceptor::setTokenSource(TextSource source)
{
    tokenSource() = std::move(source);
}

void HeaderInterceptor::setUserIdSource(TextSource source)
{
    userIdSource() = std::move(source);
}
