#include "ui/pages/case/view_model/litigation_list_model.h"

#include "net/service/case_service.h"
#include "util/start_detached.h"

#include <QPointer>

#include <nlohmann/json.hpp>

LitigationListModel::LitigationListModel(
    CaseStatus caseStatus, bool isExecution, CompanyGetter getCompany, QObject *parent)
    : BaseRefreshListSearchModel<CaseAssetPackageInfo>(parent)
    , m_caseStatus(caseStatus)
    , m_isExecution(isExecution)
    , m_getCompany(std::move(getCompany))
{
}

QCoro::Task<std::optional<QString>> LitigationListModel::getContractId(
    std::optional<QString> packageId, std::optional<QString> fallbackFileId)
{
    if (!packageId)
        co_return fallbackFileId;
    try {
        const std::optional<QString> fileId = co_await caseService().getContractId(*packageId);
        if (fileId && !fileId->isEmpty())
            co_return fileId;
    } catch (...) {
        // The package's own agreement file stands in.
    }
    co_return fallbackFileId;
}

QCoro::Task<bool> LitigationListModel::litigationReceiving(CaseAssetPackageInfo package)
{
    if (!package.id) {
        showErrorToast(nullptr, QStringLiteral("案件数据出错"));
        co_return false;
    }
    const std::optional<Company> company = m_getCompany ? m_getCompany() : std::nullopt;
    const QString coId = company ? company->id : QString();
    const std::optional<QString> coName = company ? company->companyName : std::nullopt;
    QPointer<LitigationListModel> self(this);
    try {
        static_cast<void>(co_await caseService().litigationReceiving(*package.id, coId, coName));
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

QCoro::Task<QList<CaseAssetPackageInfo>> LitigationListModel::loadData(int pageNum, QString keyword)
{
    const std::optional<Company> company = m_getCompany ? m_getCompany() : std::nullopt;
    if (!company || company->isMediationType()) {
        if (clearFilterOptions())
            Q_EMIT filterConditionChanged();
        co_return {};
    }
    const QString lawyerCoId = company->id;
    if (pageNum == 1)
        startDetached(loadFilterCondition(lawyerCoId, refreshEpoch()));
    const CaseSearchCondition &query = searchQuery(m_caseStatus, lawyerCoId, keyword);
    Json criteria = query.toLitigationJson();
    co_return co_await caseService().filterAssetPackages(m_isExecution, pageNum, criteria);
}

QCoro::Task<void> LitigationListModel::loadFilterCondition(QString lawyerCoId, quint64 epoch)
{
    QPointer<LitigationListModel> self(this);
    const CaseStatus status = m_caseStatus;
    try {
        CaseSearchCondition options
            = co_await caseService().getFilterCondition(m_isExecution, lawyerCoId, getCaseStatusCode(status));
        // The answer of a superseded load (another organisation, say) is dropped.
        if (!self || !isLatestRefresh(epoch))
            co_return;
        if (status == CaseStatus::pending)
            options.litigationStatusNumbers.clear();
        setFilterOptions(std::move(options), status);
        Q_EMIT filterConditionChanged();
        notifyListeners();
    } catch (...) {
        // The toolbar keeps its options.
    }
}
