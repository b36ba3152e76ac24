#pragma once

#include "model/entity/case_doc_sample.h"
#include "model/entity/case_doc_template_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The case-file assembly of one asset package: the evidence project's sample
// case file and its catalogue, whose entries carry the marks (`need`) that
// the page flips and "确认" saves.
class GroupVolumeModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GroupVolumeModel)
public:
    explicit GroupVolumeModel(QObject *parent = nullptr);

    const std::optional<CaseDocSample> &sample() const { return m_sample; }
    const QList<CaseDocTemplateInfo> &catalogue() const { return m_catalogue; }
    // One entry of the catalogue, changed in place by the page.
    CaseDocTemplateDetail &entry(qsizetype node, qsizetype index) { return m_catalogue[node].evidenceDetails[index]; }

    // Loads the sample and the catalogue together: busy, then idle, empty
    // (no nodes) or the error state of a failed catalogue. A failed sample
    // keeps the one held.
    [[nodiscard]] QCoro::Task<void> initData(
        std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId);
    // Sends every entry's mark in catalogue order; false without ids, without
    // entries, or after a toasted failure.
    [[nodiscard]] QCoro::Task<bool> saveSelectedDoc(
        std::optional<QString> assetPkgId, std::optional<QString> projectEvidenceId);
    // Unmarks every entry and notifies; nothing is sent.
    void reset();

private:
    std::optional<CaseDocSample> m_sample;
    QList<CaseDocTemplateInfo> m_catalogue;
    LoadSlot m_volumeSlot;
};
