#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Adds the caller's credentials and version to every request of both clients:
// `Authorization` (the stored token, no scheme word, empty before sign-in),
// `version` ("{appVersion: 1.2.3}") and `platform` (the system's name in lower case).
class HeaderInterceptor
{
public:
    using TextSource = std::function<QString()>;

    // Read afresh for every request, so a sign-in or logout applies to the next one.
    static QList<QPair<QByteArray, QByteArray>> onRequest();
    static QByteArray versionHeader(const QString &appVersion);

    // The signed-in user's token and id, empty with none: the store names
    // their source when it opens (tests stage their own).
    static QString token();
    static QString userId();
    static void setTokenSource(TextSource source);
    static void setUserIdSource(TextSource source);
};
