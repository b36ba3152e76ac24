#include "ui/pages/case/view_model/group_volume_model.h"

#include "net/service/case_service.h"

#include <QPointer>

namespace group_volume_model {

// The sample, or none on any failure (not reported).
QCoro::Task<std::optional<CaseDocSample>> fetchSample(QString assetPkgId, QString projectEvidenceId)
{
    try {
        co_return co_await caseService().getGroupVolumeSample(assetPkgId, projectEvidenceId);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace group_volume_model

GroupVolumeModel::GroupVolumeModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> GroupVolumeModel::initData(
    std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId)
{
    QPointer<GroupVolumeModel> self(this);
    setBusy();
    const QString packageId = assetPkgId.value_or(QString());
    const QString evidenceId = projectEvidenceId.value_or(QString());
    // Both requests start here and run side by side.
    QCoro::Task<std::optional<CaseDocSample>> sampleTask = group_volume_model::fetchSample(packageId, evidenceId);
    QCoro::Task<QList<CaseDocTemplateInfo>> catalogueTask
        = caseService().getAssetPackageDocTemplateList(packageId, evidenceId);
    std::optional<CaseDocSample> sample = co_await std::move(sampleTask);
    std::optional<QList<CaseDocTemplateInfo>> nodes;
    std::exception_ptr failure;
    try {
        nodes = co_await std::move(catalogueTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (sample)
        m_sample = std::move(sample);
    if (failure) {
        setError(failure);
        co_return;
    }
    m_catalogue = std::move(*nodes);
    if (m_catalogue.isEmpty())
        setEmpty();
    else
        setIdle();
}

QCoro::Task<bool> GroupVolumeModel::saveSelectedDoc(
    std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId)
{
    if (!assetPkgId || !projectEvidenceId || m_catalogue.isEmpty())
        co_return false;
    QList<CaseDocTemplateDetail> entries;
    for (const CaseDocTemplateInfo &node : std::as_const(m_catalogue))
        entries.append(node.evidenceDetails);
    QPointer<GroupVolumeModel> self(this);
    try {
        co_await caseService().saveSelectedDoc(*assetPkgId, std::move(entries), *projectEvidenceId);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

void GroupVolumeModel::reset()
{
    for (CaseDocTemplateInfo &node : m_catalogue) {
        for (CaseDocTemplateDetail &detail : node.evidenceDetails)
            detail.need = false;
    }
    notifyListeners();
}
