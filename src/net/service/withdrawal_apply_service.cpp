/*
 * Sends cash-out and payment requests to the order back-end and reads the bills and repayments it
 * lists. Paged queries build their body with pageBody, optionally with a filter object, and unpack
 * the answer with pageDirect; the others send their own body or none. No result is cached, so each
 * page is fetched anew.
 */
#include "net/service/withdrawal_apply_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

// The bill ids go out together in one request, as a JSON array under "billIds".
QCoro::Task<HttpReply> WithdrawalApplyService::zeriziVerly(QString bankCardId, QStringList billIds, QString billType,
    std::optional<QString> companyId, std::optional<QString> companyName, std::optional<QString> invoice,
    std::optional<QString> invoiceType)
{
    Json body = Json::object();
    body["bankCardId"] = toJson(bankCardId);
    body["billIds"] = toJson(billIds);
    body["billType"] = toJson(billType);
    body["invoice"] = toJson(invoice);
    body["invoiceType"] = toJson(invoiceType);
    body["companyId"] = toJson(companyId);
    body["companyName"] = toJson(companyName);
    co_return co_await apiClient().postJson(
        QStringLiteral("/order-service/withdrawalApply/zeriziVerly"), std::move(body));
}

// Only the page number is chosen here; no filter is passed, unlike in allFindPage.
QCoro::Task<QList<WithdrawalBillInfo>> WithdrawalApplyService::getCashLog(int pageNumber)
{
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/withdrawalApply/getWithdrawalApplyByStatus"), pageBody(pageNumber));
    co_return pageDirect<WithdrawalBillInfo>(reply.data());
}

// Builds the body by hand because the caller also picks the page size: page 2 with size 20 gives
// {"pageNumber":2,"pageSize":20}. The answer is read as one object, not as a list.
QCoro::Task<WithdrawBillOtherInfo> WithdrawalApplyService::getOtherCashLog(int pageNumber, int pageSize)
{
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/expenditureBill/findOtherExpenditureBills"), std::move(body));
    co_return object<WithdrawBillOtherInfo>(reply.data());
}

QCoro::Task<QList<OrganBillRankInfo>> WithdrawalApplyService::getOrganBillRank()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/order-service/withdrawalApply/getCompanyBill"));
    co_return list<OrganBillRankInfo>(reply.data());
}

QCoro::Task<QList<WithdrawalBillInfo>> WithdrawalApplyService::allFindPage(QString billType, int pageNumber)
{
    // The filter for the page query; billType "1" gives {"billType":"1"}. It is moved into
    // pageBody and must not be used afterwards.
    Json example = Json::object();
    example["billType"] = toJson(billType);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/withdrawalApply/findByPayerCoId"), pageBody(pageNumber, std::move(example)));
    co_return pageDirect<WithdrawalBillInfo>(reply.data());
}

QCoro::Task<HttpReply> WithdrawalApplyService::payment(QStringList billIds)
{
    co_return co_await apiClient().postJson(QStringLiteral("/order-service/withdrawalApply/payment"), toJson(billIds));
}

// Same request body and reading as getCashLog; only the endpoint differs.
QCoro::Task<QList<WithdrawalBillInfo>> WithdrawalApplyService::getByStatusAndPayerCoId(int pageNumber)
{
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/withdrawalApply/getByStatusAndPayerCoId"), pageBody(pageNumber));
    co_return pageDirect<WithdrawalBillInfo>(reply.data());
}

QCoro::Task<QList<RepaymentInfo>> WithdrawalApplyService::getByDebtorName(
    std::optional<QString> creditorId, QString debtorName, int pageNumber)
{
    // Both keys are always set, so a missing creditorId does not shorten the filter.
    Json example = Json::object();
    example["creditorId"] = toJson(creditorId);
    example["debtorName"] = toJson(debtorName);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/order-service/repaymentInfo/getByDebtorName"), pageBody(pageNumber, std::move(example)));
    co_return pageDirect<RepaymentInfo>(reply.data());
}

// Created on first use and kept until the program ends, so the reference stays valid for callers.
WithdrawalApplyService &withdrawalApplyService()
{
    static WithdrawalApplyService instance;
    return instance;
}
