/*
 * Loads a sample document and a catalogue in parallel, lets the held catalogue be marked in place,
 * and sends the marks back. The free coroutines gather both answers into one Volume, which
 * initData applies in a single step. saveSelectedDoc and reset then work on the catalogue left by
 * the last applied load.
 */
#include "ui/pages/case/view_model/group_volume_model.h"

#include "net/service/case_service.h"
#include "view_model/base/request_or_toast.h"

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

struct Volume
{
    std::optional<CaseDocSample> sample;
    QList<CaseDocTemplateInfo> catalogue;
};

// Both requests start here and run side by side; the catalogue's failure is
// the load's.
QCoro::Task<Volume> fetchVolume(QString assetPkgId, QString projectEvidenceId)
{
    QCoro::Task<std::optional<CaseDocSample>> sampleTask = fetchSample(assetPkgId, projectEvidenceId);
    QCoro::Task<QList<CaseDocTemplateInfo>> catalogueTask
        = caseService().getAssetPackageDocTemplateList(assetPkgId, projectEvidenceId);
    Volume volume;
    // A failed sample request arrives here as nullopt, not as an exception, so it cannot keep the
    // catalogue from being awaited.
    volume.sample = co_await std::move(sampleTask);
    volume.catalogue = co_await std::move(catalogueTask);
    co_return volume;
}

} // namespace group_volume_model

GroupVolumeModel::GroupVolumeModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> GroupVolumeModel::initData(
    std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId)
{
    using group_volume_model::Volume;
    const auto apply = [this](Volume &&volume) {
        // An absent sample must not wipe the one held, whereas the catalogue is replaced even by
        // an empty list.
        if (volume.sample)
            m_sample = std::move(volume.sample);
        m_catalogue = std::move(volume.catalogue);
        return m_catalogue.isEmpty() ? ViewState::empty : ViewState::idle;
    };
    QCoro::Task<Volume> fetch
        = group_volume_model::fetchVolume(assetPkgId.value_or(QString()), projectEvidenceId.value_or(QString()));
    static_cast<void>(co_await load(m_volumeSlot, Reload::first, std::move(fetch), apply));
}

QCoro::Task<bool> GroupVolumeModel::saveSelectedDoc(
    std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId)
{
    if (!assetPkgId || !projectEvidenceId || m_catalogue.isEmpty())
        co_return false;
    QList<CaseDocTemplateDetail> entries;
    // Flattens the nodes: two nodes with 2 and 3 entries become one list of 5. The entries are
    // copies, so marks flipped while the request runs do not alter what is sent.
    for (const CaseDocTemplateInfo &node : std::as_const(m_catalogue))
        entries.append(node.evidenceDetails);
    QCoro::Task<void> request = caseService().saveSelectedDoc(*assetPkgId, std::move(entries), *projectEvidenceId);
    co_return co_await requestOrToast(this, std::move(request));
}

void GroupVolumeModel::reset()
{
    // Both loops take references because the marks live in the held list; copies would leave it
    // unchanged.
    for (CaseDocTemplateInfo &node : m_catalogue) {
        for (CaseDocTemplateDetail &detail : node.evidenceDetails)
            detail.need = false;
    }
    notifyListeners();
}

#include "moc_group_volume_model.cpp"
