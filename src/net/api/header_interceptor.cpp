#include "net/api/header_interceptor.h"

#include "manager/sp_helper.h"
#include "util/sys/platform_utils.h"

namespace {

HeaderInterceptor::TextSource &tokenSource()
{
    static HeaderInterceptor::TextSource source = [] { return SpHelper::getUserToken(); };
    return source;
}

} // namespace

QByteArray HeaderInterceptor::versionHeader(const QString &appVersion)
{
    return QByteArrayLiteral("{appVersion: ") + appVersion.toUtf8() + '}';
}

QList<QPair<QByteArray, QByteArray>> HeaderInterceptor::onRequest()
{
    const QString token = tokenSource()();
    const QString version = PlatformUtils::getAppVersion();
    return {
        { QByteArrayLiteral("Authorization"), token.toUtf8() },
        { QByteArrayLiteral("version"), versionHeader(version) },
        { QByteArrayLiteral("platform"), PlatformUtils::getDevicePlatform().toUtf8() },
    };
}

void HeaderInterceptor::setTokenSource(TextSource source)
{
    tokenSource() = std::move(source);
}
