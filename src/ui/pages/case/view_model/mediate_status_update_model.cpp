#include "ui/pages/case/view_model/mediate_status_update_model.h"

#include "net/service/mediate_service.h"

#include <QPointer>

MediateStatusUpdateModel::MediateStatusUpdateModel(QString mediateId, QObject *parent)
    : BaseModel(parent)
    , m_mediateId(std::move(mediateId))
{
}

QCoro::Task<void> MediateStatusUpdateModel::initData()
{
    QPointer<MediateStatusUpdateModel> self(this);
    setBusy();
    try {
        MediateInfoDetail detail = co_await mediateService().getMediateDetail(m_mediateId);
        if (!self)
            co_return;
        m_detail = std::move(detail);
        setIdle();
    } catch (...) {
        if (!self)
            co_return;
        showErrorToast(std::current_exception());
        setError(std::current_exception());
    }
}

QCoro::Task<bool> MediateStatusUpdateModel::mediateSuccess(
    QList<CaseAnnex> annexes, QString mediationDate, RepaymentInfo repaymentInfo)
{
    QPointer<MediateStatusUpdateModel> self(this);
    try {
        co_await mediateService().mediateRegister(
            annexes, mediationDate, m_mediateId, getMediateStatusCode(MediateStatus::mediated), repaymentInfo);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> MediateStatusUpdateModel::mediateNoResult(
    QList<CaseAnnex> annexes, QString mediationDate, QString result)
{
    QPointer<MediateStatusUpdateModel> self(this);
    try {
        co_await mediateService().mediateRegister(
            annexes, mediationDate, m_mediateId, getMediateStatusCode(MediateStatus::noResult), std::nullopt, result);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}
