#pragma once

#include "model/entity/file_upload_info.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// What the file widgets (a preview, an upload tile, the picture cache) fetch
// through, so that they call no service themselves: the page or model that
// shows them hands one in, else they take the installed one (the file
// service's unless a test installs another). A loader outlives what it is
// handed to.
class FileLoader
{
public:
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    virtual ~FileLoader() = default;

    // A stored file's preview bytes: the file itself, its Word conversion,
    // or (with a case) the case's filled-in document. Empty for no body.
    [[nodiscard]] virtual QCoro::Task<QByteArray> preview(QString fileId, std::optional<QString> caseId, bool isWord)
        = 0;
    // Sends a local file; onProgress hears the bytes sent.
    [[nodiscard]] virtual QCoro::Task<FileUploadInfo> upload(QString path, Progress onProgress) = 0;
    // The address a stored file's picture loads from.
    virtual QString previewUrl(const QString &fileId) const = 0;
    // The headers such an address is asked with.
    virtual QMap<QString, QString> previewHeaders() const = 0;
};

// The installed loader, else the file service's.
FileLoader &fileLoader();
// nullptr puts the file service's back.
void setFileLoader(FileLoader *loader);
