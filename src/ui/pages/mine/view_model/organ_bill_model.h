#pragma once

#include "model/entity/organ_bill_rank_info.h"
#include "view_model/base/base_refresh_list_model.h"

// The members of each of the user's organisations ranked by their bills, in
// the service's order; the first organisation opens after every load.
class OrganBillModel final : public BaseRefreshListModel<OrganBillRankInfo>
{
    Q_OBJECT
public:
    using BaseRefreshListModel<OrganBillRankInfo>::BaseRefreshListModel;

    [[nodiscard]] QCoro::Task<QList<OrganBillRankInfo>> loadData(int pageNum) override;
    // Opens or closes an organisation's block (its row tells: dataChanged).
    void setExpanded(int organisation, bool expanded);
};
