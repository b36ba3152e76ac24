#pragma once

#include "model/entity/address_info.h"
#include "model/entity/case_asset_package_info.h"
#include "model/entity/case_doc_sample.h"
#include "model/entity/case_doc_template_detail.h"
#include "model/entity/case_doc_template_info.h"
#include "model/entity/case_index_info.h"
#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "model/entity/case_repayment_info.h"
#include "model/entity/case_repayment_info_detail.h"
#include "model/entity/case_repayment_search_condition.h"
#include "model/entity/case_review_count_info.h"
#include "model/entity/case_search_condition.h"
#include "model/entity/case_status_info.h"
#include "model/entity/income_expenses_statistics.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// One catalogue entry replaced by an uploaded file; what the caller has not
// got travels as null.
struct DocTemplateReplacement
{
    std::optional<QString> id; // the entry's id
    std::optional<QString> assetPkgId;
    std::optional<QString> projectEvidenceId;
    std::optional<QString> fileId; // the upload's
    std::optional<QString> catalogId;
    std::optional<QString> projectId;
    std::optional<QString> name; // the upload's
    std::optional<QString> fileSuffix; // the upload's
    std::optional<QString> fileUrl; // the upload's
    std::optional<qint64> fileSize; // the upload's
};

// The case area of the order back-end: asset packages, the case record and
// its timelines, evidence catalogues and templates, review counters,
// repayments and money totals, case-index declarations. Stateless; every
// failure reaches the caller unchanged.
class CaseService
{
public:
    // Asset packages.
    [[nodiscard]] QCoro::Task<QList<CaseAssetPackageInfo>> litigationSearch(
        QString lawyerCoId, int pageNumber, QString searchText);
    // Sets "disposalMode" in `criteria` (the caller's object keeps it) and
    // sends it as the searchExample.
    [[nodiscard]] QCoro::Task<QList<CaseAssetPackageInfo>> filterAssetPackages(
        bool isExecution, int pageNumber, Json &criteria);
    [[nodiscard]] QCoro::Task<CaseSearchCondition> getFilterCondition(
        bool isExecution, QString lawyerCoId, QString status);
    // The reply's data, unread.
    [[nodiscard]] QCoro::Task<Json> litigationReceiving(
        QString id, QString lawyerCoId, std::optional<QString> lawyerCoName);
    // The file id of the package's first annex; none when it has none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getContractId(QString assetPackageId);

    // Case record, timelines and enforcement.
    [[nodiscard]] QCoro::Task<CaseInfoDetail> getCaseInfo(QString caseId);
    [[nodiscard]] QCoro::Task<QList<CaseLitigationDealTimeLine>> getTimeline(QString caseId);
    [[nodiscard]] QCoro::Task<QList<CaseLitigationDealTimeLine>> getTimelinePass(QString caseId);
    [[nodiscard]] QCoro::Task<void> startExecution(QString caseId);

    // Evidence catalogues, document templates and case files.
    [[nodiscard]] QCoro::Task<QList<CaseDocTemplateInfo>> getAssetPackageDocTemplateList(
        QString assetPkgId, QString projectEvidenceId);
    // An absent evidence project id goes out as the segment "null".
    [[nodiscard]] QCoro::Task<QList<CaseDocTemplateInfo>> getCaseDocTemplateList(
        QString assetPkgId, QString caseId, std::optional<QString> projectEvidenceId);
    [[nodiscard]] QCoro::Task<CaseDocTemplateDetail> getTemplateDetail(QString detailId);
    [[nodiscard]] QCoro::Task<CaseDocTemplateDetail> replaceAssetDocTemplate(DocTemplateReplacement replacement);
    [[nodiscard]] QCoro::Task<CaseDocTemplateDetail> replaceCaseDocTemplate(
        DocTemplateReplacement replacement, std::optional<QString> caseId);
    // Every entry goes out; `need` tells the chosen ones.
    [[nodiscard]] QCoro::Task<void> saveSelectedDoc(
        QString assetPkgId, QList<CaseDocTemplateDetail> details, QString projectEvidenceId);
    [[nodiscard]] QCoro::Task<CaseDocSample> getGroupVolumeSample(QString assetPkgId, QString projectEvidenceId);

    // Review counters.
    [[nodiscard]] QCoro::Task<QList<CaseReviewCountInfo>> findPageCount(bool isExecution, QString lawyerCoId);

    // Repayments and money totals.
    [[nodiscard]] QCoro::Task<CaseRepaymentSearchCondition> getRepaymentSearchCondition(
        std::optional<QString> businessType, std::optional<QString> lawyerCoId);
    [[nodiscard]] QCoro::Task<QList<CaseRepaymentInfo>> getRepaymentList(std::optional<QString> businessType,
        std::optional<QString> lawyerCoId, std::optional<QString> likeStr, int pageNumber,
        std::optional<QString> process);
    [[nodiscard]] QCoro::Task<CaseRepaymentInfoDetail> getRepaymentBill(QString caseId);
    [[nodiscard]] QCoro::Task<IncomeExpensesStatistics> getSumByApplierId();
    [[nodiscard]] QCoro::Task<IncomeExpensesStatistics> getIncomeExpensesStatistics();

    // Case-index declarations.
    [[nodiscard]] QCoro::Task<QList<CaseIndexInfo>> getCaseIndexList(int pageNumber, int reportMonth, int reportYear);
    [[nodiscard]] QCoro::Task<void> saveCaseIndex(AddressInfo city, std::optional<AddressInfo> county,
        std::optional<QString> id, AddressInfo province, int reportMonth, int reportNum, int reportYear);
};

// The case counters of an organisation for the home case-status tree.
class CaseStatusService
{
public:
    [[nodiscard]] QCoro::Task<CaseStatusInfo> getCaseInfoByEmployee(QString lawyerCoId);
};

CaseService &caseService();
CaseStatusService &caseStatusService();
