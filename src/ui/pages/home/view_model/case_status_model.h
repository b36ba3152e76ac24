#pragma once

#include "model/entity/page_case_status.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

// The case status page's counts of the selected organisation. Idle unless a
// load fails; a failure keeps the counts shown. The newest load's answer
// wins.
class CaseStatusModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseStatusModel)
public:
    explicit CaseStatusModel(QObject *parent = nullptr);
    ~CaseStatusModel() override;

    const PageCaseStatusInfo &caseStatusInfo() const { return m_caseStatusInfo; }

    // Starts loadCaseStatus without waiting and ends at once.
    [[nodiscard]] QCoro::Task<void> initData();
    // Nothing without a selected organisation.
    [[nodiscard]] QCoro::Task<void> loadCaseStatus();

private:
    PageCaseStatusInfo m_caseStatusInfo;
    LoadSlot m_countsSlot;
};
