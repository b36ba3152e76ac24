#pragma once

#include "model/entity/bank_card_info.h"
#include "model/entity/bank_organ.h"

#include <QCoro/QCoroTask>
#include <QList>

// The user's bank cards and the list of banks.
class BankCardService
{
public:
    // Data must be a list.
    [[nodiscard]] QCoro::Task<QList<BankCardInfo>> bankCardList();
    // type "1" personal, "2" organisation; answers the raw data.
    [[nodiscard]] QCoro::Task<Json> addBankCard(QString bankAccountName, QString bankCardNo, QString bankId,
        QString bankName, QString idCard, QString mobile, QString openBank, QString type);
    [[nodiscard]] QCoro::Task<Json> deleteBank(QString cardId);
    // Data must be a list.
    [[nodiscard]] QCoro::Task<QList<BankOrgan>> bankOrganList();
};

BankCardService &bankCardService();
