/*
 * Turns the hits of two different searches into one row type. loadData picks the service by the
 * case kind and passes each hit through the matching factory, which fills the fields of its kind
 * and leaves the others at their defaults.
 */
#include "ui/pages/case/view_model/case_search_list_model.h"

#include "net/service/case_service.h"
#include "net/service/mediate_service.h"

CaseSearchItemData CaseSearchItemData::fromMediateInfoDetail(const MediateInfo &info)
{
    CaseSearchItemData item;
    item.creditorName = info.creditorName;
    item.debtorName = info.debtorName;
    item.jurisdictions = info.jurisdictions;
    item.disposalAmount = info.disposalAmount;
    item.adjustmentFee = info.adjustmentFee;
    // The whole record is kept beside the copied fields. Package rows leave mediateInfo empty, so
    // its presence tells the two kinds of row apart.
    item.mediateInfo = info;
    return item;
}

CaseSearchItemData CaseSearchItemData::fromCaseAssetPackageInfo(const CaseAssetPackageInfo &info)
{
    CaseSearchItemData item;
    item.pkgName = info.pkgName;
    item.creditorName = info.creditorName;
    item.caseInfoList = info.caseInfoList;
    return item;
}

CaseSearchListModel::CaseSearchListModel(std::optional<Company> company, CaseHandleType caseHandleType, QObject *parent)
    : BaseRefreshListSearchModel<CaseSearchItemData>(parent)
    , m_company(std::move(company))
    , m_caseHandleType(caseHandleType)
{
}

QCoro::Task<QList<CaseSearchItemData>> CaseSearchListModel::loadData(int pageNum, QString keyword)
{
    if (!m_company || keyword.isEmpty())
        co_return {};
    QList<CaseSearchItemData> rows;
    switch (m_caseHandleType) {
    case CaseHandleType::litigation:
    case CaseHandleType::execution: {
        const QList<CaseAssetPackageInfo> packages
            = co_await caseService().litigationSearch(m_company->id, pageNum, keyword);
        // One row per package, not per case: 3 packages holding 5 cases give 3 rows, with the
        // cases inside caseInfoList.
        for (const CaseAssetPackageInfo &package : packages)
            rows.append(CaseSearchItemData::fromCaseAssetPackageInfo(package));
        break;
    }
    case CaseHandleType::mediate: {
        const QList<MediateInfo> cases = co_await mediateService().mediateSearch(m_company->id, pageNum, keyword);
        for (const MediateInfo &info : cases)
            rows.append(CaseSearchItemData::fromMediateInfoDetail(info));
        break;
    }
    // Repayment has no search here, so a keyword gives an empty page without a request.
    case CaseHandleType::repayment:
        break;
    }
    co_return rows;
}

#include "moc_case_search_list_model.cpp"
