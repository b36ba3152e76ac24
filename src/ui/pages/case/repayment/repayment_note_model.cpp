/*
 * Loads one case's repayment bill, moving the view state from busy to idle, or to an error that
 * carries the exception.
 */
#include "ui/pages/case/repayment/repayment_note_model.h"

#include "net/service/case_service.h"

#include <QPointer>

RepaymentNoteModel::RepaymentNoteModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> RepaymentNoteModel::getRepaymentBill(QString caseId)
{
    // The model can be deleted while the request is awaited, so this pointer is checked before a
    // member is touched again.
    QPointer<RepaymentNoteModel> self(this);
    setBusy();
    try {
        CaseRepaymentInfoDetail bill = co_await caseService().getRepaymentBill(caseId);
        if (!self)
            co_return;
        m_repaymentBill = std::move(bill);
        setIdle();
    } catch (...) {
        if (self)
            setError(std::current_exception());
    }
}
