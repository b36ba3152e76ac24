#pragma once

#include "model/entity/repayment_info.h"
#include "view_model/base/base_refresh_list_model.h"

// The selected organisation's repayment agreements as creditor (read at every
// page), filtered by the submitted debtor name, 20 a page.
class CompanyRepaymentDetailModel final : public BaseRefreshListModel<RepaymentInfo>
{
    Q_OBJECT
public:
    using BaseRefreshListModel<RepaymentInfo>::BaseRefreshListModel;

    const QString &debtorName() const { return m_debtorName; }
    void setDebtorName(const QString &name) { m_debtorName = name; }
    [[nodiscard]] QCoro::Task<QList<RepaymentInfo>> loadData(int pageNum) override;

private:
    QString m_debtorName;
};
