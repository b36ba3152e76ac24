#pragma once

#include "model/entity/case_doc_template_detail.h"
#include "ui/util/page_life.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class FilePreviewWidget;
class GroupVolumeReplaceModel;
class QVBoxLayout;
template<typename M> class ProviderWidget;

// One document template of an evidence catalogue: its preview, "替换模板"
// (a Word file of the user's own becomes the template of the package, at the
// asset level, or of the entry's case) and "下载模板" (saves the file).
// The entry belongs to the opener: the page keeps a copy and only reads it.
class DocumentTemplatePage final : public QWidget
{
    Q_OBJECT
public:
    DocumentTemplatePage(const CaseDocTemplateDetail &entry, bool isAssetLevel, QWidget *parent = nullptr);

    GroupVolumeReplaceModel *model() const { return m_model; }
    bool isAssetLevel() const { return m_isAssetLevel; }
    const CaseDocTemplateDetail &docTemplateDetail() const { return m_docTemplateDetail; }

private:
    QWidget *buildBody();
    QWidget *buildPreview();
    // Shows the model's template in the body built for it; false for any
    // other body.
    bool showTemplate(QWidget *body);
    void load();
    [[nodiscard]] static QCoro::Task<void> replaceDoc(LivePage<DocumentTemplatePage> page);
    [[nodiscard]] static QCoro::Task<void> download(LivePage<DocumentTemplatePage> page);

    CaseDocTemplateDetail m_docTemplateDetail;
    bool m_isAssetLevel;
    GroupVolumeReplaceModel *m_model;
    QPointer<QWidget> m_body;
    QPointer<FilePreviewWidget> m_preview;
    QVBoxLayout *m_framed = nullptr;
};
