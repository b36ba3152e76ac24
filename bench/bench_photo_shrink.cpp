// Shrinking a 12-megapixel photo before upload: how long the event loop is
// held while the worker decodes, scales and encodes it. A 1 ms timer ticks on
// the UI thread throughout; the longest gap between ticks is the longest
// stall a window would see. Reports the figures and the core count; asserts
// nothing.
#include "util/compress_image.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QString makePhoto(const QTemporaryDir &dir)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 50) {
        for (int x = 0; x < image.width(); x += 50)
            painter.fillRect(x, y, 50, 50, QColor::fromHsv((x / 50 * 7 + y / 50 * 13) % 360, 160, 220));
    }
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPG", 92);
    return path;
}

QCoro::Task<void> shrink(QString path, qint64 limit, bool *done, QString *result)
{
    *result = co_await CompressImage::compressOnWorker(path, limit);
    *done = true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString photo = makePhoto(dir);

    // The same work on the UI thread, for comparison.
    QElapsedTimer direct;
    direct.start();
    static_cast<void>(CompressImage::compress(photo, 10LL * 1024 * 1024));
    const qint64 directMs = direct.elapsed();

    for (const qint64 limit : { CompressImage::kMaxMemorySize, 10LL * 1024 * 1024 }) {
        bool done = false;
        QString result;
        qint64 longestGap = 0;
        int ticks = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
        });
        QElapsedTimer total;
        total.start();
        sinceTick.start();
        ticker.start();
        auto task = shrink(photo, limit, &done, &result);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticker.stop();
        std::printf("limit %lld bytes: %lld ms in all, longest UI stall %lld ms over %d ticks\n",
            static_cast<long long>(limit), static_cast<long long>(total.elapsed()),
            static_cast<long long>(longestGap), ticks);
    }
    std::printf("on the UI thread it would hold the window %lld ms; cores: %d\n", static_cast<long long>(directMs),
        QThread::idealThreadCount());
    return 0;
}
