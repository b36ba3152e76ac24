/*
 * Loads the case counts of the selected organisation and turns them into the groups the page
 * lists. The groups stand from construction and are replaced when an answer comes; a newer load
 * makes the answers and failures of older ones void.
 */
#include "ui/pages/home/case_status_model.h"

#include "net/service/case_service.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QPointer>

CaseStatusModel::CaseStatusModel(QObject *parent)
    : BaseModel(parent)
    , m_caseStatusInfo(convertPageCaseStatus())
{
}

CaseStatusModel::~CaseStatusModel() = default;

QCoro::Task<void> CaseStatusModel::initData()
{
    startDetached(loadCaseStatus());
    co_return;
}

QCoro::Task<void> CaseStatusModel::loadCaseStatus()
{
    QPointer<CaseStatusModel> self(this);
    // Counted before the organisation is looked up, so a load that stops there still voids one
    // under way.
    const quint64 load = ++m_loads;
    const std::optional<Company> company = CompanySelectModel::sCompany();
    if (!company)
        co_return;
    std::exception_ptr failure;
    try {
        const CaseStatusInfo counts = co_await caseStatusService().getCaseInfoByEmployee(company->id);
        if (!self || load != m_loads)
            co_return;
        m_caseStatusInfo = convertPageCaseStatus(counts);
        notifyListeners();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && load == m_loads)
        setError(failure);
}
