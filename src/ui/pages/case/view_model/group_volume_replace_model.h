#pragma once

#include "model/entity/case_doc_template_detail.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// One document template of a package's or a case's evidence catalogue:
// loaded by its entry id, replaced by an uploaded Word file, saved to disk.
class GroupVolumeReplaceModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GroupVolumeReplaceModel)
public:
    GroupVolumeReplaceModel(
        std::optional<QString> assetPkgId, std::optional<QString> caseId, QObject *parent = nullptr);

    const std::optional<QString> &assetPkgId() const { return m_assetPkgId; }
    const std::optional<QString> &caseId() const { return m_caseId; }
    const std::optional<CaseDocTemplateDetail> &templateDetail() const { return m_templateDetail; }

    // Busy, then the template (idle) or the error state.
    [[nodiscard]] QCoro::Task<void> initData(std::optional<QString> id);
    // Uploads the file and makes it the template of the package (asset level)
    // or of the case; a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> replaceDocTemplate(bool isAssetLevel, QString path);
    // Asks where to save the template's file and downloads it there; false
    // without a file, without a chosen path, or after a toasted failure.
    [[nodiscard]] QCoro::Task<bool> downloadDocTemplate();

private:
    [[nodiscard]] QCoro::Task<bool> replaceAtLevel(bool isAssetLevel, CaseDocTemplateDetail loaded, QString path);
    void setTemplateDetail(CaseDocTemplateDetail detail);

    std::optional<QString> m_assetPkgId;
    std::optional<QString> m_caseId;
    std::optional<CaseDocTemplateDetail> m_templateDetail;
    LoadSlot m_detailSlot;
};
