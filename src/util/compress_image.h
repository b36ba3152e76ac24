#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Shrinks a photo before upload so that its decoded pixels fit a budget, and
// writes it anew into the cache directory under a name of its own.
class CompressImage
{
public:
    // The budget the photo pages pass.
    static constexpr qint64 kMaxMemorySize = 400LL * 1024 * 1024;

    // The path of the new copy; the file's own path when its name does not end
    // in "jpg", "jpeg" or "png" (as typed) or it does not decode. Throws
    // std::runtime_error when the file cannot be read or the copy written.
    static QString compress(const QString &path, qint64 maxMemorySize);
    // The same on a worker thread, so that decoding a large photo never
    // holds up the window; the failure is raised on the caller's thread.
    [[nodiscard]] static QCoro::Task<QString> compressOnWorker(QString path, qint64 maxMemorySize);
};
