#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "view_model/base/base_refresh_list_model.h"

// Bills of one type put forward for cash-out and waiting for review, in
// groups; the whole list arrives at once, the first group open.
class CashPendingModel final : public BaseRefreshListModel<WithdrawalBillInfo>
{
    Q_OBJECT
public:
    explicit CashPendingModel(BillType billType, QObject *parent = nullptr);

    BillType billType() const { return m_billType; }
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> loadData(int pageNum) override;

private:
    BillType m_billType;
};
