#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QStringList>

// The bills of one type that can be cashed out, in groups by payer. Bills of
// one open group at a time are selected; the total is kept in whole cents.
class CashOutModel final : public BaseRefreshListModel<WithdrawalBillInfo>
{
    Q_OBJECT
public:
    explicit CashOutModel(BillType billType, QObject *parent = nullptr);

    BillType billType() const { return m_billType; }
    qint64 selectedCents() const { return m_selectedCents; }
    bool allSelected() const { return m_allSelected; }
    int groupBillCount() const { return m_groupBillCount; }
    int selectedCount() const { return m_selectedCount; }
    const QStringList &selectedBillIds() const { return m_selectedBillIds; }

    // One request a tab: every group arrives at once. After a page-1 answer
    // with groups the first is open and nothing is selected.
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> loadData(int pageNum) override;

    // Opening or closing a group drops the whole selection; notifies.
    void expandGroup(bool expanded, int group);
    // A tick on one bill; only selectionChanged follows.
    void billCheckedChanged(bool selected, int group, int bill);
    // "全选": every bill of the open group, or none; nothing without an open group.
    void changedBillAllCheck(bool all);

    // An amount in yuan rounded to whole cents, once.
    static qint64 toCents(double yuan);

Q_SIGNALS:
    void selectionChanged();

private:
    void resetData();
    int expandedGroup() const;

    BillType m_billType;
    qint64 m_selectedCents = 0;
    bool m_allSelected = false;
    int m_groupBillCount = 0;
    int m_selectedCount = 0;
    QStringList m_selectedBillIds;
};
