#include "ui/pages/case/view_model/mediate_info_model.h"

#include "net/api/http_error.h"
#include "net/service/case_service.h"
#include "net/service/mediate_service.h"

#include <QDebug>
#include <QPointer>

namespace mediate_info_model {

// The history never fails the load: a failure reads as no entries.
QCoro::Task<QList<CaseMediateDealTimeLine>> timeLineOrEmpty(QString caseId)
{
    try {
        co_return co_await mediateService().getTimeLine(caseId);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("timeline--->") << failureText(std::current_exception());
        co_return {};
    }
}

} // namespace mediate_info_model

MediateInfoModel::MediateInfoModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MediateInfoModel::load(QString caseId, QString mediateId)
{
    QPointer<MediateInfoModel> self(this);
    // Both requests start before either is awaited.
    QCoro::Task<QList<CaseMediateDealTimeLine>> history = mediate_info_model::timeLineOrEmpty(caseId);
    QCoro::Task<MediateInfoDetail> detail = mediateService().getMediateDetail(mediateId);
    std::exception_ptr failure;
    MediateInfoDetail record;
    try {
        record = co_await std::move(detail);
    } catch (...) {
        failure = std::current_exception();
    }
    QList<CaseMediateDealTimeLine> entries = co_await std::move(history);
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    m_detail = std::move(record);
    m_timeLines.clear();
    m_timeLines.append(entries);
    // The first step opens unfolded; the others start folded.
    if (!m_timeLines.isEmpty())
        m_timeLines.first().isExpanded = true;
}

QCoro::Task<void> MediateInfoModel::initData(QString caseId, QString mediateId, bool isFirst)
{
    QPointer<MediateInfoModel> self(this);
    if (!isFirst) {
        co_await load(caseId, mediateId);
        if (self)
            setIdle();
        co_return;
    }
    setBusy();
    try {
        co_await load(caseId, mediateId);
        if (self)
            setIdle();
    } catch (...) {
        if (!self)
            co_return;
        showErrorToast(std::current_exception());
        setError(std::current_exception());
    }
}

QCoro::Task<bool> MediateInfoModel::startLitigationProcess(QString caseId)
{
    QPointer<MediateInfoModel> self(this);
    try {
        static_cast<void>(co_await mediateService().startLitigationProcess(caseId));
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

MediateCaseStatusModel::MediateCaseStatusModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MediateCaseStatusModel::initData(QString caseId)
{
    const auto apply = [this](QList<CaseLitigationDealTimeLine> &&steps) { m_timeLines = std::move(steps); };
    static_cast<void>(co_await load(m_timeLinesSlot, Reload::first, caseService().getTimelinePass(caseId), apply));
}
