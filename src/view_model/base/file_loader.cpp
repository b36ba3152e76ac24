#include "view_model/base/file_loader.h"

#include "net/service/file_service.h"

namespace file_loader {

class ServiceFileLoader final : public FileLoader
{
public:
    QCoro::Task<QByteArray> preview(QString fileId, std::optional<QString> caseId, bool isWord) override
    {
        std::optional<QByteArray> bytes;
        if (!isWord)
            bytes = co_await fileService().previewFile(fileId);
        else if (!caseId)
            bytes = co_await fileService().word2PdfPreview(fileId);
        else
            bytes = co_await fileService().previewCaseDoc(*caseId, fileId);
        co_return bytes.value_or(QByteArray());
    }

    QCoro::Task<FileUploadInfo> upload(QString path, Progress onProgress) override
    {
        co_return co_await fileService().upload(path, onProgress);
    }

    QString previewUrl(const QString &fileId) const override { return fileService().previewFileUrl(fileId); }

    QMap<QString, QString> previewHeaders() const override { return fileService().previewFileHeader(); }
};

FileLoader *installed = nullptr;

} // namespace file_loader

FileLoader &fileLoader()
{
    static file_loader::ServiceFileLoader service;
    return file_loader::installed ? *file_loader::installed : service;
}

void setFileLoader(FileLoader *loader)
{
    file_loader::installed = loader;
}
