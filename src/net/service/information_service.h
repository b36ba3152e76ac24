#pragma once

#include "model/entity/information_info.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// News items, their read counter and likes. Stateless; failures reach the caller.
class InformationService
{
public:
    // `type` "1" for notices, none for all (sent as JSON null).
    [[nodiscard]] QCoro::Task<QList<InformationInfo>> getInformationList(
        int pageNumber, int pageSize, std::optional<QString> type = {});
    // Counts one read of the item.
    [[nodiscard]] QCoro::Task<HttpReply> readInformation(QString id);
    [[nodiscard]] QCoro::Task<HttpReply> praiseInformation(bool like, QString id);
    [[nodiscard]] QCoro::Task<InformationInfo> information(QString id);
};

InformationService &informationService();
