#pragma once

#include "model/entity/case_asset_package_info.h"
#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "ui/pages/case/filter/case_filter_state.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <functional>
#include <memory>
#include <optional>

// The asset packages of one status tab of "诉讼" or "执行" for the selected
// law firm, with the filter options the service offers for the tab. Page 1
// also fetches the options without waiting; only the options of the newest
// page-1 load apply. The query is the filter panel's, else the status chip's,
// else an empty one, with the tab's status, organisation and keyword.
class LitigationListModel final : public BaseRefreshListSearchModel<CaseAssetPackageInfo>, public CaseFilterState
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LitigationListModel)
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    LitigationListModel(CaseStatus caseStatus, bool isExecution, CompanyGetter getCompany, QObject *parent = nullptr);

    CaseStatus caseStatus() const { return m_caseStatus; }
    bool isExecution() const { return m_isExecution; }

    // The stored file of the package's agreement, else the fallback; never fails.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getContractId(
        std::optional<QString> packageId, std::optional<QString> fallbackFileId);
    // Takes the package on for the selected organisation; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> litigationReceiving(CaseAssetPackageInfo package);

    [[nodiscard]] QCoro::Task<QList<CaseAssetPackageInfo>> loadData(int pageNum, QString keyword) override;

Q_SIGNALS:
    void filterConditionChanged();

private:
    [[nodiscard]] QCoro::Task<void> loadFilterCondition(QString lawyerCoId, quint64 epoch);

    CaseStatus m_caseStatus;
    bool m_isExecution;
    CompanyGetter m_getCompany;
};
