#pragma once

#include "model/entity/message_info.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QList>

// The signed-in user's service notices. Stateless; failures reach the caller.
class MessageService
{
public:
    [[nodiscard]] QCoro::Task<QList<MessageInfo>> getMessages(int pageNumber, int pageSize);
    // Marks all of the user's notices read.
    [[nodiscard]] QCoro::Task<HttpReply> updateReadStatus();
    [[nodiscard]] QCoro::Task<qint64> getUnReadCount();
};

MessageService &messageService();
