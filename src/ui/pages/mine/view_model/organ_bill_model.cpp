/*
 * Supplies the ranking as one list, whatever page is asked for, and keeps each organisation's open
 * state inside its entry.
 */
#include "ui/pages/mine/view_model/organ_bill_model.h"

#include "net/service/withdrawal_apply_service.h"

QCoro::Task<QList<OrganBillRankInfo>> OrganBillModel::loadData(int)
{
    QList<OrganBillRankInfo> ranking = co_await withdrawalApplyService().getOrganBillRank();
    // An empty ranking has no first entry to open.
    if (!ranking.isEmpty())
        ranking.first().isExpanded = true;
    co_return ranking;
}

void OrganBillModel::setExpanded(int organisation, bool expanded)
{
    // Repeating the current state announces no change.
    if (organisation < 0 || organisation >= list().size() || list().at(organisation).isExpanded == expanded)
        return;
    list()[organisation].isExpanded = expanded;
    itemChanged(organisation);
}

#include "moc_organ_bill_model.cpp"
