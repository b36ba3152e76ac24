/*
 * Fetches to-do notices for a month, a count of court payments, and the cases and repayments that
 * fall on a given day, and confirms a court payment. The three case lists differ only in their
 * path and share caseDayList, while the repayments build their own body and read another record
 * type.
 */
#include "net/service/todo_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using namespace ServiceReading;
using JsonFields::toJson;

namespace {

// The three case lists send "pc" before "selectDate"; the repayments the other way.
QCoro::Task<QList<CaseTodoInfo>> caseDayList(QString path, int pageNumber, QString day)
{
    Json example = Json::object();
    example["pc"] = false;
    example["selectDate"] = toJson(day);
    const auto reply = co_await apiClient().postJson(std::move(path), pageBody(pageNumber, std::move(example)));
    // The tolerant reading lets a day with null data come back as an empty list instead of an
    // error.
    co_return pageTolerant<CaseTodoInfo>(reply.data());
}

} // namespace

QCoro::Task<TodoInfoResponse> TodoService::getTodoNoticeList(QString month)
{
    HttpQuery query;
    query.append({ QStringLiteral("selectMonth"), month });
    query.append({ QStringLiteral("selectDate"), nullptr });
    const auto reply = co_await apiClient().get(QStringLiteral("/msg-service/notice/getAllByLawyer"), query);
    co_return object<TodoInfoResponse>(reply.data());
}

QCoro::Task<std::optional<TodoInfo>> TodoService::getTodoCourtPaymentEventCount()
{
    HttpQuery query;
    query.append({ QStringLiteral("pc"), false });
    const auto reply = co_await apiClient().get(QStringLiteral("/order-service/court/getCount"), query);
    const qint64 count = JsonTransformUtil::parseInt(reply.data());
    // Zero or a negative number gives no entry at all, so a caller never receives one with nothing
    // to pay. A count of 3 gives an entry of type pay with count 3.
    if (count <= 0)
        co_return std::nullopt;
    TodoInfo info;
    info.type = TodoType::pay;
    info.count = count;
    co_return info;
}

QCoro::Task<QList<CaseRepaymentInfo>> TodoService::getTodoRepaymentList(int pageNumber, QString day)
{
    Json example = Json::object();
    example["selectDate"] = toJson(day);
    example["pc"] = false;
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/calendar/repaymentDate"), pageBody(pageNumber, std::move(example)));
    co_return pageTolerant<CaseRepaymentInfo>(reply.data());
}

QCoro::Task<QList<CaseTodoInfo>> TodoService::getTodoCaseOpenCourtList(int pageNumber, QString day)
{
    // Not a coroutine itself: it passes on the task of caseDayList, which owns the path and the
    // day once they are moved in.
    return caseDayList(QStringLiteral("/order-service/calendar/trailSession"), pageNumber, std::move(day));
}

QCoro::Task<QList<CaseTodoInfo>> TodoService::getTodoCaseJudgmentEffectiveList(int pageNumber, QString day)
{
    return caseDayList(QStringLiteral("/order-service/calendar/judgmentEffective"), pageNumber, std::move(day));
}

QCoro::Task<QList<CaseTodoInfo>> TodoService::getTodoCaseTimeoutList(int pageNumber, QString day)
{
    return caseDayList(QStringLiteral("/order-service/calendar/caseTimeout"), pageNumber, std::move(day));
}

QCoro::Task<HttpReply> TodoService::payTheCourt(QString id)
{
    // The client's task is returned as it is, so the caller gets the raw reply with its data
    // unread.
    return apiClient().put(QStringLiteral("/order-service/court/confirm/") + pathSegment(id));
}

TodoService &todoService()
{
    static TodoService instance;
    return instance;
}
