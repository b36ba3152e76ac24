#pragma once

#include "model/entity/company_join_review_info_detail.h"
#include "model/entity/company_review_info_detail.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// One application to join an organisation, with its withdrawal and a new
// application to the same organisation.
class ApplyJoinCompanyReviewModel final : public BaseModel
{
    Q_OBJECT
public:
    explicit ApplyJoinCompanyReviewModel(QObject *parent = nullptr);

    const std::optional<CompanyJoinReviewInfoDetail> &detail() const { return m_detail; }

    // Busy, then the application (idle) or the error state.
    [[nodiscard]] QCoro::Task<void> getReviewInfo(QString id);
    // Withdraws (status "8"); a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> cancelApplication(QString id);
    // Applies again to the loaded application's organisation; false without
    // a request when there is none; a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> joinCompany();

private:
    std::optional<CompanyJoinReviewInfoDetail> m_detail;
    LoadSlot m_detailSlot;
};

// One application to create an organisation and its withdrawal.
class CompanyReviewDetailModel final : public BaseModel
{
    Q_OBJECT
public:
    explicit CompanyReviewDetailModel(QObject *parent = nullptr);

    const std::optional<CompanyReviewInfoDetail> &detail() const { return m_detail; }

    [[nodiscard]] QCoro::Task<void> getReviewInfo(QString id);
    // Withdraws (status "3"); a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> cancelCreateCompany(QString id);

private:
    std::optional<CompanyReviewInfoDetail> m_detail;
    LoadSlot m_detailSlot;
};
