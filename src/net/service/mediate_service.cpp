/*
 * Sends the mediation requests of a case to the order service and turns the answers into model
 * objects. Each coroutine builds a JSON body or a path from its arguments, awaits the shared API
 * client, then reads the reply's data, or drops the reply where the task is void. The filtered
 * list and the review list post to one endpoint, and the filter options and the review counters to
 * another, so the body decides which cases are meant. Arguments come by value because a suspended
 * coroutine must own what it reads later.
 */
#include "net/service/mediate_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using namespace ServiceReading;
using JsonFields::toJson;

namespace {

// The review list and the review counters both send this code, so that the counters describe the
// cases the list pages through. Changing it for one alone would make the two disagree.
const QString reviewStatusCode = QStringLiteral("3");

} // namespace

QCoro::Task<MediateInfoResponse> MediateService::filterMediateInfo(int pageNumber, Json criteria)
{
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/mediate/search/findPage"), pageBody(pageNumber, std::move(criteria)));
    co_return object<MediateInfoResponse>(reply.data());
}

QCoro::Task<CaseSearchCondition> MediateService::getFilterCondition(QString lawyerCoId, QString mediateStatus)
{
    Json body = Json::object();
    body["lawyerCoId"] = toJson(lawyerCoId);
    body["mediateStatus"] = toJson(mediateStatus);
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/mediate/search/findCondition"), std::move(body));
    // The endpoint's whole answer is read as filter options here, while getMediateReviewCondition
    // takes just its processNumber.
    co_return CaseSearchCondition::fromMediateJson(JsonFields::requireObject(reply.data(), "data"));
}

QCoro::Task<QList<MediateInfo>> MediateService::mediateSearch(QString lawyerCoId, int pageNumber, QString searchText)
{
    Json example = Json::object();
    example["likeSearchStr"] = toJson(searchText);
    example["lawyerCoId"] = toJson(lawyerCoId);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/mediate/like/findPage"), pageBody(pageNumber, std::move(example)));
    // Hands back the records alone, without the rest of the page object. A page object whose
    // content is no list gives an empty result rather than a failure.
    co_return pageDirect<MediateInfo>(reply.data());
}

QCoro::Task<void> MediateService::mediateReceiving(
    QStringList ids, std::optional<QString> mediatorCoId, std::optional<QString> mediatorCoName)
{
    // Starting from an explicit array makes an empty `ids` go out as [], where a default Json
    // would be null. Two ids "a" and "b" give two objects that differ only in "id", as the same
    // mediator is repeated in each.
    Json body = Json::array();
    for (const QString &id : ids) {
        Json entry = Json::object();
        entry["id"] = toJson(id);
        entry["mediatorCoId"] = toJson(mediatorCoId);
        entry["mediatorCoName"] = toJson(mediatorCoName);
        body.push_back(std::move(entry));
    }
    co_await apiClient().postJson(QStringLiteral("/order-service/mediate/batch/mediateReceiving"), std::move(body));
}

QCoro::Task<MediateInfoDetail> MediateService::getMediateDetail(QString mediateId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/mediate/findById/") + pathSegment(mediateId));
    co_return object<MediateInfoDetail>(reply.data());
}

QCoro::Task<QList<CaseMediateDealTimeLine>> MediateService::getTimeLine(QString caseId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/mediate/getTimeLine/") + pathSegment(caseId));
    co_return list<CaseMediateDealTimeLine>(reply.data());
}

QCoro::Task<void> MediateService::mediateRegister(QList<CaseAnnex> annexes, QString mediationDate, QString id,
    QString mediationStatus, std::optional<RepaymentInfo> repaymentInfo, std::optional<QString> result)
{
    // Begun as an array so that a result without annexes sends [] and not null.
    Json proveAnnexList = Json::array();
    for (const CaseAnnex &annex : annexes)
        proveAnnexList.push_back(annex.toJson());
    Json body = Json::object();
    body["id"] = toJson(id);
    body["caseId"] = nullptr;
    body["mediationStatus"] = toJson(mediationStatus);
    body["mediationDate"] = toJson(mediationDate);
    body["note"] = toJson(result);
    // A default Json is null, so the key stays in the body even when no repayment was given.
    body["repaymentInfo"] = repaymentInfo ? repaymentInfo->toJson() : Json();
    body["proveAnnexList"] = std::move(proveAnnexList);
    co_await apiClient().postJson(QStringLiteral("/order-service/mediate/mediateRegister"), std::move(body));
}

QCoro::Task<QString> MediateService::startLitigationProcess(QString caseId)
{
    Json body = Json::object();
    body["caseId"] = toJson(caseId);
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/mediate/startProcess"), std::move(body));
    const Json &data = reply.data();
    // The type is checked before the conversion so that the failure names this request: null data
    // gives "startProcess: unexpected null".
    if (!data.is_string())
        throw JsonReadError(std::string("startProcess: unexpected ") + data.type_name());
    co_return QString::fromStdString(data.get<std::string>());
}

QCoro::Task<MediateInfoResponse> MediateService::getCaseReviewList(
    QString lawyerCoId, int pageNumber, std::optional<QString> reviewStatus)
{
    Json example = Json::object();
    // The mediation status is fixed here; the caller narrows the list only by lawyer company and
    // review status.
    example["mediateStatus"] = toJson(reviewStatusCode);
    example["lawyerCoId"] = toJson(lawyerCoId);
    example["reviewStatus"] = toJson(reviewStatus);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/mediate/search/findPage"), pageBody(pageNumber, std::move(example)));
    co_return object<MediateInfoResponse>(reply.data());
}

QCoro::Task<QList<CaseReviewCountInfo>> MediateService::getMediateReviewCondition(QString lawyerCoId)
{
    Json body = Json::object();
    body["lawyerCoId"] = toJson(lawyerCoId);
    body["mediateStatus"] = toJson(reviewStatusCode);
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/order-service/mediate/search/findCondition"), std::move(body));
    const Json &numbers = JsonFields::member(JsonFields::requireObject(reply.data(), "data"), "processNumber");
    QList<CaseReviewCountInfo> counters;
    // A null processNumber means no counters, not a failure; data that is no object has already
    // failed in the line above.
    if (numbers.is_null())
        co_return counters;
    // The map needs a name of its own: items() refers to the object it is called on, and a
    // temporary in the loop header could be gone before the first pass.
    const Json map = JsonTransformUtil::transformMap(numbers);
    // Each entry becomes one counter, its key giving the review status and its value the number.
    // An entry "1": 4 yields the status that getCaseReviewStatus returns for "1", with the number
    // 4.
    for (const auto &[key, value] : map.items()) {
        CaseReviewCountInfo counter;
        counter.reviewStatus = getCaseReviewStatus(QString::fromStdString(key));
        counter.number = JsonTransformUtil::parseInt(value);
        counters.append(counter);
    }
    co_return counters;
}

QCoro::Task<MediateInfoDetail> MediateService::getCaseReviewDetail(QString mediateId)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/order-service/mediate/findReviewById/") + pathSegment(mediateId));
    co_return object<MediateInfoDetail>(reply.data());
}

QCoro::Task<void> MediateService::cancelReview(QString mediateId)
{
    Json body = Json::object();
    body["id"] = toJson(mediateId);
    co_await apiClient().postJson(QStringLiteral("/order-service/mediate/cancelMediate"), std::move(body));
}

MediateService &mediateService()
{
    // Built on the first call and shared by every later caller, which works because the class
    // keeps no fields.
    static MediateService instance;
    return instance;
}
