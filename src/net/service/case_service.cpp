/*
 * Sends the requests about asset packages, cases, evidence documents, repayments and case index
 * reports to the order service and reads the replies into entities. Most methods build a body or
 * query, await the shared client and read the data in one go. The filtered package page and the
 * case detail can be very large, so coroutines in the unnamed namespace read them in steps.
 * Arguments are taken by value so that they last across an await; the one exception is the
 * criteria of filterAssetPackages, which is not touched after its first await.
 */
#include "net/service/case_service.h"

#include "model/entity/common_annex.h"
#include "net/api/api_client.h"
#include "net/service/read_in_steps.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using namespace ServiceReading;

namespace {

// The package filter, its conditions and the review counts all take their mode from here, which
// keeps the three requests in agreement.
QString disposalMode(bool isExecution)
{
    return isExecution ? QStringLiteral("1") : QStringLiteral("0");
}

// The two layers of caseId answer two questions. The outer one decides whether the key is in the
// body at all, the inner one what it holds. An outer none leaves the key out, as for a package's
// document; an outer value with an inner none still writes the key.
Json replacementBody(const DocTemplateReplacement &r, const std::optional<std::optional<QString>> &caseId)
{
    using JsonFields::toJson;
    Json body = Json::object();
    body["id"] = toJson(r.id);
    body["assetPkgId"] = toJson(r.assetPkgId);
    if (caseId)
        body["caseId"] = toJson(*caseId);
    body["projectEvidenceId"] = toJson(r.projectEvidenceId);
    body["fileId"] = toJson(r.fileId);
    body["catalogId"] = toJson(r.catalogId);
    body["projectId"] = toJson(r.projectId);
    body["name"] = toJson(r.name);
    body["fileSuffix"] = toJson(r.fileSuffix);
    body["fileUrl"] = toJson(r.fileUrl);
    // An unknown size is sent as JSON null, not as 0 and not as a missing key.
    body["fileSize"] = r.fileSize ? Json(*r.fileSize) : Json();
    return body;
}

// A package's own fields, then its cases in steps.
QCoro::Task<CaseAssetPackageInfo> packageInSteps(const Json &json, ReadingSteps &steps)
{
    // Both arguments are references used across an await, so the caller must keep the document and
    // the steps alive until this task is done. packagePageInSteps does so by awaiting it at once.
    CaseAssetPackageInfo package = CaseAssetPackageInfo::fromJsonWithoutCases(json);
    package.caseInfoList = co_await readListInSteps<CaseInfo>(JsonFields::member(json, "caseInfoList"), steps);
    co_return package;
}

// The tolerant page reading, in steps: a page carries every case of its
// packages, thousands to read.
QCoro::Task<QList<CaseAssetPackageInfo>> packagePageInSteps(HttpReply reply)
{
    // The elements are read across many awaits. The reply they come from is a value parameter, so
    // it lives in this coroutine's frame until the last package is read.
    const Json &elements = JsonTransformUtil::transformList(JsonTransformUtil::transformListFromContent(reply.data()));
    // One object serves the whole page rather than one for each package, so many small packages
    // are stepped through as one long reading.
    ReadingSteps steps;
    QList<CaseAssetPackageInfo> packages;
    packages.reserve(qsizetype(elements.size()));
    for (const Json &element : elements) {
        // Each package is finished before the next is begun, which keeps the result in the reply's
        // order and lets the packages share steps.
        QCoro::Task<CaseAssetPackageInfo> reading = packageInSteps(element, steps);
        packages.append(co_await std::move(reading));
    }
    co_return packages;
}

// "Case from data", its sub-cases in steps: a case may carry hundreds.
QCoro::Task<CaseInfoDetail> caseInSteps(HttpReply reply)
{
    // Data that is not an object fails here, before a field of it is read. The reference is used
    // after the await below, which works because the reply is held by value.
    const Json &data = JsonFields::requireObject(reply.data(), "data");
    CaseInfoDetail detail = CaseInfoDetail::fromJsonWithoutSubCases(data);
    ReadingSteps steps;
    detail.subCases = co_await readListInSteps<CaseInfo>(JsonFields::member(data, "subCases"), steps);
    co_return detail;
}

} // namespace

