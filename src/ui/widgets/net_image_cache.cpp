#include "ui/widgets/net_image_cache.h"

#include "config/build_config.h"
#include "util/app_scoped.h"
#include "util/file_util.h"
#include "view_model/base/file_loader.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <memory>
#include <stdexcept>

namespace net_image_cache {

// A picture larger than the box both ways is decoded down to the smallest
// size that still covers it: a photo shown as an avatar is not held whole.
QImage decodeCovering(QImageReader &reader, const QSize &box)
{
    const QSize size = reader.size();
    if (!box.isEmpty() && size.isValid()) {
        const QSize covering = size.scaled(box, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < size.width())
            reader.setScaledSize(covering);
    }
    return reader.read();
}

} // namespace net_image_cache

NetImageCache &NetImageCache::instance()
{
    return appScoped<NetImageCache>([] { return new NetImageCache; });
}

NetImageCache::NetImageCache()
    : m_network(new QNetworkAccessManager(this))
    , m_headers([] { return fileLoader().previewHeaders(); })
    , m_connection(QStringLiteral("net_image_cache"))
{
}

NetImageCache::~NetImageCache()
{
    // A load still under way ends now, as cancelled: its coroutine would
    // otherwise wait for ever on a reply that goes with the manager.
    const auto replies = m_network->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
}

void NetImageCache::setHeaderSource(HeaderSource source)
{
    m_headers = std::move(source);
}

void NetImageCache::setDirectory(const QString &directory)
{
    closeIndex();
    m_directory = directory;
}

void NetImageCache::closeIndex()
{
    if (!m_indexOpen)
        return;
    QSqlDatabase::database(m_connection).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_indexOpen = false;
}

void NetImageCache::clear()
{
    closeIndex();
    QDir(directory()).removeRecursively();
}

QString NetImageCache::directory() const
{
    // Inside the app's cache, so measuring and clearing the cache take the
    // pictures too; asked each time, since clearing removes the folder.
    return m_directory.isEmpty() ? FileUtil::cacheDirectory() + QStringLiteral("/net_images") : m_directory;
}

bool NetImageCache::openIndex()
{
    if (m_indexOpen)
        return true;
    const QString folder = directory();
    if (!QDir().mkpath(folder))
        return false;
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
        ? QSqlDatabase::database(m_connection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(folder + QStringLiteral("/index.sqlite"));
    if (!db.open())
        return false;
    QSqlQuery create(db);
    m_indexOpen = create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS images (url TEXT PRIMARY KEY, "
                                             "file TEXT NOT NULL, stored_at INTEGER NOT NULL)"));
    return m_indexOpen;
}

QString NetImageCache::cachedFile(const QString &url)
{
    if (!openIndex())
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT file FROM images WHERE url = ?"));
    query.addBindValue(url);
    if (!query.exec() || !query.next())
        return {};
    // The index holds plain names only; the folder is ours.
    const QString path = directory() + QLatin1Char('/') + QFileInfo(query.value(0).toString()).fileName();
    return QFile::exists(path) ? path : QString();
}

void NetImageCache::remember(const QString &url, const QByteArray &bytes)
{
    if (!openIndex())
        return;
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex())
        + QStringLiteral(".img");
    QSaveFile file(directory() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO images (url, file, stored_at) VALUES (?, ?, ?)"));
    query.addBindValue(url);
    query.addBindValue(name);
    query.addBindValue(QDateTime::currentSecsSinceEpoch());
    query.exec();
}

bool NetImageCache::isUnderBaseAddress(const QString &url)
{
    const QUrl base(buildConfig().baseUrl());
    const QUrl target(url);
    if (target.scheme() != base.scheme() || target.host() != base.host()
        || target.port(target.scheme() == QLatin1String("https") ? 443 : 80)
            != base.port(base.scheme() == QLatin1String("https") ? 443 : 80))
        return false;
    QString basePath = base.path();
    if (!basePath.endsWith(QLatin1Char('/')))
        basePath += QLatin1Char('/');
    return target.path().startsWith(basePath) || target.path() == base.path();
}

QString NetImageCache::addressOf(const QString &image)
{
    if (image.trimmed().isEmpty())
        return QString();
    if (image.startsWith(QLatin1String("http")))
        return image;
    return fileLoader().previewUrl(image);
}

QCoro::Task<QImage> NetImageCache::load(QString url, QSize box)
{
    if (url.isEmpty())
        throw std::runtime_error("no picture");
    const QString cached = cachedFile(url);
    if (!cached.isEmpty()) {
        QImageReader reader(cached);
        const QImage image = net_image_cache::decodeCovering(reader, box);
        if (!image.isNull())
            co_return image;
    }
    // Nothing of the cache after this: it may be gone by the answer.
    std::optional<QByteArray> bytes = co_await fetch(url);
    if (!bytes)
        throw std::runtime_error("image not loaded");
    QBuffer buffer(&*bytes);
    QImageReader reader(&buffer);
    const QImage image = net_image_cache::decodeCovering(reader, box);
    if (image.isNull())
        throw std::runtime_error("not a picture");
    co_return image;
}

QFuture<std::optional<QByteArray>> NetImageCache::fetch(const QString &url)
{
    // Two views showing one picture ask for it at once (a list's rows, a
    // detail beside them): they share the one request.
    if (const auto underWay = m_fetches.constFind(url); underWay != m_fetches.cend())
        return *underWay;
    QNetworkRequest request { QUrl(url) };
    if (isUnderBaseAddress(url)) {
        const auto headers = m_headers ? m_headers() : QMap<QString, QString>();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
        // A redirect could carry the token elsewhere: not followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    } else {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    auto answer = std::make_shared<QPromise<std::optional<QByteArray>>>();
    answer->start();
    QNetworkReply *reply = m_network->get(request);
    // Answered also when the cache goes: its destructor aborts the reply.
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, answer] {
        reply->deleteLater();
        m_fetches.remove(url);
        std::optional<QByteArray> bytes;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            bytes = reply->readAll();
            QBuffer buffer(&*bytes);
            // Kept once, for every asker; what reads as no picture is not.
            if (QImageReader(&buffer).canRead())
                remember(url, *bytes);
        }
        answer->addResult(std::move(bytes));
        answer->finish();
    });
    const QFuture<std::optional<QByteArray>> fetched = answer->future();
    m_fetches.insert(url, fetched);
    return fetched;
}

#include "moc_net_image_cache.cpp"
