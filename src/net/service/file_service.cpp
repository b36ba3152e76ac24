/*
 * Moves files to and from the file service through fileClient(): form uploads, previews held in
 * memory, and downloads written to disk. The three preview calls ask for raw bytes and pass the
 * reply to one shared check, which tells an empty body, an error envelope and a document apart.
 * The last two methods send nothing; they hand out the address and header for a caller that loads
 * a preview itself.
 */
#include "net/service/file_service.h"

#include "config/build_config.h"
#include "net/api/file_client.h"
#include "net/api/header_interceptor.h"
#include "net/api/http_error.h"
#include "net/api/response_data.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

namespace {

// Error envelopes are small; a larger body is a document whatever it holds.
constexpr qsizetype envelopeSizeLimit = 64 * 1024;

// The bytes of a preview, or a failure when they are an error envelope.
std::optional<QByteArray> previewBytes(const HttpReply &reply)
{
    const QByteArray &body = reply.body();
    if (body.isEmpty())
        return std::nullopt;
    // Two cheap tests keep ordinary documents away from the JSON parser: a PDF opens with "%PDF"
    // and skips the block, and so does a body of 65537 bytes, one over the limit, even if it
    // starts with a brace.
    if (body.size() <= envelopeSizeLimit && body.trimmed().startsWith('{')) {
        std::optional<ResponseData> envelope;
        try {
            envelope = ResponseData::fromJson(Json::parse(body.constBegin(), body.constEnd()));
        } catch (const std::exception &) {
            // Not an envelope: a document that happens to start with a brace.
        }
        // The throw stays outside the try block, because the catch above would swallow it and the
        // envelope would be returned as a document. A body that reads as an envelope with code 200
        // is still returned whole.
        if (envelope && envelope->code != 200)
            throw HttpError::other(std::make_exception_ptr(NotSuccessException(envelope->message)));
    }
    return body;
}

RequestOptions bytesOptions()
{
    RequestOptions options;
    options.responseBytes = true;
    return options;
}

} // namespace

// Path and callback are taken by value so that they live in the coroutine frame while the upload
// is suspended; references to a caller's temporaries could dangle.
QCoro::Task<FileUploadInfo> FileService::upload(QString path, ProgressCallback onSendProgress)
{
    QList<FormFile> files;
    files.append(FormFile { QStringLiteral("file"), path });
    RequestOptions options;
    options.onSendProgress = std::move(onSendProgress);
    const auto reply = co_await fileClient().postForm(QStringLiteral("/file-service/file/upload"), files, options);
    co_return object<FileUploadInfo>(reply.data());
}

QCoro::Task<QList<FileUploadInfo>> FileService::multiUpload(QStringList paths)
{
    QList<FormFile> files;
    // as_const keeps the loop from detaching the shared list. An empty list is not stopped here:
    // the request is still made, with no parts.
    for (const QString &path : std::as_const(paths))
        files.append(FormFile { QStringLiteral("files"), path });
    const auto reply = co_await fileClient().postForm(QStringLiteral("/file-service/file/multiUpload"), files);
    co_return list<FileUploadInfo>(reply.data());
}

QCoro::Task<std::optional<QByteArray>> FileService::previewFile(QString fileId)
{
    HttpQuery query;
    const auto reply = co_await fileClient().get(
        QStringLiteral("/file-service/file/preview/") + pathSegment(fileId), std::move(query), bytesOptions());
    co_return previewBytes(reply);
}

QCoro::Task<std::optional<QByteArray>> FileService::word2PdfPreview(QString fileId)
{
    const QString path = QStringLiteral("/file-service/fileConverter/word2PdfPreview/") + pathSegment(fileId);
    HttpQuery query;
    const auto reply = co_await fileClient().get(path, std::move(query), bytesOptions());
    co_return previewBytes(reply);
}

QCoro::Task<std::optional<QByteArray>> FileService::previewCaseDoc(QString caseId, QString fileId)
{
    Json body = Json::object();
    body["fileId"] = toJson(fileId);
    body["caseId"] = toJson(caseId);
    HttpQuery query;
    const auto reply = co_await fileClient().postJson(
        QStringLiteral("/file-service/word/preview"), std::move(body), std::move(query), bytesOptions());
    co_return previewBytes(reply);
}

QCoro::Task<HttpReply> FileService::downloadFile(QString fileId, QString savePath)
{
    // The download gets a full address with the base in front, where the other requests pass only
    // a path.
    const QString url = buildConfig().baseUrl() + QStringLiteral("/file-service/file/downLoad/") + pathSegment(fileId);
    co_return co_await fileClient().download(url, savePath);
}

QString FileService::previewFileUrl(const QString &fileId) const
{
    return buildConfig().baseUrl() + QStringLiteral("/file-service/file/preview/") + pathSegment(fileId);
}

QMap<QString, QString> FileService::previewFileHeader() const
{
    QMap<QString, QString> headers;
    // The token is copied at this moment, so a map kept across a new sign-in still carries the
    // earlier one.
    headers.insert(QStringLiteral("Authorization"), HeaderInterceptor::token());
    return headers;
}

FileService &fileService()
{
    static FileService instance;
    return instance;
}
