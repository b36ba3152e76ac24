#include "ui/pages/home/view_model/case_status_model.h"

#include "net/service/case_service.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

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
    const std::optional<Company> company = CompanySelectModel::sCompany();
    if (!company)
        co_return;
    const auto apply = [this](CaseStatusInfo &&counts) { m_caseStatusInfo = convertPageCaseStatus(counts); };
    static_cast<void>(
        co_await load(m_countsSlot, Reload::pull, caseStatusService().getCaseInfoByEmployee(company->id), apply));
}

#include "moc_case_status_model.cpp"
