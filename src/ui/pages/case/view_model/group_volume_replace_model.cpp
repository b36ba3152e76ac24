/*
 * Keeps one template record and swaps its file or saves it to disk. initData fills the record, and
 * both the replacement and the download return false without it. A replacement takes two requests,
 * the upload and then the swap at package or case level, and the record the service answers with
 * becomes the held one.
 */
#include "ui/pages/case/view_model/group_volume_replace_model.h"

#include "net/service/case_service.h"
#include "net/service/file_service.h"
#include "ui/util/k_file_saver.h"

#include <QPointer>

GroupVolumeReplaceModel::GroupVolumeReplaceModel(
    std::optional<QString> assetPkgId, std::optional<QString> caseId, QObject *parent)
    : BaseModel(parent)
    , m_assetPkgId(std::move(assetPkgId))
    , m_caseId(std::move(caseId))
{
}

QCoro::Task<void> GroupVolumeReplaceModel::initData(std::optional<QString> id)
{
    const auto apply = [this](CaseDocTemplateDetail &&detail) { m_templateDetail = std::move(detail); };
    static_cast<void>(co_await load(
        m_detailSlot, Reload::first, caseService().getTemplateDetail(id.value_or(QString())), apply));
}

QCoro::Task<bool> GroupVolumeReplaceModel::replaceDocTemplate(bool isAssetLevel, QString path)
{
    if (!m_templateDetail) {
        showErrorToast(nullptr, QStringLiteral("文件路径错误"));
        co_return false;
    }
    // The record is passed by value, so a reload during the upload cannot change the ids the
    // replacement is built from.
    co_return co_await replaceAtLevel(isAssetLevel, *m_templateDetail, path);
}

QCoro::Task<bool> GroupVolumeReplaceModel::replaceAtLevel(
    bool isAssetLevel, CaseDocTemplateDetail loaded, QString path)
{
    QPointer<GroupVolumeReplaceModel> self(this);
    try {
        const FileUploadInfo upload = co_await fileService().upload(path);
        // m_assetPkgId and m_caseId are read further down, so the model must still exist after the
        // upload. The upload's id is what links the two requests; without it the second is not
        // sent.
        if (!self || !upload.id)
            co_return false;
        DocTemplateReplacement replacement;
        // The entry's identity comes from the loaded record, while name, suffix, url and size
        // describe the newly uploaded file.
        replacement.id = loaded.id;
        replacement.assetPkgId = m_assetPkgId;
        replacement.projectEvidenceId = loaded.projectEvidenceId;
        replacement.fileId = upload.id;
        replacement.catalogId = loaded.catalogId;
        replacement.projectId = loaded.projectId;
        replacement.name = upload.fileName;
        replacement.fileSuffix = upload.fileSuffix;
        replacement.fileUrl = upload.fileUrl;
        replacement.fileSize = upload.fileSize;
        // Only the case level names the case.
        CaseDocTemplateDetail replaced;
        if (isAssetLevel)
            replaced = co_await caseService().replaceAssetDocTemplate(std::move(replacement));
        else
            replaced = co_await caseService().replaceCaseDocTemplate(std::move(replacement), m_caseId);
        if (!self)
            co_return false;
        setTemplateDetail(std::move(replaced));
        co_return true;
    } catch (...) {
        // A failure that arrives after the model is gone is dropped without a toast.
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

void GroupVolumeReplaceModel::setTemplateDetail(CaseDocTemplateDetail detail)
{
    m_templateDetail = std::move(detail);
    notifyListeners();
}

QCoro::Task<bool> GroupVolumeReplaceModel::downloadDocTemplate()
{
    if (!m_templateDetail || !m_templateDetail->fileId)
        co_return false;
    // Copied before the user is asked for a path: the record can be replaced during that wait, and
    // the download then still fetches the file that was current at the start.
    const QString fileId = *m_templateDetail->fileId;
    QPointer<GroupVolumeReplaceModel> self(this);
    try {
        const QString path = co_await KFileSaver::saveFile(m_templateDetail->fileName());
        // An empty path means that none was chosen, which ends the call without a toast.
        if (!self || path.isEmpty())
            co_return false;
        co_await fileService().downloadFile(fileId, path);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

#include "moc_group_volume_replace_model.cpp"
