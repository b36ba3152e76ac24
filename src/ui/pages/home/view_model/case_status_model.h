#pragma once

#include "model/entity/page_case_status.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

// The case status page's counts of the selected organisation. Idle unless a
// load fails; a failure keeps the counts shown. The newest load's answer
// wins. It is the item model of the three groups ("待处置", "处置中",
// "已完成"): a row reads as its label, its stages and counts as its
// description; new counts are told as the groups' dataChanged.
class CaseStatusModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseStatusModel)
public:
    explicit CaseStatusModel(QObject *parent = nullptr);
    ~CaseStatusModel() override;

    static constexpr int kGroupCount = 3;

    const PageCaseStatusInfo &caseStatusInfo() const { return m_caseStatusInfo; }
    // A group of the tree by its row.
    const PageCaseStatus &group(int row) const;
    // The group of a row of this model, for a delegate painting it.
    static const PageCaseStatus &groupAt(const QModelIndex &index);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Starts loadCaseStatus without waiting and ends at once.
    [[nodiscard]] QCoro::Task<void> initData();
    // Nothing without a selected organisation.
    [[nodiscard]] QCoro::Task<void> loadCaseStatus();

private:
    PageCaseStatusInfo m_caseStatusInfo;
    LoadSlot m_countsSlot;
};
