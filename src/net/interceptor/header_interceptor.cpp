/*
 * Builds the three headers sent with a request from replaceable text sources. The sources sit in
 * one shared object and are called anew by onRequest, so a changed token or a replaced source
 * shows from the next request on.
 */
#include "net/interceptor/header_interceptor.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

struct Sources
{
    HeaderInterceptor::TextSource token = [] { return QString(); };
    HeaderInterceptor::TextSource version = [] { return QCoreApplication::applicationVersion(); };
    HeaderInterceptor::TextSource platform = [] { return QSysInfo::productType().toLower(); };
};

Sources &sources()
{
    static Sources instance;
    return instance;
}

} // namespace

QByteArray HeaderInterceptor::versionHeader(const QString &appVersion)
{
    // The version is not quoted: "1.2.0" gives {appVersion: 1.2.0}, which is not JSON.
    return QByteArrayLiteral("{appVersion: ") + appVersion.toUtf8() + '}';
}

QList<QPair<QByteArray, QByteArray>> HeaderInterceptor::onRequest()
{
    // With the default source the token is empty, and Authorization is still listed with an empty
    // value.
    const QString token = sources().token();
    const QString version = sources().version();
    return {
        { QByteArrayLiteral("Authorization"), token.toUtf8() },
        { QByteArrayLiteral("version"), versionHeader(version) },
        { QByteArrayLiteral("platform"), sources().platform().toUtf8() },
    };
}

void HeaderInterceptor::setTokenSource(TextSource source)
{
    sources().token = std::move(source);
}

void HeaderInterceptor::setVersionSource(TextSource source)
{
    sources().version = std::move(source);
}

void HeaderInterceptor::setPlatformSource(TextSource source)
{
    sources().platform = std::move(source);
}
