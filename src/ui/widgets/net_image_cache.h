#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// Loaded pictures kept on disk in the cache directory, keyed by address, with
// the index in SQLite. The stored token goes only to addresses under the
// service's base address; other hosts are asked without it.
class NetImageCache final : public QObject
{
    Q_OBJECT
public:
    using HeaderSource = std::function<QMap<QString, QString>()>;

    static NetImageCache &instance();
    ~NetImageCache() override;

    // The installed file loader's preview headers (fileLoader()) unless a
    // test sets another source.
    void setHeaderSource(HeaderSource source);
    // The folder of the pictures and the index; by default a folder in the
    // app's cache directory (FileUtil::cacheDirectory()).
    void setDirectory(const QString &directory);
    QString directory() const;
    // Lets go of the index, so that its folder can be removed; the next
    // picture opens it again.
    void closeIndex();
    // Forgets every stored picture: at sign-out, so the next person is shown
    // none of the last one's (avatars above all).
    void clear();

    // The picture at the address; throws when it cannot be loaded (at once,
    // asking nothing, for no address). With a
    // box, a larger picture comes decoded down to the smallest size that
    // covers the box (its proportions kept). An address asked again while
    // its picture is on the way is not asked twice: every asker gets the
    // one answer, each decoded to its own box.
    [[nodiscard]] QCoro::Task<QImage> load(QString url, QSize box = {});

    // True for an address on the base address's origin whose path lies under its path.
    static bool isUnderBaseAddress(const QString &url);
    // An address: an http(s) address as given, anything else a stored file's
    // preview address from the installed file loader; none for no file id
    // (an empty or blank one), which would name no file.
    static QString addressOf(const QString &image);

private:
    NetImageCache();
    bool openIndex();
    QString cachedFile(const QString &url);
    void remember(const QString &url, const QByteArray &bytes);
    // The bytes at the address, none when they could not be fetched; one
    // request per address under way.
    QFuture<std::optional<QByteArray>> fetch(const QString &url);

    QNetworkAccessManager *m_network;
    QHash<QString, QFuture<std::optional<QByteArray>>> m_fetches;
    HeaderSource m_headers;
    QString m_directory;
    QString m_connection;
    bool m_indexOpen = false;
};
