#include "ui/util/utils.h"

#include "ui/widgets/my_toast.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

Utils::UrlOpener &urlOpener()
{
    static Utils::UrlOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

QCoro::Task<void> Utils::launchWebURL(QString address)
{
    // An address from outside never starts another program or opens a file.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url) || !urlOpener() || !urlOpener()(url))
        MyToast::show(QStringLiteral("打开链接失败！"));
    co_return;
}

void Utils::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
