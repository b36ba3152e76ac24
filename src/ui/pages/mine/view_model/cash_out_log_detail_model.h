/*
 * Declares a paged list that supplies its own page fetch and takes everything else, constructors
 * included, from the base class.
 */
#pragma once

#include "model/entity/expenditure_bill.h"
#include "view_model/base/base_refresh_list_model.h"

// The other settlement fees, 20 a page.
class CashOutLogDetailModel final : public BaseRefreshListModel<ExpenditureBill>
{
    Q_OBJECT
public:
    using BaseRefreshListModel<ExpenditureBill>::BaseRefreshListModel;

    // The page number goes to the service unchanged.
    [[nodiscard]] QCoro::Task<QList<ExpenditureBill>> loadData(int pageNum) override;
};
