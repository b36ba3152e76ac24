/*
 * Fetches the bills awaiting review for one bill type and marks the first group open before
 * handing them over; an empty answer is returned as it is.
 */
#include "ui/pages/mine/view_model/cash_pending_model.h"

#include "net/service/expenditure_service.h"

CashPendingModel::CashPendingModel(BillType billType, QObject *parent)
    : BaseRefreshListModel<WithdrawalBillInfo>(parent)
    , m_billType(billType)
{
}

// The page number is ignored: any page gets the same full list.
QCoro::Task<QList<WithdrawalBillInfo>> CashPendingModel::loadData(int)
{
    QList<WithdrawalBillInfo> groups
        = co_await expenditureService().getPendingReviewCashBills(billTypeCode(m_billType));
    if (!groups.isEmpty())
        groups.first().isExpanded = true;
    co_return groups;
}

#include "moc_cash_pending_model.cpp"
