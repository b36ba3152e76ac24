/*
 * Lists the repayment agreements of the selected organisation and keeps the counters for the
 * chips. Loading page 1 fixes organisation and state in m_pageQuery, and further pages reuse them,
 * so a selection changed while scrolling cannot mix two lists. The counters load on their own
 * beside page 1 and are matched to it by the refresh epoch.
 */
#include "ui/pages/case/view_model/repayment_list_model.h"

#include "net/service/case_service.h"
#include "util/start_detached.h"

#include <QPointer>

RepaymentListModel::RepaymentListModel(CompanyGetter companyGetter, QObject *parent)
    : BaseRefreshListSearchModel<CaseRepaymentInfo>(parent)
    , m_companyGetter(std::move(companyGetter))
{
}

void RepaymentListModel::filter(std::optional<CaseRepaymentStatus> status)
{
    // Must be set before the refresh, since loading page 1 copies it into the page query.
    m_filterStatus = status;
    // The pointer is a parameter, not a capture: parameters are kept in the coroutine's frame,
    // while captures would die with the temporary lambda.
    startDetached([](QPointer<RepaymentListModel> self) -> QCoro::Task<void> {
        if (self)
            static_cast<void>(co_await self->refresh(Reload::pull));
    }(QPointer<RepaymentListModel>(this)));
}

QCoro::Task<QList<CaseRepaymentInfo>> RepaymentListModel::loadData(int pageNum, QString keyword)
{
    // A further page is one of page 1's organisation and state.
    if (pageNum == 1 || !m_pageQuery) {
        const std::optional<Company> now = m_companyGetter ? m_companyGetter() : std::nullopt;
        m_pageQuery = PageQuery { now, m_filterStatus };
    }
    const std::optional<Company> company = m_pageQuery->company;
    // Without an organisation the list is empty, no request is made and the counters stay as they
    // were.
    if (!company)
        co_return {};
    if (pageNum == 1)
        startDetached(loadCounters(*company, refreshEpoch()));
    // Exact parameter types: no conversions into the coroutine's arguments.
    const std::optional<QString> process = getCaseRepaymentStatusCode(m_pageQuery->status);
    const std::optional<QString> businessType = company->businessType;
    const std::optional<QString> lawyerCoId = company->id;
    const std::optional<QString> likeStr = keyword;
    co_return co_await caseService().getRepaymentList(businessType, lawyerCoId, likeStr, pageNum, process);
}

// The company is taken by value because the task is detached and may outlive the caller's copy.
QCoro::Task<void> RepaymentListModel::loadCounters(Company company, quint64 epoch)
{
    QPointer<RepaymentListModel> self(this);
    // Nobody awaits this task, so a failure has to end here; the list itself loads regardless.
    try {
        const std::optional<QString> businessType = company.businessType;
        const std::optional<QString> lawyerCoId = company.id;
        CaseRepaymentSearchCondition counters
            = co_await caseService().getRepaymentSearchCondition(businessType, lawyerCoId);
        // A newer page-1 load owns the counters now.
        if (!self || !isLatestRefresh(epoch))
            co_return;
        m_searchCondition = std::move(counters);
        Q_EMIT countsChanged();
        notifyListeners();
    } catch (...) {
        // The chips keep their numbers.
    }
}

#include "moc_repayment_list_model.cpp"
