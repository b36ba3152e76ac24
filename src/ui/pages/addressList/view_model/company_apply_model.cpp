/*
 * Merges the creation records and the join records into one list, creations first, and marks a
 * withdrawn record in place. A row with a createId counts as a creation, any other as a join.
 */
#include "ui/pages/addressList/view_model/company_apply_model.h"

#include "net/service/address_service.h"

CompanyApplyModel::CompanyApplyModel(QObject *parent)
    : BaseListModel<CompanyReviewInfo>(parent)
{
}

QCoro::Task<QList<CompanyReviewInfo>> CompanyApplyModel::loadData()
{
    // Both requests are on their way before either answer is awaited.
    auto created = addressService().getCreateRecord();
    auto joined = addressService().getApplyJoinRecord();
    QList<CompanyReviewInfo> rows;
    // Held back so that the second request is still awaited after the first fails; if both fail,
    // the first error is the one reported.
    std::exception_ptr failure;
    try {
        rows = co_await std::move(created);
    } catch (...) {
        failure = std::current_exception();
    }
    QList<CompanyReviewInfo> joins;
    try {
        joins = co_await std::move(joined);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // One failure fails the whole load, so a half list is never answered.
    if (failure)
        std::rethrow_exception(failure);
    rows.append(joins);
    co_return rows;
}

void CompanyApplyModel::setWithdrawn(const CompanyReviewInfo &record)
{
    for (int row = 0; row < m_list.size(); ++row) {
        CompanyReviewInfo &shown = m_list[row];
        // A creation matches by createId. A join matches by joinId, and only on rows without a
        // createId.
        if (record.createId ? shown.createId != record.createId : shown.joinId != record.joinId || shown.createId)
            continue;
        // The two kinds keep their state in different fields.
        if (record.createId)
            shown.status = companyReviewStatusCode(CompanyReviewStatus::cancelled);
        else
            shown.approveStatus = companyReviewStatusCode(CompanyReviewStatus::revoked);
        itemChanged(row);
        return;
    }
}

#include "moc_company_apply_model.cpp"
