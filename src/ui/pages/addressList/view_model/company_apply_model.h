#pragma once

#include "model/entity/company_review_info.h"
#include "view_model/base/base_list_model.h"

// The user's application history: every creation application, then every
// join application, each in the service's order. Both lists are asked for
// at once; either failing fails the load.
class CompanyApplyModel final : public BaseListModel<CompanyReviewInfo>
{
    Q_OBJECT
public:
    explicit CompanyApplyModel(QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<CompanyReviewInfo>> loadData() override;

    // The application was withdrawn: its row reads so at once, in place
    // (a creation's as cancelled, a join's as revoked), before a reload.
    void setWithdrawn(const CompanyReviewInfo &record);
};
