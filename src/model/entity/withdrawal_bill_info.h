#pragma once

#include "model/entity/expenditure_bill.h"

#include <QList>
#include <QString>

// One cash-out application, or one group of bills of the same payer.
struct WithdrawalBillInfo
{
    QString id;
    QString applierName;
    QString bankCardNo;
    QString bankName;
    double applyAmount = 0.0; // yuan
    QString applyTime;
    QString payerCoName;
    QString projectName;
    QString status;
    QString repaymentTime;
    QString cancelRepaymentReason;
    QString invoiceStatus; // "1" the platform has received the invoice
    QString billType; // "1" court fees, "2" agent fees
    QList<ExpenditureBill> billList;
    // Page state, not on the wire.
    bool isExpanded = false;
    bool isChecked = false;

    static WithdrawalBillInfo fromJson(const Json &json);
};
