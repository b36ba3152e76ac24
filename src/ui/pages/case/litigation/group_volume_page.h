#pragma once

#include "model/entity/case_asset_package_info.h"
#include "ui/util/page_life.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class GroupVolumeModel;
class NoStateRoundCheckBox;
struct CaseDocTemplateDetail;

// The case-file assembly ("组卷") of one asset package: the sample case file,
// then one card per catalogue node with a marked row per entry. "重置" clears
// every mark, "确认" saves them all and closes the panel. Templates among the
// entries open their template page at the package level.
class GroupVolumePage final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupVolumePage(const CaseAssetPackageInfo &package, QWidget *parent = nullptr);

    GroupVolumeModel *model() const { return m_model; }

private:
    void loadData();
    QWidget *buildBody();
    // Shows the model's marks in the body built for its entries; false for
    // any other body.
    bool showMarks(QWidget *body);
    QWidget *buildSampleCard();
    QWidget *buildTitleCardItem(qsizetype node);
    QWidget *buildSelectItem(qsizetype node, qsizetype index);
    void flip(qsizetype node, qsizetype index, NoStateRoundCheckBox *box);
    void openTemplate(qsizetype node, qsizetype index);
    [[nodiscard]] static QCoro::Task<void> confirm(LivePage<GroupVolumePage> page);

    CaseAssetPackageInfo m_assetPackage;
    GroupVolumeModel *m_model;
    QPointer<QWidget> m_entries;
    QList<QPointer<NoStateRoundCheckBox>> m_boxes;
};
