#include "ui/pages/addressList/view_model/application_review_models.h"

#include "net/service/address_service.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

#include <nlohmann/json.hpp> // the replies the requests answer

namespace application_review {

// Busy, then the loaded application (idle) or the error state.
template<typename Detail>
QCoro::Task<void> loadInto(BaseModel *model, std::optional<Detail> *slot, QCoro::Task<Detail> request)
{
    QPointer<BaseModel> self(model);
    model->setBusy();
    try {
        Detail detail = co_await std::move(request);
        if (!self)
            co_return;
        *slot = std::move(detail);
        self->setIdle();
    } catch (...) {
        if (self)
            self->setError(std::current_exception());
    }
}

} // namespace application_review

ApplyJoinCompanyReviewModel::ApplyJoinCompanyReviewModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> ApplyJoinCompanyReviewModel::getReviewInfo(QString id)
{
    return application_review::loadInto(this, &m_detail, addressService().getCompanyJoinReviewDetail(id));
}

QCoro::Task<bool> ApplyJoinCompanyReviewModel::cancelApplication(QString id)
{
    return requestOrToast(this, addressService().cancelApplyJoinCompany(id));
}

QCoro::Task<bool> ApplyJoinCompanyReviewModel::joinCompany()
{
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
    return application_review::loadInto(this, &m_detail, addressService().getCompanyReviewDetail(id));
}

QCoro::Task<bool> CompanyReviewDetailModel::cancelCreateCompany(QString id)
{
    return requestOrToast(this, addressService().cancelCreateCompany(id));
}
