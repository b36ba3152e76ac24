/*
 * Reads one review record and withdraws it, with the flag fixed at construction choosing between
 * the litigation and the mediation service. Both kinds end up as a CaseReviewInfo, so readers of
 * info() deal with one type.
 */
#include "ui/pages/case/view_model/case_review_model.h"

#include "net/service/litigation_service.h"
#include "net/service/mediate_service.h"
#include "view_model/base/request_or_toast.h"

#include <QPointer>

CaseReviewModel::CaseReviewModel(bool isLitigation, QObject *parent)
    : BaseModel(parent)
    , m_isLitigation(isLitigation)
{
}

QCoro::Task<CaseReviewInfo> CaseReviewModel::fetch(QString id)
{
    if (m_isLitigation)
        co_return co_await litigationService().getCaseReviewDetail(id);
    const MediateInfoDetail detail = co_await mediateService().getCaseReviewDetail(id);
    co_return CaseReviewInfo::fromMediateDetail(detail);
}

QCoro::Task<void> CaseReviewModel::loadReviewInfo(QString id, bool isFirst)
{
    // The model can be destroyed while the reload is suspended, so m_info is written only if self
    // still holds. fetch itself reads its one member before suspending.
    QPointer<CaseReviewModel> self(this);
    if (!isFirst) {
        CaseReviewInfo info = co_await fetch(id);
        if (!self)
            co_return;
        m_info = std::move(info);
        notifyListeners();
        co_return;
    }
    const auto apply = [this](CaseReviewInfo &&info) { m_info = std::move(info); };
    static_cast<void>(co_await load(m_infoSlot, Reload::first, fetch(id), apply));
}

QCoro::Task<bool> CaseReviewModel::cancelReview(
    std::optional<QString> caseId, std::optional<QString> mediateId, LitigationStatus caseStage)
{
    // Only the id of the chosen kind is read, and an absent one goes out as an empty string. The
    // stage matters for litigation alone.
    QCoro::Task<void> request = m_isLitigation
        ? litigationService().cancelReview(caseId.value_or(QString()), getLitigationStatusCode(caseStage))
        : mediateService().cancelReview(mediateId.value_or(QString()));
    co_return co_await requestOrToast(this, std::move(request));
}

#include "moc_case_review_model.cpp"
