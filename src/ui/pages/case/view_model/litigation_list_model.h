#pragma once

#include "model/entity/case_asset_package_info.h"
#include "ui/pages/case/common/case_receiving_list_model.h"

#include <optional>

// The asset packages of one status tab of "诉讼" or "执行" for the selected
// law firm (a receiving list).
class LitigationListModel final : public CaseReceivingListModel<CaseAssetPackageInfo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LitigationListModel)
public:
    LitigationListModel(CaseStatus caseStatus, bool isExecution, CompanyGetter getCompany, QObject *parent = nullptr);

    bool isExecution() const { return m_isExecution; }

    // The stored file of the package's agreement, else the fallback; never fails.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getContractId(
        std::optional<QString> packageId, std::optional<QString> fallbackFileId);
    // Takes the package on for the selected organisation; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> litigationReceiving(CaseAssetPackageInfo package);
    // A status report on the case was accepted: it waits for review until
    // the next load; told as a change of its package's row.
    void markUnderReview(const QString &caseId);

Q_SIGNALS:
    void filterConditionChanged();

private:
    bool serves(const Company &company) const override;
    [[nodiscard]] QCoro::Task<QList<CaseAssetPackageInfo>> fetchPage(
        int pageNum, const CaseSearchCondition &query) override;
    [[nodiscard]] QCoro::Task<CaseSearchCondition> fetchFilterCondition(QString coId, QString statusCode) override;
    void clearStatusNumbers(CaseSearchCondition &options) const override;
    void filterOptionsChanged() override;

    bool m_isExecution;
};
