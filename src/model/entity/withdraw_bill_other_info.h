#pragma once

#include "model/entity/expenditure_bill.h"

#include <QList>
#include <QString>

#include <optional>

// The summary of the user's other settlement costs, with one page of them.
struct WithdrawBillOtherInfo
{
    double amount = 0.0; // accumulated bills, yuan
    std::optional<QString> time; // update time
    QList<ExpenditureBill> billList;

    static WithdrawBillOtherInfo fromJson(const Json &json);
};
