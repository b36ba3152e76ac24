#include "ui/pages/mine/view_model/organ_bill_model.h"

#include "net/service/withdrawal_apply_service.h"

QCoro::Task<QList<OrganBillRankInfo>> OrganBillModel::loadData(int)
{
    QList<OrganBillRankInfo> ranking = co_await withdrawalApplyService().getOrganBillRank();
    if (!ranking.isEmpty())
        ranking.first().isExpanded = true;
    co_return ranking;
}

#include "moc_organ_bill_model.cpp"
