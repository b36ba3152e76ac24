#pragma once

#include <QString>

enum class Flavor { production, staging, develop };

// The settings of the build. Every address that depends on the flavour is
// derived when asked for, so setting the flavour before the first request
// moves the whole client to another environment.
class BuildConfig
{
public:
    const QString clientBusinessType = QStringLiteral("1");
    const QString version = QStringLiteral("6");
    Flavor flavor = Flavor::develop;
    const QString appName = QStringLiteral("澄溪律师");
    const QString shareUrl;
    const QString downloadUrl;
    const QString storeUrl;

    BuildConfig();

    // The API base address of the current flavour. CHENGXI_BASE_URL, when
    // set, replaces it whatever the flavour (tests and the stand-in service).
    QString baseUrl() const;
    QString wxAppId() const;
    QString userAgreementUrl() const;
    QString privacyAgreementUrl() const;
    // The notice channel: wss wherever the base address is https.
    QString socketUrl() const;

private:
    QString staticPageUrl(QStringView page) const;
};

BuildConfig &buildConfig();
