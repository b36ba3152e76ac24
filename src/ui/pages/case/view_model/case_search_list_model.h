#pragma once

#include "model/entity/case_asset_package_info.h"
#include "model/entity/company.h"
#include "model/entity/mediate_info.h"
#include "ui/pages/case/case_handle_type.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <QList>

#include <optional>

// One hit of the case search: an asset package with its matching cases
// (litigation and execution) or one mediation case.
struct CaseSearchItemData
{
    std::optional<QString> pkgName;
    std::optional<QString> creditorName;
    std::optional<QString> debtorName;
    std::optional<QString> jurisdictions;
    double disposalAmount = 0;
    double adjustmentFee = 0;
    QList<CaseInfo> caseInfoList;
    std::optional<MediateInfo> mediateInfo;

    static CaseSearchItemData fromMediateInfoDetail(const MediateInfo &info);
    static CaseSearchItemData fromCaseAssetPackageInfo(const CaseAssetPackageInfo &info);
};

// The selected organisation's cases of one kind whose debtor matches the
// keyword. Nothing is sent without an organisation or with an empty keyword.
class CaseSearchListModel final : public BaseRefreshListSearchModel<CaseSearchItemData>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseSearchListModel)
public:
    CaseSearchListModel(std::optional<Company> company, CaseHandleType caseHandleType, QObject *parent = nullptr);

    CaseHandleType caseHandleType() const { return m_caseHandleType; }
    [[nodiscard]] QCoro::Task<QList<CaseSearchItemData>> loadData(int pageNum, QString keyword) override;

private:
    std::optional<Company> m_company;
    CaseHandleType m_caseHandleType;
};
