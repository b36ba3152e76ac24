/*
 * Pages through the user's notices, marks them read and counts the unread ones through the message
 * service. Each call is a single request that stands alone, so a caller who marks the notices read
 * has to ask again for the new count.
 */
#include "net/service/message_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

QCoro::Task<QList<MessageInfo>> MessageService::getMessages(int pageNumber, int pageSize)
{
    // Built by hand because pageBody fixes the page size, which the caller chooses here.
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    body["searchExample"] = Json::object({ { "appName", "zeriziVer" } });
    const auto reply = co_await apiClient().postJson(QStringLiteral("/msg-service/msgRecord/findPage"), body);
    co_return ServiceReading::object<MessageInfoResponse>(reply.data()).content;
}

QCoro::Task<HttpReply> MessageService::updateReadStatus()
{
    co_return co_await apiClient().get(QStringLiteral("/msg-service/msgRecord/readAll"));
}

QCoro::Task<qint64> MessageService::getUnReadCount()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/msg-service/msgRecord/getUnReadCount"));
    // Only a JSON integer passes: null, the text "3" and 3.0 all throw.
    if (!reply.data().is_number_integer())
        throw JsonReadError(std::string("unread count: unexpected ") + reply.data().type_name());
    co_return reply.data().get<qint64>();
}

MessageService &messageService()
{
    static MessageService instance;
    return instance;
}
