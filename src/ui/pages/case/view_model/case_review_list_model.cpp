/*
 * Loads the review list of one case kind page by page, together with the counts shown on its
 * filter chips. A load of page 1 fixes the organisation and status that later pages reuse, and
 * starts the counts as a separate task beside the list. That task carries the refresh's epoch, so
 * a late answer cannot overwrite the counts of a newer refresh.
 */
#include "ui/pages/case/view_model/case_review_list_model.h"

#include "net/service/case_service.h"
#include "net/service/litigation_service.h"
#include "net/service/mediate_service.h"
#include "util/start_detached.h"

#include <QPointer>

CaseReviewListModel::CaseReviewListModel(CaseHandleType handleType, CompanyGetter companyGetter, QObject *parent)
    : BaseRefreshListModel<CaseReviewItemData>(parent)
    , m_handleType(handleType)
    , m_companyGetter(std::move(companyGetter))
{
}

QCoro::Task<void> CaseReviewListModel::filter(std::optional<CaseReviewStatus> status)
{
    // Stored before the refresh, because loading page 1 reads it into the page query.
    m_filterStatus = status;
    static_cast<void>(co_await refresh(Reload::pull));
}

QCoro::Task<QList<CaseReviewItemData>> CaseReviewListModel::loadData(int pageNum)
{
    // A further page is one of page 1's organisation and chip.
    if (pageNum == 1 || !m_pageQuery) {
        const std::optional<Company> company = m_companyGetter ? m_companyGetter() : std::nullopt;
        const std::optional<QString> status
            = m_filterStatus ? std::optional<QString>(getCaseReviewStatusCode(*m_filterStatus)) : std::nullopt;
        // If the organisation changes after page 1, page 2 still asks for the old one, so one list
        // never mixes two queries. No organisation gives an empty id, no chip an unset status.
        m_pageQuery = PageQuery { company ? company->id : QString(), status };
    }
    // Local copies, since a newer page 1 may replace m_pageQuery while this load is suspended.
    const QString lawyerCoId = m_pageQuery->lawyerCoId;
    const std::optional<QString> reviewStatus = m_pageQuery->reviewStatus;
    if (m_handleType == CaseHandleType::repayment)
        co_return {};
    // Not awaited, so slow or failing counts do not hold up the list. Repayment has returned above
    // and asks for no counts.
    if (pageNum == 1)
        startDetached(loadCounts(lawyerCoId, refreshEpoch()));
    QList<CaseReviewItemData> items;
    if (m_handleType == CaseHandleType::mediate) {
        const MediateInfoResponse page = co_await mediateService().getCaseReviewList(lawyerCoId, pageNum, reviewStatus);
        for (const MediateInfo &info : page.content)
            items.append({ info.mediateId, info.debtorName, getMediateStatusDescription(info.mediationStatus),
                info.reviewStatus });
        co_return items;
    }
    const bool isExecution = m_handleType == CaseHandleType::execution;
    const QList<CaseReviewInfo> page
        = co_await litigationService().getCaseReviewList(isExecution, lawyerCoId, pageNum, reviewStatus);
    for (const CaseReviewInfo &info : page)
        items.append({ info.id.value_or(QString()), info.debtorName, info.getStatusDesc(), info.reviewStatus });
    co_return items;
}

QCoro::Task<void> CaseReviewListModel::loadCounts(QString lawyerCoId, quint64 epoch)
{
    // The model may be destroyed during the request; the pointer is then null and is tested before
    // any member is touched again.
    QPointer<CaseReviewListModel> self(this);
    try {
        QList<CaseReviewCountInfo> counts;
        if (m_handleType == CaseHandleType::mediate)
            counts = co_await mediateService().getMediateReviewCondition(lawyerCoId);
        else
            counts = co_await caseService().findPageCount(m_handleType == CaseHandleType::execution, lawyerCoId);
        // A newer page-1 load (another organisation or filter) owns the counts now.
        if (!self || !isLatestRefresh(epoch))
            co_return;
        // The new counts are in place before the signals go out, so listeners reading them at once
        // see the new numbers.
        m_countList = std::move(counts);
        Q_EMIT countsChanged();
        notifyListeners();
    } catch (...) {
        // The chips keep their numbers.
    }
}

#include "moc_case_review_list_model.cpp"
