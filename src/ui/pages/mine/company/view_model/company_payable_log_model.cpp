/*
 * Loads the past bills page by page and, ahead of page 1, the paid sum shown above them.
 */
#include "ui/pages/mine/company/view_model/company_payable_log_model.h"

#include "net/service/case_service.h"
#include "net/service/withdrawal_apply_service.h"

#include <QPointer>

QCoro::Task<QList<WithdrawalBillInfo>> CompanyPayableLogModel::loadData(int pageNum)
{
    // Awaited before the bills, so payAmount() is already up to date when the page reacts to the
    // new list.
    if (pageNum == 1)
        co_await loadPayAmountAmount();
    co_return co_await withdrawalApplyService().getByStatusAndPayerCoId(pageNum);
}

QCoro::Task<void> CompanyPayableLogModel::loadPayAmountAmount()
{
    // Taken before the wait, after which the model may be gone.
    QPointer<CompanyPayableLogModel> self(this);
    try {
        const IncomeExpensesStatistics statistics = co_await caseService().getIncomeExpensesStatistics();
        if (self)
            m_payAmount = statistics.settle;
    } catch (...) {
        // The last sum stays; nothing is shown.
    }
}

#include "moc_company_payable_log_model.cpp"
