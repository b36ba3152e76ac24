#include "ui/util/utils.h"

#include "view_model/base/toast_sink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <QCoro/QCoroProcess>

namespace {

Utils::UrlOpener &urlOpener()
{
    static Utils::UrlOpener opener;
    return opener;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// How long xdg-open may take to report a failure; past it the browser it
// started is taken to be running in its place.
constexpr std::chrono::milliseconds kOpenerAnswer { 5000 };

// Qt starts xdg-open detached and reports success whether or not it finds a
// browser; run it here instead and read its exit code.
QCoro::Task<bool> openWithDesktop(QUrl url)
{
#ifdef Q_OS_LINUX
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        // Owned by the application: a browser xdg-open keeps in the
        // foreground may outlive this task.
        auto *process = new QProcess(QCoreApplication::instance());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        const QStringList arguments { url.toString(QUrl::FullyEncoded) };
        if (!co_await qCoro(process).start(xdgOpen, arguments)) {
            process->deleteLater();
            co_return false;
        }
        if (!co_await qCoro(process).waitForFinished(kOpenerAnswer)) {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            co_return true;
        }
        process->deleteLater();
        co_return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
#endif
    co_return QDesktopServices::openUrl(url);
}

} // namespace

QCoro::Task<void> Utils::launchWebURL(QString address)
{
    // An address from outside never starts another program or opens a file.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    bool opened = false;
    if (isWebAddress(url))
        opened = urlOpener() ? urlOpener()(url) : co_await openWithDesktop(url);
    if (!opened)
        showToast(QStringLiteral("打开链接失败！"));
}

void Utils::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
