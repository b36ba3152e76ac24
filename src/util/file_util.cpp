/*
 * Picks a folder for temporary files, measures it, deletes it and reduces names to plain file
 * names. Measuring and deleting both start from cacheDirectory() and walk down by recursion.
 * Neither follows a link or junction: a link counts as 0 bytes, and deleting removes the link, not
 * its target.
 */
#include "util/file_util.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcFileUtil, "chengxi.util.files")

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString accountName()
{
    QString name;
#if defined(Q_OS_UNIX)
    // The effective user, the same one ownedDirectory() compares the folder's owner with.
    if (const passwd *entry = ::getpwuid(::geteuid()))
        name = QString::fromLocal8Bit(entry->pw_name);
#endif
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    // A plain file name whatever the account is called.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    // Different accounts can come out alike, "a b" and "a_b" for instance; on Unix
    // ownedDirectory() then turns the second one away.
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("user") : name;
}

bool isLink(const QFileInfo &info)
{
    return info.isSymLink() || info.isJunction();
}

// The shared temporary directory lets anyone create our folder's name first;
// only a real directory of our own is used.
bool ownedDirectory(const QString &path)
{
    const QFileInfo info(path);
    // isDir() follows links, so a link is ruled out separately.
    if (isLink(info) || !info.isDir())
        return false;
#if defined(Q_OS_UNIX)
    return info.ownerId() == ::geteuid();
#else
    return true;
#endif
}

QString ensureDirectory(const QString &path)
{
    // exists() is false for a link whose target is missing, hence the second question. The rights
    // go into the mkdir itself, so the folder is not open to others even briefly.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        QDir().mkdir(path, kOwnerOnly);
    return path;
}

qint64 totalSize(const QFileInfo &info)
{
    if (isLink(info))
        return 0;
    if (info.isFile())
        return info.size();
    if (!info.isDir())
        return 0;
    const QDir dir(info.filePath());
    // The listing of an unreadable directory would look empty and the total too small, so the
    // whole measurement fails instead.
    if (!dir.isReadable())
        throw std::runtime_error("cannot read the directory " + info.fileName().toStdString());
    qint64 total = 0;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        total += totalSize(entry);
    return total;
}

} // namespace

QString FileUtil::cacheDirectory()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // There the temporary directory belongs to the application alone.
    return QDir::tempPath();
#else
    const QString path = ensureDirectory(QDir::tempPath() + QStringLiteral("/chengxi-cache-") + accountName());
    // Checked after the creation, because the mkdir may have failed or the name may have been
    // there before.
    if (ownedDirectory(path))
        return path;
    qCWarning(lcFileUtil) << "the cache folder in the temporary directory is not ours; using the user cache";
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(fallback);
    return ensureDirectory(fallback + QStringLiteral("/tmp"));
#endif
}

QString FileUtil::loadCacheFormatSize()
{
    return renderSize(double(totalSize(QFileInfo(cacheDirectory()))));
}

QString FileUtil::renderSize(double bytes)
{
    static const char units[] = { 'B', 'K', 'M', 'G' };
    int unit = 0;
    double value = bytes;
    // Exactly 1024 stays in the smaller unit: 1024 gives "1024.00B" and 1536 gives "1.50K". From G
    // on the number just grows.
    while (value > 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(units[unit]);
}

bool FileUtil::clearCache()
{
    return delDir(cacheDirectory());
}

bool FileUtil::delDir(const QString &path)
{
    const QFileInfo info(path);
    const bool link = isLink(info);
    bool all = true;
    if (!link && info.isDir()) {
        const QFileInfoList entries
            = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The call stands before the && so that it runs even after an earlier entry failed.
        for (const QFileInfo &entry : entries)
            all = delDir(entry.filePath()) && all;
    }
    // An entry whose parent path ends in "Library" is emptied but itself kept.
    if (info.absolutePath().endsWith(QStringLiteral("Library")))
        return all;
    // Failures leave the entry in place; the walk goes on.
    if (link) {
        // A link to a directory is a directory entry on Windows.
        if (!QFile::remove(path))
            all = QDir().rmdir(path) && all;
    } else if (info.isDir()) {
        all = QDir().rmdir(path) && all;
    } else if (info.exists()) {
        all = QFile::remove(path) && all;
    }
    return all;
}

QString FileUtil::plainFileName(const QString &name)
{
    // Both separators count on every platform. With neither present both searches give -1, and the
    // name is kept from position 0.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString plain;
    for (const QChar c : QStringView(name).mid(cut + 1)) {
        if (c.category() != QChar::Other_Control)
            plain.append(c);
    }
    plain = plain.trimmed();
    // Compared after the trimming, so dots with blanks around them are caught too; the caller must
    // expect an empty name.
    if (plain == u"." || plain == u"..")
        return QString();
    return plain;
}
