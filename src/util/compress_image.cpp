/*
 * Decodes an image, halves both sides until the computed size fits the budget, encodes it in the
 * format the name's ending asks for and writes it to the cache directory; the source is only read.
 * compressOnWorker() runs the same work on a pool thread and carries a failure back as text, to be
 * thrown again where the caller awaits.
 */
#include "util/compress_image.h"

#include "util/file_util.h"
#include "util/random_util.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcCompress, "chengxi.util.images")

namespace {

[[noreturn]] void fail(const QString &what, const QFile &file)
{
    throw std::runtime_error((what + QStringLiteral(": ") + file.errorString()).toStdString());
}

// Two photos of one millisecond (the faces of an ID card) get different
// names: a random part follows the time, and an existing file is never
// replaced.
QString writeNew(const QString &directory, const QString &suffix, const QByteArray &bytes)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = QStringLiteral("img_%1_%2%3")
                                 .arg(QDateTime::currentMSecsSinceEpoch())
                                 .arg(RandomUtil::randomBit().left(8), suffix);
        QFile file(directory + QDir::separator() + name);
        // NewOnly makes the check and the creation one step, so nobody can take the name in
        // between. A name already in use leads to another try; other failures end the loop at
        // once.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            fail(QStringLiteral("cannot create the compressed image"), file);
        }
        // The flush brings out errors that buffering would otherwise hold back until the file
        // closes.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.remove();
            fail(QStringLiteral("cannot write the compressed image"), file);
        }
        return file.fileName();
    }
    throw std::runtime_error("cannot find a free name for the compressed image");
}

} // namespace

QString CompressImage::compress(const QString &path, qint64 maxMemorySize)
{
    const QString directory = FileUtil::cacheDirectory();
    const char *format = nullptr;
    QString suffix;
    if (path.endsWith(QStringLiteral("jpg")) || path.endsWith(QStringLiteral("jpeg"))) {
        format = "JPG";
        suffix = QStringLiteral(".jpg");
    } else if (path.endsWith(QStringLiteral("png"))) {
        format = "PNG";
        suffix = QStringLiteral(".png");
    } else {
        return path;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the image"), file);
    // The decoder goes by the content, not the name: a PNG named .jpg is read and then encoded as
    // JPEG.
    QImage image = QImage::fromData(file.readAll());
    if (image.isNull())
        return path;

    if (maxMemorySize > 0) {
        qint64 width = image.width();
        qint64 height = image.height();
        const qint64 channels = image.hasAlphaChannel() ? 4 : 3;
        // With kMaxMemorySize, 419430400, an opaque photo of 8000 by 6000 counts 1152000000 and is
        // halved once, to 4000 by 3000, which counts 288000000 and fits.
        qint64 length = width * height * channels * 8;
        bool halved = false;
        // Sides below 4 are not halved, so neither can reach 0; an image still over the budget is
        // written all the same.
        while (maxMemorySize < length && width >= 4 && height >= 4) {
            width /= 2;
            height /= 2;
            length = width * height * channels * 8;
            halved = true;
            qCDebug(lcCompress) << "maxMemorySize:" << maxMemorySize << "length:" << length << "width:" << width
                                << "height:" << height;
        }
        if (maxMemorySize < length)
            qCDebug(lcCompress) << "reducing width and height can not reach the memory demand";
        // The loop only calculates; the picture is resampled once, from its full size.
        if (halved)
            image = image.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // Encoding goes to memory first, so a failure there leaves no file behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, qstrcmp(format, "JPG") == 0 ? 100 : -1))
        throw std::runtime_error("cannot encode the compressed image");
    return writeNew(directory, suffix, bytes);
}

namespace compress_worker {

struct Outcome
{
    QString path;
    std::string failure;
};

// Puts an exception's text into the result, so the awaiting side can throw a plain
// std::runtime_error.
Outcome run(QString path, qint64 maxMemorySize)
{
    try {
        return Outcome { CompressImage::compress(path, maxMemorySize), {} };
    } catch (const std::exception &error) {
        return Outcome { {}, error.what() };
    }
}

} // namespace compress_worker

QCoro::Task<QString> CompressImage::compressOnWorker(QString path, qint64 maxMemorySize)
{
    QFuture<compress_worker::Outcome> working = QtConcurrent::run(compress_worker::run, std::move(path), maxMemorySize);
    const compress_worker::Outcome outcome = co_await working;
    if (!outcome.failure.empty())
        throw std::runtime_error(outcome.failure);
    co_return outcome.path;
}
