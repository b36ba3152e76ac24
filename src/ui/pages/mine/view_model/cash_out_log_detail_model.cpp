/*
 * Fetches one page of the other cash log and returns only its bill list; a failure passes to the
 * caller as an exception.
 */
#include "ui/pages/mine/view_model/cash_out_log_detail_model.h"

#include "net/service/withdrawal_apply_service.h"

QCoro::Task<QList<ExpenditureBill>> CashOutLogDetailModel::loadData(int pageNum)
{
    const WithdrawBillOtherInfo other = co_await withdrawalApplyService().getOtherCashLog(pageNum, kPageSize);
    co_return other.billList;
}

#include "moc_cash_out_log_detail_model.cpp"
