#pragma once

#include "model/entity/file_upload_info.h"
#include "net/api/http_reply.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The file area: uploads, byte previews, downloads, and the preview address
// and header for image loads outside the client. Everything goes through
// fileClient(). A byte preview whose body is an error envelope fails with the
// server's message instead of handing the envelope on as a document.
class FileService
{
public:
    // One file under the field "file", sent under its base name.
    [[nodiscard]] QCoro::Task<FileUploadInfo> upload(QString path, ProgressCallback onSendProgress = {});
    // One "files" part per path, in order.
    [[nodiscard]] QCoro::Task<QList<FileUploadInfo>> multiUpload(QStringList paths);
    // The body's bytes; none when the reply has no body.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> previewFile(QString fileId);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> word2PdfPreview(QString fileId);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> previewCaseDoc(QString caseId, QString fileId);
    // Writes the stored file to `savePath`; a failure leaves no file there.
    [[nodiscard]] QCoro::Task<HttpReply> downloadFile(QString fileId, QString savePath);

    // The preview address of a stored file, from the flavour set now.
    QString previewFileUrl(const QString &fileId) const;
    // {"Authorization": the stored token}, empty before sign-in.
    QMap<QString, QString> previewFileHeader() const;
};

FileService &fileService();
