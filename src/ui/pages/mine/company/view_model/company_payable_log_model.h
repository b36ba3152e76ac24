#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "view_model/base/base_refresh_list_model.h"

// The organisation's past payable applications, 20 a page; page 1 first
// refreshes the paid sum (a failed sum keeps the last one).
class CompanyPayableLogModel final : public BaseRefreshListModel<WithdrawalBillInfo>
{
    Q_OBJECT
public:
    using BaseRefreshListModel<WithdrawalBillInfo>::BaseRefreshListModel;

    double payAmount() const { return m_payAmount; }
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> loadData(int pageNum) override;
    [[nodiscard]] QCoro::Task<void> loadPayAmountAmount();

private:
    double m_payAmount = 0;
};
