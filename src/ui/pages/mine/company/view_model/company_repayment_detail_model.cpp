/*
 * Fetches one page of repayment records for the debtor name held in the model, passing the
 * selected company's id as creditor, or no id when none is selected.
 */
#include "ui/pages/mine/company/view_model/company_repayment_detail_model.h"

#include "net/service/withdrawal_apply_service.h"
#include "view_model/company_select_model.h"

QCoro::Task<QList<RepaymentInfo>> CompanyRepaymentDetailModel::loadData(int pageNum)
{
    std::optional<QString> creditorId;
    if (const std::optional<Company> &company = CompanySelectModel::sCompany())
        creditorId = company->id;
    co_return co_await withdrawalApplyService().getByDebtorName(std::move(creditorId), m_debtorName, pageNum);
}

#include "moc_company_repayment_detail_model.cpp"
