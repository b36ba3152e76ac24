/*
 * Lists the bills that can be cashed out and tracks which of them are ticked. The ticks live in
 * the bills, while the count, ids, sum and all-selected flag are running totals beside them, so
 * each change must update both. Opening a group clears the selection and sets the bill count that
 * "all selected" is measured against. Selection changes end in selectionChanged.
 */
#include "ui/pages/mine/view_model/cash_out_model.h"

#include "net/service/expenditure_service.h"

#include <cmath>

CashOutModel::CashOutModel(BillType billType, QObject *parent)
    : BaseRefreshListModel<WithdrawalBillInfo>(parent)
    , m_billType(billType)
{
}

qint64 CashOutModel::toCents(double yuan)
{
    // Rounding is needed because 0.29 * 100.0 comes out just below 29 in a double; cutting it off
    // would give 28 cents.
    return std::llround(yuan * 100.0);
}

QCoro::Task<QList<WithdrawalBillInfo>> CashOutModel::loadData(int pageNum)
{
    QPointer<CashOutModel> self(this);
    QList<WithdrawalBillInfo> groups = co_await expenditureService().getCanCashBills(billTypeCode(m_billType));
    // Only page 1 restarts the selection. The bill count is read from groups, since the new rows
    // have not been returned yet.
    if (self && pageNum == 1 && !groups.isEmpty()) {
        resetData();
        m_groupBillCount = int(groups.first().billList.size());
        groups.first().isExpanded = true;
        emit selectionChanged();
    }
    co_return groups;
}

void CashOutModel::resetData()
{
    // Clears the running totals only. The ticks in the bills and m_groupBillCount are left to the
    // caller.
    m_allSelected = false;
    m_selectedCount = 0;
    m_selectedBillIds.clear();
    m_selectedCents = 0;
}

int CashOutModel::expandedGroup() const
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).isExpanded)
            return int(i);
    }
    return -1;
}

void CashOutModel::expandGroup(bool expanded, int group)
{
    if (group < 0 || group >= m_list.size())
        return;
    resetData();
    // Every group is closed and unticked before one is opened, so at most one is open afterwards
    // and no tick outlives the cleared totals.
    for (WithdrawalBillInfo &one : m_list) {
        one.isExpanded = false;
        for (ExpenditureBill &bill : one.billList)
            bill.isChecked = false;
    }
    if (expanded) {
        m_groupBillCount = int(m_list.at(group).billList.size());
        m_list[group].isExpanded = true;
    }
    notifyListeners();
    emit selectionChanged();
}

void CashOutModel::billCheckedChanged(bool selected, int group, int bill)
{
    if (group < 0 || group >= m_list.size() || bill < 0 || bill >= m_list.at(group).billList.size())
        return;
    ExpenditureBill &line = m_list[group].billList[bill];
    // A repeated tick must stop here, or the bill would be counted and summed twice.
    if (line.isChecked == selected)
        return;
    line.isChecked = selected;
    if (selected) {
        ++m_selectedCount;
        // Each bill is rounded before it is added: 10.10 and 0.29 give 1010 + 29 = 1039. Unticking
        // the second takes off the same 29, so no remainder builds up.
        m_selectedCents += toCents(line.payableAmount);
        m_selectedBillIds.append(line.id);
    } else {
        --m_selectedCount;
        m_selectedCents -= toCents(line.payableAmount);
        m_selectedBillIds.removeOne(line.id);
    }
    // The count is that of the open group, so ticks are expected there. With three bills the third
    // tick makes 3 == 3 and sets the flag; unticking one clears it.
    m_allSelected = m_groupBillCount == m_selectedCount;
    emit selectionChanged();
}

void CashOutModel::changedBillAllCheck(bool all)
{
    const int group = expandedGroup();
    if (group < 0)
        return;
    // The totals must start from zero, because the loop below adds every bill again, including
    // those already ticked. For "none" this reset is all the totals need.
    resetData();
    QList<ExpenditureBill> &bills = m_list[group].billList;
    if (all) {
        m_selectedCount = m_groupBillCount;
        m_selectedBillIds.reserve(bills.size());
        for (ExpenditureBill &bill : bills) {
            bill.isChecked = true;
            m_selectedCents += toCents(bill.payableAmount);
            m_selectedBillIds.append(bill.id);
        }
    } else {
        for (ExpenditureBill &bill : bills)
            bill.isChecked = false;
    }
    m_allSelected = all;
    notifyListeners();
    emit selectionChanged();
}

#include "moc_cash_out_model.cpp"
