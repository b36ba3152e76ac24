/*
 * Loads payable bills page by page and keeps the ticks on them as three members that must agree:
 * the ids, their count and the all-ticked flag. A load of page 1 clears the ticks, the two check
 * methods change them, and payment() sends the ids collected so far.
 */
#include "ui/pages/mine/company/view_model/payable_model.h"

#include "net/api/http_error.h"
#include "net/service/withdrawal_apply_service.h"
#include "view_model/base/toast_sink.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPayable, "chengxi.payable")

PayableModel::PayableModel(BillType billType, QObject *parent)
    : BaseRefreshListModel<WithdrawalBillInfo>(parent)
    , m_billType(billType)
{
}

QCoro::Task<QList<WithdrawalBillInfo>> PayableModel::loadData(int pageNum)
{
    QPointer<PayableModel> self(this);
    QList<WithdrawalBillInfo> rows = co_await withdrawalApplyService().allFindPage(billTypeCode(m_billType), pageNum);
    // The model can be destroyed while the request runs, so members are touched only if self still
    // points to it.
    if (self) {
        // Page 1 starts the total again; a later page adds to the held rows, so 20 held and 5 new
        // give 25.
        m_totalCount = int(pageNum == 1 ? rows.size() : m_list.size() + rows.size());
        if (pageNum == 1) {
            resetData();
            emit allCheckedChanged();
        }
    }
    co_return rows;
}

void PayableModel::resetData()
{
    m_allChecked = false;
    m_checkCount = 0;
    m_checkIds.clear();
}

QCoro::Task<bool> PayableModel::payment()
{
    try {
        co_await withdrawalApplyService().payment(m_checkIds);
        co_return true;
    } catch (...) {
        qCWarning(lcPayable).noquote() << QStringLiteral("确认失败：") + failureKind(std::current_exception());
    }
    showToast(QStringLiteral("确认失败"));
    co_return false;
}

void PayableModel::changedBillAllCheck(bool all)
{
    m_checkIds.clear();
    m_checkCount = all ? m_totalCount : 0;
    m_allChecked = all;
    for (WithdrawalBillInfo &bill : m_list) {
        bill.isChecked = all;
        if (all)
            m_checkIds.append(bill.id);
    }
    allItemsChanged();
    notifyListeners();
    emit allCheckedChanged();
}

void PayableModel::billCheckedChanged(bool checked, int row)
{
    // A tick that is already in the wanted state stops here, otherwise its id would be added and
    // counted twice.
    if (row < 0 || row >= m_list.size() || m_list.at(row).isChecked == checked)
        return;
    WithdrawalBillInfo &bill = m_list[row];
    bill.isChecked = checked;
    itemChanged(row);
    if (checked) {
        ++m_checkCount;
        m_checkIds.append(bill.id);
    } else {
        --m_checkCount;
        m_checkIds.removeOne(bill.id);
    }
    m_allChecked = m_checkCount == m_totalCount;
    emit allCheckedChanged();
}

#include "moc_payable_model.cpp"
