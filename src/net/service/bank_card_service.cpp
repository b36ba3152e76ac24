/*
 * Lists, adds and removes the user's bank cards through the user service, and fetches the list of
 * banks from the transfer service. The two lists are read strictly, while adding and deleting hand
 * back the raw data.
 */
#include "net/service/bank_card_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

QCoro::Task<QList<BankCardInfo>> BankCardService::bankCardList()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/user-service/bankCard/getBankCard"));
    co_return strictList<BankCardInfo>(reply.data());
}

// Removing blanks edits the coroutine's own copy of the number: "6222 0210" is sent as "62220210".
// Only the space character goes, so a hyphen or a tab would stay.
QCoro::Task<Json> BankCardService::addBankCard(QString bankAccountName, QString bankCardNo, QString bankId,
    QString bankName, QString idCard, QString mobile, QString openBank, QString type)
{
    Json body = Json::object();
    body["type"] = toJson(type);
    body["bankAccountName"] = toJson(bankAccountName);
    // The card number goes out without blanks, however it was typed.
    body["bankCardNo"] = toJson(bankCardNo.remove(u' '));
    body["bankId"] = toJson(bankId);
    body["bankName"] = toJson(bankName);
    body["openBank"] = toJson(openBank);
    body["idCard"] = toJson(idCard);
    body["mobile"] = toJson(mobile);
    // These keys are sent for each card with fixed values; no argument can change them.
    body["msgId"] = nullptr;
    body["msgCode"] = nullptr;
    body["isDefault"] = false;
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/user-service/bankCard/addBankCard"), std::move(body));
    co_return reply.data();
}

QCoro::Task<Json> BankCardService::deleteBank(QString cardId)
{
    // Deletion is a GET with the card's id in the path.
    const auto reply
        = co_await apiClient().get(QStringLiteral("/user-service/bankCard/cancelBankCard/") + pathSegment(cardId));
    co_return reply.data();
}

QCoro::Task<QList<BankOrgan>> BankCardService::bankOrganList()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/transfer-service/bankInfo/all"));
    co_return strictList<BankOrgan>(reply.data());
}

BankCardService &bankCardService()
{
    static BankCardService instance;
    return instance;
}
