/*
 * Supplies the addresses and ids that depend on the flavour. baseUrl() is the root: the page and
 * socket addresses are cut and rebuilt from its text on each call, so an override or a changed
 * flavour reaches them too. buildConfig() hands out one shared, mutable instance.
 */
#include "config/build_config.h"

#include "build_settings.h"

BuildConfig::BuildConfig()
    : shareUrl(QStringLiteral(CHENGXI_SHARE_URL))
    , downloadUrl(QStringLiteral(CHENGXI_DOWNLOAD_URL))
    , storeUrl(QStringLiteral(CHENGXI_STORE_URL))
{
}

QString BuildConfig::baseUrl() const
{
    // Read afresh on each call; an empty value counts as unset.
    const QString overridden = qEnvironmentVariable("CHENGXI_BASE_URL");
    if (!overridden.isEmpty())
        return overridden;
    switch (flavor) {
    case Flavor::production:
        return QStringLiteral("https://" CHENGXI_PRODUCTION_HOST "/api");
    case Flavor::staging:
        return QStringLiteral("http://" CHENGXI_STAGING_HOST ":8000/api");
    case Flavor::develop:
        break;
    }
    return QStringLiteral("http://" CHENGXI_DEVELOP_HOST ":19443");
}

QString BuildConfig::wxAppId() const
{
    return flavor == Flavor::production ? QStringLiteral(CHENGXI_WX_PRODUCTION_ID) : QStringLiteral(CHENGXI_WX_TEST_ID);
}

QString BuildConfig::staticPageUrl(QStringView page) const
{
    QString url = baseUrl();
    url.replace(QStringLiteral(":19443"), QStringLiteral(":8000"));
    url.remove(QStringLiteral("/api"));
    return url + QStringLiteral("/staticResource/") + page.toString();
}

QString BuildConfig::userAgreementUrl() const
{
    return staticPageUrl(u"userAgreement.html");
}

QString BuildConfig::privacyAgreementUrl() const
{
    return staticPageUrl(u"privacyAgreement.html");
}

QString BuildConfig::socketUrl() const
{
    const QString base = baseUrl();
    const qsizetype sep = base.indexOf(QStringLiteral("://"));
    const QString rest = sep < 0 ? base : base.mid(sep);
    // The connect header carries the user and device ids, so the channel is
    // encrypted wherever the API is.
    const bool secure = base.startsWith(QStringLiteral("https"), Qt::CaseInsensitive);
    return (secure ? QStringLiteral("wss") : QStringLiteral("ws")) + rest + QStringLiteral("/web-socket/ws");
}

BuildConfig &buildConfig()
{
    static BuildConfig instance;
    return instance;
}
