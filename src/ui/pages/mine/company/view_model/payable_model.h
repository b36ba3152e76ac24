#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QStringList>

// An organisation's payable applications of one type, 20 a page, with the
// ticks of the court tab (ids in tick order, the body of the payment).
class PayableModel final : public BaseRefreshListModel<WithdrawalBillInfo>
{
    Q_OBJECT
public:
    explicit PayableModel(BillType billType, QObject *parent = nullptr);

    BillType billType() const { return m_billType; }
    bool allChecked() const { return m_allChecked; }
    int totalCount() const { return m_totalCount; }
    int checkCount() const { return m_checkCount; }
    const QStringList &checkIds() const { return m_checkIds; }

    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> loadData(int pageNum) override;
    // "确认失败" as a toast on any failure.
    [[nodiscard]] QCoro::Task<bool> payment();
    // Every held row, or none; notifies.
    void changedBillAllCheck(bool all);
    // One card's tick; only allCheckedChanged follows.
    void billCheckedChanged(bool checked, int row);

Q_SIGNALS:
    void allCheckedChanged();

private:
    void resetData();

    BillType m_billType;
    bool m_allChecked = false;
    int m_totalCount = 0;
    int m_checkCount = 0;
    QStringList m_checkIds;
};
