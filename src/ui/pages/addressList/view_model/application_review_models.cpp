/*
 * Two models each load one application into an optional detail and send requests about it. The
 * callback given to load stores the reply in m_detail, which is empty until a first load succeeds.
 * joinCompany reads its organisation from there, so it needs an earlier getReviewInfo.
 */
#include "ui/pages/addressList/view_model/application_review_models.h"

#include "net/service/address_service.h"
#include "view_model/base/request_or_toast.h"

#include <nlohmann/json.hpp> // the replies the requests answer

ApplyJoinCompanyReviewModel::ApplyJoinCompanyReviewModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> ApplyJoinCompanyReviewModel::getReviewInfo(QString id)
{
    const auto apply = [this](CompanyJoinReviewInfoDetail &&detail) { m_detail = std::move(detail); };
    // The bool from load is dropped because this task answers void; callers read detail() and the
    // model's state.
    static_cast<void>(
        co_await load(m_detailSlot, Reload::first, addressService().getCompanyJoinReviewDetail(id), apply));
}

QCoro::Task<bool> ApplyJoinCompanyReviewModel::cancelApplication(QString id)
{
    return requestOrToast(this, addressService().cancelApplyJoinCompany(id));
}

QCoro::Task<bool> ApplyJoinCompanyReviewModel::joinCompany()
{
    // Folds two cases into one empty value: nothing loaded, or a detail without a companyId. The
    // copy also keeps the id steady if m_detail is replaced while the request runs.
    const std::optional<QString> companyId = m_detail ? m_detail->companyId : std::nullopt;
    if (!companyId)
        co_return false;
    co_return co_await requestOrToast(this, addressService().applyJoinCompany(*companyId));
}

CompanyReviewDetailModel::CompanyReviewDetailModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> CompanyReviewDetailModel::getReviewInfo(QString id)
{
    const auto apply = [this](CompanyReviewInfoDetail &&detail) { m_detail = std::move(detail); };
    static_cast<void>(co_await load(m_detailSlot, Reload::first, addressService().getCompanyReviewDetail(id), apply));
}

QCoro::Task<bool> CompanyReviewDetailModel::cancelCreateCompany(QString id)
{
    return requestOrToast(this, addressService().cancelCreateCompany(id));
}

#include "moc_application_review_models.cpp"
