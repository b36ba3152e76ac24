/*
 * Reads groups of bills and income totals from the order back-end. The two list calls post the
 * same two-field body and differ only in address and fixed status, while the two totals put the
 * company id in the path and expect a bare number back. Nothing is kept between calls, and a
 * failure reaches whoever awaits the task.
 */
#include "net/service/expenditure_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

namespace {

// Only the bill type comes from the caller; each list method fixes its own status, "3" for bills
// that can be cashed out and "2" for those waiting for review.
Json billsBody(const QString &billType, const char *status)
{
    Json body = Json::object();
    body["billType"] = toJson(billType);
    body["status"] = status;
    return body;
}

// Null or a quoted number such as "12.5" throws as well, so a missing total is never shown as 0.
double amount(const Json &data)
{
    if (!data.is_number())
        throw JsonReadError(std::string("amount: unexpected ") + data.type_name());
    return data.get<double>();
}

} // namespace

QCoro::Task<QList<WithdrawalBillInfo>> ExpenditureService::getCanCashBills(QString billType)
{
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/expenditureBill/getBills"), billsBody(billType, "3"));
    co_return list<WithdrawalBillInfo>(reply.data());
}

QCoro::Task<QList<WithdrawalBillInfo>> ExpenditureService::getPendingReviewCashBills(QString billType)
{
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/expenditureBill/getApproveBills"), billsBody(billType, "2"));
    co_return list<WithdrawalBillInfo>(reply.data());
}

QCoro::Task<double> ExpenditureService::getPaymentAmount(QString companyId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/expenditureBill/getPaymentAmount/") + pathSegment(companyId));
    co_return amount(reply.data());
}

QCoro::Task<double> ExpenditureService::getAllPaymentAmount(QString companyId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/order-service/expenditureBill/getAllPaymentAmount/") + pathSegment(companyId));
    co_return amount(reply.data());
}

ExpenditureService &expenditureService()
{
    static ExpenditureService instance;
    return instance;
}
