#pragma once

#include "model/entity/case_doc_template_detail.h"
#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// One litigation case for its detail page: the case, its timeline and its
// case-file materials. The timeline and the materials are the same list
// objects for the model's whole life (the pages that show them hold on to
// them); each load clears and refills them in one step.
class LitigationInfoModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LitigationInfoModel)
public:
    explicit LitigationInfoModel(QObject *parent = nullptr);

    const std::optional<CaseInfoDetail> &caseInfo() const { return m_caseInfo; }
    // The id of the last initData; absent before the first.
    const std::optional<QString> &caseId() const { return m_caseId; }
    const QList<CaseLitigationDealTimeLine> &timeline() const { return m_timeline; }
    // Entries keep their unfolded flag in place.
    QList<CaseLitigationDealTimeLine> &timeline() { return m_timeline; }
    // The material page reorders this list and sets `need` in place.
    QList<CaseDocTemplateDetail> &materials() { return m_materials; }

    // The case and its timeline together (a failed timeline reads as empty),
    // then the materials without waiting. First load: busy, then idle; a
    // silent reload (isFirst false) stays in its state meanwhile. Either way
    // a failure is toasted and becomes the error state; this never fails.
    // Only the newest of overlapping loads applies its answer.
    [[nodiscard]] QCoro::Task<void> initData(QString caseId, bool isFirst = true);
    // Reloads the materials of the loaded case; nothing without one.
    void getCaseTemplateInfo();
    // True when the service accepted the start of enforcement; a failure is
    // toasted. Nothing is sent before a case id is known.
    [[nodiscard]] QCoro::Task<bool> startExecution();

private:
    [[nodiscard]] QCoro::Task<void> loadMaterials(
        QString assetPkgId, QString caseId, std::optional<QString> projectEvidenceId);

    std::optional<CaseInfoDetail> m_caseInfo;
    std::optional<QString> m_caseId;
    QList<CaseLitigationDealTimeLine> m_timeline;
    QList<CaseDocTemplateDetail> m_materials;
    LoadSlot m_detailSlot;
    LoadSlot m_materialsSlot;
};
