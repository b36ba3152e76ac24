/*
 * Builds one page of withdrawals from three requests that run side by side: the rows, the settled
 * total and the summary of other fees. Each helper writes its result or its exception through
 * pointers to loadData's local variables. loadData waits for all three, stores the total and the
 * summary in the model, and only then throws a failure or returns the rows.
 */
#include "ui/pages/mine/view_model/cash_out_log_model.h"

#include "net/service/case_service.h"
#include "net/service/withdrawal_apply_service.h"

#include <QPointer>

namespace cash_out_log_model {

// Each request runs to its end; its failure is handed back, not thrown.
QCoro::Task<void> loadRows(int pageNum, QList<WithdrawalBillInfo> *rows, std::exception_ptr *failure)
{
    // Catching here matters for lifetime as well: if a failure escaped at the first await,
    // loadData would end and its locals would vanish while the other helpers still held pointers
    // to them.
    try {
        *rows = co_await withdrawalApplyService().getCashLog(pageNum);
    } catch (...) {
        *failure = std::current_exception();
    }
}

QCoro::Task<void> loadCashAmount(std::optional<double> *total, std::exception_ptr *failure)
{
    try {
        const IncomeExpensesStatistics statistics = co_await caseService().getSumByApplierId();
        *total = statistics.settle;
    } catch (...) {
        *failure = std::current_exception();
    }
}

QCoro::Task<void> loadOtherCashLog(
    bool firstPage, std::optional<WithdrawBillOtherInfo> *other, std::exception_ptr *failure)
{
    // On later pages this finishes without a request and leaves the result unset, so the summary
    // from page 1 stays in the model.
    if (!firstPage)
        co_return;
    // Asks for page 1 with a page size of 1 and keeps the whole answer, not just its bill list.
    try {
        *other = co_await withdrawalApplyService().getOtherCashLog(1, 1);
    } catch (...) {
        *failure = std::current_exception();
    }
}

} // namespace cash_out_log_model

CashOutLogModel::CashOutLogModel(QObject *parent)
    : BaseRefreshListModel<WithdrawalBillInfo>(parent)
{
}

QCoro::Task<QList<WithdrawalBillInfo>> CashOutLogModel::loadData(int pageNum)
{
    using namespace cash_out_log_model;
    QPointer<CashOutLogModel> self(this);
    QList<WithdrawalBillInfo> rows;
    std::optional<double> total;
    std::optional<WithdrawBillOtherInfo> other;
    std::exception_ptr rowsFailure;
    std::exception_ptr totalFailure;
    std::exception_ptr otherFailure;
    // Started together (tasks run at once), then each awaited.
    QCoro::Task<void> rowsTask = loadRows(pageNum, &rows, &rowsFailure);
    QCoro::Task<void> totalTask = loadCashAmount(&total, &totalFailure);
    QCoro::Task<void> otherTask = loadOtherCashLog(pageNum == 1, &other, &otherFailure);
    co_await rowsTask;
    co_await totalTask;
    co_await otherTask;
    // Storing comes before the rethrow below, so a total that arrived is kept even when the rows
    // failed. The check covers a model destroyed during the waits.
    if (self) {
        if (total)
            m_totalAmount = *total;
        if (other)
            m_otherInfo = std::move(other);
    }
    // One exception can leave, and the order decides which: if the total and the summary both
    // fail, the caller sees the total's.
    for (const std::exception_ptr &failure : { rowsFailure, totalFailure, otherFailure }) {
        if (failure)
            std::rethrow_exception(failure);
    }
    co_return rows;
}

#include "moc_cash_out_log_model.cpp"
