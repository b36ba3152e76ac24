/*
 * Fetches one case's repayment bill through the base model's load slot and moves the answer into
 * the member that the header's getter exposes.
 */
#include "ui/pages/case/view_model/repayment_note_model.h"

#include "net/service/case_service.h"

RepaymentNoteModel::RepaymentNoteModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> RepaymentNoteModel::getRepaymentBill(QString caseId)
{
    const auto apply = [this](CaseRepaymentInfoDetail &&bill) { m_repaymentBill = std::move(bill); };
    static_cast<void>(co_await load(m_billSlot, Reload::first, caseService().getRepaymentBill(caseId), apply));
}

#include "moc_repayment_note_model.cpp"
