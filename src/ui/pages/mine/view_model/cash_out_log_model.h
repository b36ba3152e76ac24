#pragma once

#include "model/entity/withdraw_bill_other_info.h"
#include "model/entity/withdrawal_bill_info.h"
#include "view_model/base/base_refresh_list_model.h"

#include <optional>

// The user's withdrawals page by page, the total withdrawn (fetched with
// every page) and the summary of the other settlement fees (page 1 only).
class CashOutLogModel final : public BaseRefreshListModel<WithdrawalBillInfo>
{
    Q_OBJECT
public:
    explicit CashOutLogModel(QObject *parent = nullptr);

    double totalAmount() const { return m_totalAmount; }
    const std::optional<WithdrawBillOtherInfo> &otherInfo() const { return m_otherInfo; }

    // Three requests at once, all awaited; any failure fails the load, what
    // did arrive is kept.
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> loadData(int pageNum) override;

private:
    double m_totalAmount = 0;
    std::optional<WithdrawBillOtherInfo> m_otherInfo;
};