QCoro::Task<QList<CaseAssetPackageInfo>> CaseService::litigationSearch(
    QString lawyerCoId, int pageNumber, QString searchText)
{
    Json example = Json::object();
    example["likeStr"] = JsonFields::toJson(searchText);
    example["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    // Searches the same kind of page as filterAssetPackages, but reads it in one go with the
    // tolerant reader.
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/assetPackage/like/findPage"), pageBody(pageNumber, std::move(example)));
    co_return pageTolerant<CaseAssetPackageInfo>(reply.data());
}

QCoro::Task<QList<CaseAssetPackageInfo>> CaseService::filterAssetPackages(
    bool isExecution, int pageNumber, Json &criteria)
{
    // The caller's object keeps the key; it is copied before the first await.
    if (!criteria.is_object())
        criteria = Json::object();
    // This writes into the caller's variable. Criteria of null become {"disposalMode": "1"} for
    // execution, and a mode left from an earlier call is replaced, so one object can be used for
    // both modes in turn.
    criteria["disposalMode"] = JsonFields::toJson(disposalMode(isExecution));
    // Passed without a move, unlike the local examples elsewhere, so the caller's object keeps its
    // conditions and can be sent again for the next page.
    Json body = pageBody(pageNumber, criteria);
    // Not const, so that the reply can be moved into the reader below instead of being copied.
    auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/assetPackage/condition/findPage"), std::move(body));
    QCoro::Task<QList<CaseAssetPackageInfo>> reading = packagePageInSteps(std::move(reply));
    co_return co_await std::move(reading);
}

QCoro::Task<CaseSearchCondition> CaseService::getFilterCondition(bool isExecution, QString lawyerCoId, QString status)
{
    Json body = Json::object();
    body["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    body["status"] = JsonFields::toJson(status);
    body["disposalMode"] = JsonFields::toJson(disposalMode(isExecution));
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/assetPackage/condition"), std::move(body));
    // Execution conditions go through the same reading as litigation ones; only the disposalMode
    // sent differs.
    co_return CaseSearchCondition::fromLitigationJson(JsonFields::requireObject(reply.data(), "data"));
}

QCoro::Task<Json> CaseService::litigationReceiving(QString id, QString lawyerCoId, std::optional<QString> lawyerCoName)
{
    Json body = Json::object();
    body["id"] = JsonFields::toJson(id);
    body["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    // The key is written even when no name is given, unlike the optional values in
    // AddressService::editOrganization, which are left out.
    body["lawyerCoName"] = JsonFields::toJson(lawyerCoName);
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/assetPackage/receiving"), std::move(body));
    co_return reply.data();
}

QCoro::Task<std::optional<QString>> CaseService::getContractId(QString assetPackageId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/assetPackageAnnex/findByAssetPackageId/") + pathSegment(assetPackageId));
    const QList<CommonAnnex> annexes = list<CommonAnnex>(reply.data());
    // A package without annexes has no contract, and first() must not be called on an empty list.
    // With several annexes only the first one counts, in the order the service sent them.
    if (annexes.isEmpty())
        co_return std::nullopt;
    co_return annexes.first().fileId;
}

QCoro::Task<CaseInfoDetail> CaseService::getCaseInfo(QString caseId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/orderCase/findByCaseId/") + pathSegment(caseId));
    // The step reader gets its own copy of the reply and so does not depend on this frame's
    // variable.
    QCoro::Task<CaseInfoDetail> reading = caseInSteps(reply);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<CaseLitigationDealTimeLine>> CaseService::getTimeline(QString caseId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/caseLog/getTimeline/") + pathSegment(caseId));
    co_return list<CaseLitigationDealTimeLine>(reply.data());
}

QCoro::Task<QList<CaseLitigationDealTimeLine>> CaseService::getTimelinePass(QString caseId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/caseLog/getTimelinePass/") + pathSegment(caseId));
    co_return list<CaseLitigationDealTimeLine>(reply.data());
}

QCoro::Task<void> CaseService::startExecution(QString caseId)
{
    // Only success or failure matters to the caller, so the reply is awaited and not kept.
    co_await apiClient().put(QStringLiteral("/order-service/assetExecution/startExecution/") + pathSegment(caseId));
}

QCoro::Task<QList<CaseDocTemplateInfo>> CaseService::getAssetPackageDocTemplateList(
    QString assetPkgId, QString projectEvidenceId)
{
    // The package id goes into the query while the evidence id is the last part of the path.
    HttpQuery query;
    query.append({ QStringLiteral("assetPkgId"), assetPkgId });
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/evidenceCatalog/assetPkgFindRootAndDetail/") + pathSegment(projectEvidenceId),
        query);
    co_return list<CaseDocTemplateInfo>(reply.data());
}

QCoro::Task<QList<CaseDocTemplateInfo>> CaseService::getCaseDocTemplateList(
    QString assetPkgId, QString caseId, std::optional<QString> projectEvidenceId)
{
    HttpQuery query;
    query.append({ QStringLiteral("assetPkgId"), assetPkgId });
    query.append({ QStringLiteral("caseId"), caseId });
    // The path needs a last segment even without an evidence id, so the word "null" fills it: the
    // request then ends in "/caseFindRootAndDetail/null" plus the query. An empty string would
    // leave the path ending in "/".
    const auto reply = co_await apiClient().get(QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/")
            + pathSegment(projectEvidenceId.value_or(QStringLiteral("null"))),
        query);
    co_return list<CaseDocTemplateInfo>(reply.data());
}

QCoro::Task<CaseDocTemplateDetail> CaseService::getTemplateDetail(QString detailId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/evidenceDetail/findByDetailId/") + pathSegment(detailId));
    co_return object<CaseDocTemplateDetail>(reply.data());
}

QCoro::Task<CaseDocTemplateDetail> CaseService::replaceAssetDocTemplate(DocTemplateReplacement replacement)
{
    // The outer none keeps caseId out of the body, since the document belongs to the package and
    // not to one case.
    Json body = replacementBody(replacement, std::nullopt);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/evidenceDetail/assetPkgReplace"), std::move(body));
    co_return object<CaseDocTemplateDetail>(reply.data());
}

QCoro::Task<CaseDocTemplateDetail> CaseService::replaceCaseDocTemplate(
    DocTemplateReplacement replacement, std::optional<QString> caseId)
{
    // The argument becomes the inner layer and the outer one is always set. Even a caseId of none
    // therefore leaves the key in the body, which is the difference from replaceAssetDocTemplate.
    Json body = replacementBody(replacement, std::optional(caseId));
    // The service's path ends with "/".
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/evidenceDetail/caseReplace/"), std::move(body));
    co_return object<CaseDocTemplateDetail>(reply.data());
}

QCoro::Task<void> CaseService::saveSelectedDoc(
    QString assetPkgId, QList<CaseDocTemplateDetail> details, QString projectEvidenceId)
{
    // Started as an array so that an empty selection is sent as [] and not as null.
    Json detailList = Json::array();
    for (const CaseDocTemplateDetail &detail : details) {
        Json entry = Json::object();
        entry["id"] = JsonFields::toJson(detail.id);
        entry["code"] = JsonFields::toJson(detail.code);
        // Details that are not needed are sent too, with need as it stands; the list is not
        // filtered down to the chosen ones.
        entry["need"] = detail.need;
        detailList.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["assetPkgId"] = JsonFields::toJson(assetPkgId);
    body["detailList"] = std::move(detailList);
    body["projectEvidenceId"] = JsonFields::toJson(projectEvidenceId);
    co_await apiClient().postJson(QStringLiteral("/order-service/evidenceDetail/assetSelect"), std::move(body));
}

QCoro::Task<CaseDocSample> CaseService::getGroupVolumeSample(QString assetPkgId, QString projectEvidenceId)
{
    HttpQuery query;
    query.append({ QStringLiteral("assetPkgId"), assetPkgId });
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/projectEvidence/findSampleFileById/") + pathSegment(projectEvidenceId), query);
    co_return object<CaseDocSample>(reply.data());
}

QCoro::Task<QList<CaseReviewCountInfo>> CaseService::findPageCount(bool isExecution, QString lawyerCoId)
{
    Json example = Json::object();
    example["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    example["disposalMode"] = JsonFields::toJson(disposalMode(isExecution));
    // The searchExample wrapper is built by hand because this request asks for counts, not for a
    // page, and sends no page number.
    Json body = Json::object();
    body["searchExample"] = std::move(example);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/caseReviewRecord/search/findPageCount"), std::move(body));
    co_return list<CaseReviewCountInfo>(reply.data());
}

QCoro::Task<CaseRepaymentSearchCondition> CaseService::getRepaymentSearchCondition(
    std::optional<QString> businessType, std::optional<QString> lawyerCoId)
{
    // Both keys are in the body even when the caller gives neither value; the same holds for the
    // filters of getRepaymentList.
    Json body = Json::object();
    body["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    body["businessType"] = JsonFields::toJson(businessType);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/repaymentInfo/getConditionByOwner"), std::move(body));
    co_return object<CaseRepaymentSearchCondition>(reply.data());
}

QCoro::Task<QList<CaseRepaymentInfo>> CaseService::getRepaymentList(std::optional<QString> businessType,
    std::optional<QString> lawyerCoId, std::optional<QString> likeStr, int pageNumber, std::optional<QString> process)
{
    Json example = Json::object();
    example["process"] = JsonFields::toJson(process);
    example["lawyerCoId"] = JsonFields::toJson(lawyerCoId);
    example["businessType"] = JsonFields::toJson(businessType);
    example["likeStr"] = JsonFields::toJson(likeStr);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/repaymentInfo/getOwner"), pageBody(pageNumber, std::move(example)));
    co_return pageDirect<CaseRepaymentInfo>(reply.data());
}

QCoro::Task<CaseRepaymentInfoDetail> CaseService::getRepaymentBill(QString caseId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/repaymentInfo/getRepaymentBill/") + pathSegment(caseId));
    co_return object<CaseRepaymentInfoDetail>(reply.data());
}

QCoro::Task<IncomeExpensesStatistics> CaseService::getSumByApplierId()
{
    // Returns the same type as getIncomeExpensesStatistics but from another endpoint, so the two
    // are not interchangeable.
    const auto reply = co_await apiClient().get(QStringLiteral("/order-service/repaymentInfo/sumByApplierId"));
    co_return object<IncomeExpensesStatistics>(reply.data());
}

QCoro::Task<IncomeExpensesStatistics> CaseService::getIncomeExpensesStatistics()
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/repaymentInfo/incomeExpensesStatistics"));
    co_return object<IncomeExpensesStatistics>(reply.data());
}

QCoro::Task<QList<CaseIndexInfo>> CaseService::getCaseIndexList(int pageNumber, int reportMonth, int reportYear)
{
    Json example = Json::object();
    // Year and month go out as JSON numbers, not as text like most other fields in these bodies.
    example["reportYear"] = reportYear;
    example["reportMonth"] = reportMonth;
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/caseIndexReport/findPage"), pageBody(pageNumber, std::move(example)));
    co_return pageDirect<CaseIndexInfo>(reply.data());
}

// The last three arguments are plain ints in the order month, number, year, and city comes before
// province. The compiler cannot notice a swap, so check the order at the call.
QCoro::Task<void> CaseService::saveCaseIndex(AddressInfo city, std::optional<AddressInfo> county,
    std::optional<QString> id, AddressInfo province, int reportMonth, int reportNum, int reportYear)
{
    using JsonFields::toJson;
    Json body = Json::object();
    body["id"] = toJson(id);
    body["province"] = toJson(province.text);
    body["provinceId"] = toJson(province.id);
    body["city"] = toJson(city.text);
    body["cityId"] = toJson(city.id);
    // Province and city are required, a county is not. Without one, both county keys are sent as
    // null, so the name and the id are present or absent together.
    body["county"] = county ? toJson(county->text) : Json();
    body["countyId"] = county ? toJson(county->id) : Json();
    body["reportMonth"] = reportMonth;
    body["reportNum"] = reportNum;
    body["reportYear"] = reportYear;
    co_await apiClient().postJson(QStringLiteral("/order-service/caseIndexReport/save"), std::move(body));
}

QCoro::Task<CaseStatusInfo> CaseStatusService::getCaseInfoByEmployee(QString lawyerCoId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/") + pathSegment(lawyerCoId));
    co_return object<CaseStatusInfo>(reply.data());
}

// Made on first use and kept until the process exits, so the object outlives requests still
// waiting for a reply.
CaseService &caseService()
{
    static CaseService instance;
    return instance;
}

CaseStatusService &caseStatusService()
{
    static CaseStatusService instance;
    return instance;
}
