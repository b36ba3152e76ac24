/*
 * Supplies the litigation and execution side of a receiving list: which organisations it serves,
 * how a page and its filter options are fetched, and what is cleared or signalled for them.
 * m_isExecution is fixed at construction and goes with both the page and the filter request.
 * Marking a case under review edits only the rows held.
 */
#include "ui/pages/case/view_model/litigation_list_model.h"

#include "net/service/case_service.h"

#include <nlohmann/json.hpp>

LitigationListModel::LitigationListModel(
    CaseStatus caseStatus, bool isExecution, CompanyGetter getCompany, QObject *parent)
    : CaseReceivingListModel<CaseAssetPackageInfo>(caseStatus, std::move(getCompany), parent)
    , m_isExecution(isExecution)
{
}

QCoro::Task<std::optional<QString>> LitigationListModel::getContractId(
    std::optional<QString> packageId, std::optional<QString> fallbackFileId)
{
    if (!packageId)
        co_return fallbackFileId;
    try {
        const std::optional<QString> fileId = co_await caseService().getContractId(*packageId);
        // An empty file id counts as none and falls through to the fallback, just as nullopt or an
        // exception does. The fallback may itself be absent.
        if (fileId && !fileId->isEmpty())
            co_return fileId;
    } catch (...) {
        // The package's own agreement file stands in.
    }
    co_return fallbackFileId;
}

QCoro::Task<bool> LitigationListModel::litigationReceiving(CaseAssetPackageInfo package)
{
    // The id is dereferenced for the request below, so a package without one stops here.
    if (!package.id) {
        showErrorToast(nullptr, QStringLiteral("案件数据出错"));
        co_return false;
    }
    const std::optional<Company> company = selectedCompany();
    const QString coId = company ? company->id : QString();
    const std::optional<QString> coName = company ? company->companyName : std::nullopt;
    QCoro::Task<Json> request = caseService().litigationReceiving(*package.id, coId, coName);
    co_return co_await receive(std::move(request));
}

bool LitigationListModel::serves(const Company &company) const
{
    return !company.isMediationType();
}

QCoro::Task<QList<CaseAssetPackageInfo>> LitigationListModel::fetchPage(int pageNum, const CaseSearchCondition &query)
{
    // The query is read before the first suspension; the criteria live here.
    Json criteria = query.toLitigationJson();
    co_return co_await caseService().filterAssetPackages(m_isExecution, pageNum, criteria);
}

QCoro::Task<CaseSearchCondition> LitigationListModel::fetchFilterCondition(QString coId, QString statusCode)
{
    // Not a coroutine: the service's task is handed straight to the caller, who awaits it and
    // receives its failure.
    return caseService().getFilterCondition(m_isExecution, coId, statusCode);
}

void LitigationListModel::clearStatusNumbers(CaseSearchCondition &options) const
{
    options.litigationStatusNumbers.clear();
}

void LitigationListModel::filterOptionsChanged()
{
    Q_EMIT filterConditionChanged();
}

void LitigationListModel::markUnderReview(const QString &caseId)
{
    for (int row = 0; row < m_list.size(); ++row) {
        bool changed = false;
        for (CaseInfo &one : m_list[row].caseInfoList) {
            // A case whose reviewStatus already tests true is passed over, so a second call for
            // the same case announces no row.
            if (one.caseId == caseId && !one.reviewStatus) {
                one.reviewStatus = true;
                changed = true;
            }
        }
        // Announced once per row after its cases are done: a package with 2 newly marked entries
        // gives one itemChanged, an untouched row none.
        if (changed)
            itemChanged(row);
    }
}

#include "moc_litigation_list_model.cpp"
