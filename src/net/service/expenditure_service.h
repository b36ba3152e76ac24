#pragma once

#include "model/entity/withdrawal_bill_info.h"

#include <QCoro/QCoroTask>
#include <QList>

// Bills that can be cashed out or wait for review, an organisation's income totals.
class ExpenditureService
{
public:
    // Groups of bills by payer; billType "1" court fees, "2" agent fees.
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> getCanCashBills(QString billType);
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> getPendingReviewCashBills(QString billType);
    // This month's estimated income; data must be a number.
    [[nodiscard]] QCoro::Task<double> getPaymentAmount(QString companyId);
    // The accumulated income; data must be a number.
    [[nodiscard]] QCoro::Task<double> getAllPaymentAmount(QString companyId);
};

ExpenditureService &expenditureService();
