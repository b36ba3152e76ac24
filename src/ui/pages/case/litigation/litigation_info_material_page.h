#pragma once

#include "model/entity/case_doc_template_detail.h"
#include "ui/util/page_life.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class LitigationInfoModel;
class NoStateRoundCheckBox;
class QLabel;
class QListView;

namespace litigation_info_material_page {
class Materials;
}

// "组卷列表" of a litigation case: the case-file materials, which are the
// detail model's own list, shown in that list's order. The user drags them
// into another order (a list view over an item model of that list, whose
// moveRows moves the entries; Ctrl+↑ and Ctrl+↓ move the current one),
// selects them (`need`) one by one or all at once, opens them one by one
// and prints the selected ones in one go. Order and selection live in the
// model's list, so they survive switching menu entries and are reset by its
// next load.
class LitigationInfoMaterialPage final : public QWidget
{
    Q_OBJECT
public:
    LitigationInfoMaterialPage(LitigationInfoModel *model, std::optional<QString> caseId, std::optional<QString> caseNo,
        QWidget *parent = nullptr);

    // The list is not empty and every entry is selected.
    bool isSelectedAll() const;
    // The row keys in list order (entry ids).
    const QStringList &keys() const { return m_keys; }
    QListView *list() const { return m_list; }

private:
    QWidget *buildHeaderItem();
    QWidget *buildMaterialItem(const QString &key);
    void rebuild();
    // The ticks and 全选 as the entries now stand; a reader is told of the
    // rows in `changed` (after a reload, none: the rows are new).
    void redraw(const QList<int> &changed = {});
    // The rows' widgets for the entries now in the list.
    void placeRows();
    CaseDocTemplateDetail *entry(const QString &key) const;
    void flip(const QString &key);
    void selectAll(bool value);
    void printDocument();
    void showDocTemplateDetail(const QString &key);
    [[nodiscard]] static QCoro::Task<void> openTemplate(LivePage<LitigationInfoMaterialPage> page, QString key);
    [[nodiscard]] static QCoro::Task<void> print(LivePage<LitigationInfoMaterialPage> page);

    QPointer<LitigationInfoModel> m_model;
    std::optional<QString> m_caseId;
    std::optional<QString> m_caseNo;
    QStringList m_keys; // one per entry of the model's list, in its order
    NoStateRoundCheckBox *m_selectAll = nullptr;
    QLabel *m_selectAllLabel = nullptr;
    litigation_info_material_page::Materials *m_materials = nullptr;
    QListView *m_list = nullptr;
};
