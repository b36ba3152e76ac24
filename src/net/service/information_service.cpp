/*
 * Fetches news items and reports reads and likes to the user service. Only the list is posted,
 * with its paging and filter in the body; the other calls are GET requests with the id in the
 * path, and two of them change counters on the server, so repeating them is not neutral.
 */
#include "net/service/information_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

QCoro::Task<QList<InformationInfo>> InformationService::getInformationList(
    int pageNumber, int pageSize, std::optional<QString> type)
{
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    // The filter sits one level down: page 2 of 20 notices goes out as {"pageNumber": 2,
    // "pageSize": 20, "searchExample": {"type": "1"}}.
    body["searchExample"] = Json::object({ { "type", JsonFields::toJson(type) } });
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/user-service/informationI/loadInformationByPageDesc"), body);
    // The data itself is the list here, not a page.
    co_return ServiceReading::strictList<InformationInfo>(reply.data());
}

QCoro::Task<HttpReply> InformationService::readInformation(QString id)
{
    co_return co_await apiClient().get(
        QStringLiteral("/user-service/informationI/updateReadeNum/") + pathSegment(id) + QStringLiteral("/true"));
}

QCoro::Task<HttpReply> InformationService::praiseInformation(bool like, QString id)
{
    // The parentheses are needed: + binds tighter than ?:, so without them the joined path would
    // become the condition.
    co_return co_await apiClient().get(QStringLiteral("/user-service/informationI/updateLikes/") + pathSegment(id)
        + (like ? QStringLiteral("/true") : QStringLiteral("/false")));
}

QCoro::Task<InformationInfo> InformationService::information(QString id)
{
    const auto reply
        = co_await apiClient().get(QStringLiteral("/user-service/informationI/getInformationById/") + pathSegment(id));
    co_return ServiceReading::object<InformationInfo>(reply.data());
}

InformationService &informationService()
{
    static InformationService instance;
    return instance;
}
