/*
 * Two page models: one loads a mediation case with its history, the other the litigation steps of
 * a case. The first joins two requests into a single answer, so detail and history are replaced
 * together. Each load goes through a LoadSlot, which ties an answer to the load that asked for it.
 */
#include "ui/pages/case/view_model/mediate_info_model.h"

#include "net/service/case_service.h"
#include "net/service/mediate_service.h"
#include "ui/pages/case/common/case_detail_load.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

MediateInfoModel::MediateInfoModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MediateInfoModel::initData(QString caseId, QString mediateId, bool isFirst)
{
    using Answer = CaseDetailAnswer<MediateInfoDetail, CaseMediateDealTimeLine>;
    QPointer<MediateInfoModel> self(this);
    const auto apply = [this](Answer &&answer) {
        m_detail = std::move(answer.detail);
        m_timeLines.clear();
        m_timeLines.append(answer.timeline);
        // The first step opens unfolded; the others start folded.
        if (!m_timeLines.isEmpty())
            m_timeLines.first().isExpanded = true;
    };
    // The ticket is taken before the requests go out, so that a later call to initData supersedes
    // this one whatever order the answers come in.
    const quint64 ticket = m_detailSlot.begin();
    // QCoro tasks start eagerly, so history and detail are requested side by side, not one after
    // the other.
    QCoro::Task<QList<CaseMediateDealTimeLine>> history = mediateService().getTimeLine(caseId);
    QCoro::Task<MediateInfoDetail> detail = mediateService().getMediateDetail(mediateId);
    QCoro::Task<Answer> fetch = detailWithTimeline(std::move(detail), std::move(history));
    const KeepShown keep;
    std::exception_ptr failure;
    // A reload keeps what is shown and its state when it fails.
    const LoadEnd end = co_await loadStep<Answer>(
        m_detailSlot, ticket, isFirst ? Reload::first : Reload::pull, std::move(fetch), apply, keep, isFirst, &failure);
    // Reads only locals, so it can stand before the check that the model still exists.
    if (end == LoadEnd::failed && !isFirst)
        std::rethrow_exception(failure);
    // The model may have been destroyed during the await; the toast and setIdle below both need
    // it.
    if (!self)
        co_return;
    if (end == LoadEnd::failed)
        showErrorToast(failure);
    else if (end == LoadEnd::applied && !isFirst)
        setIdle();
}

QCoro::Task<bool> MediateInfoModel::startLitigationProcess(QString caseId)
{
    QCoro::Task<QString> request = mediateService().startLitigationProcess(caseId);
    co_return co_await requestOrToast(this, std::move(request));
}

MediateCaseStatusModel::MediateCaseStatusModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MediateCaseStatusModel::initData(QString caseId)
{
    const auto apply = [this](QList<CaseLitigationDealTimeLine> &&steps) { m_timeLines = std::move(steps); };
    // The outcome of the load is dropped, so callers learn of a failure from the model's state,
    // not from this task.
    static_cast<void>(co_await load(m_timeLinesSlot, Reload::first, caseService().getTimelinePass(caseId), apply));
}

#include "moc_mediate_info_model.cpp"
