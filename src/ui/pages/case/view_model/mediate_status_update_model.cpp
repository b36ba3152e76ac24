/*
 * Loads one mediation case and reports how its mediation ended, both under the id given at
 * construction. The two reports share one service call and differ in the status code and in what
 * accompanies it: repayment terms for a success, a result text otherwise. Neither touches the
 * loaded detail, which stays as it was until initData runs again.
 */
#include "ui/pages/case/view_model/mediate_status_update_model.h"

#include "net/service/mediate_service.h"
#include "view_model/base/request_or_toast.h"

MediateStatusUpdateModel::MediateStatusUpdateModel(QString mediateId, QObject *parent)
    : BaseModel(parent)
    , m_mediateId(std::move(mediateId))
{
}

QCoro::Task<void> MediateStatusUpdateModel::initData()
{
    const auto apply = [this](MediateInfoDetail &&detail) { m_detail = std::move(detail); };
    // Receives the exception of a failed load, so that the toast can be shown once the load step
    // has ended.
    std::exception_ptr failure;
    const quint64 ticket = m_detailSlot.begin();
    QCoro::Task<MediateInfoDetail> fetch = mediateService().getMediateDetail(m_mediateId);
    const KeepShown keep;
    const LoadEnd end = co_await loadStep<MediateInfoDetail>(
        m_detailSlot, ticket, Reload::first, std::move(fetch), apply, keep, true, &failure);
    if (end == LoadEnd::failed)
        showErrorToast(failure);
}

QCoro::Task<bool> MediateStatusUpdateModel::mediateSuccess(
    QList<CaseAnnex> annexes, QString mediationDate, RepaymentInfo repaymentInfo)
{
    QCoro::Task<void> request = mediateService().mediateRegister(
        annexes, mediationDate, m_mediateId, getMediateStatusCode(MediateStatus::mediated), repaymentInfo);
    co_return co_await requestOrToast(this, std::move(request));
}

QCoro::Task<bool> MediateStatusUpdateModel::mediateNoResult(
    QList<CaseAnnex> annexes, QString mediationDate, QString result)
{
    // The nullopt fills the repayment position, so that the result text lands in the argument
    // after it.
    QCoro::Task<void> request = mediateService().mediateRegister(
        annexes, mediationDate, m_mediateId, getMediateStatusCode(MediateStatus::noResult), std::nullopt, result);
    co_return co_await requestOrToast(this, std::move(request));
}

#include "moc_mediate_status_update_model.cpp"
