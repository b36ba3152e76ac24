#pragma once

#include "model/entity/case_repayment_info_detail.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// The repayment bill of one case.
class RepaymentNoteModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RepaymentNoteModel)
public:
    explicit RepaymentNoteModel(QObject *parent = nullptr);

    const std::optional<CaseRepaymentInfoDetail> &repaymentBill() const { return m_repaymentBill; }
    // Busy, then the bill; a failure sets the error state. Never fails.
    [[nodiscard]] QCoro::Task<void> getRepaymentBill(QString caseId);

private:
    std::optional<CaseRepaymentInfoDetail> m_repaymentBill;
    LoadSlot m_billSlot;
};
