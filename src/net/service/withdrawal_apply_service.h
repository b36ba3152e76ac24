#pragma once

#include "model/entity/organ_bill_rank_info.h"
#include "model/entity/repayment_info.h"
#include "model/entity/withdraw_bill_other_info.h"
#include "model/entity/withdrawal_bill_info.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

// A lawyer's cash-out applications and their history, an organisation's
// payables and their payment, bill ranking, repayments by debtor.
class WithdrawalApplyService
{
public:
    // Applies for the cash-out of the given bills; none values go out as null.
    [[nodiscard]] QCoro::Task<HttpReply> zeriziVerly(QString bankCardId, QStringList billIds, QString billType,
        std::optional<QString> companyId, std::optional<QString> companyName, std::optional<QString> invoice,
        std::optional<QString> invoiceType);
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> getCashLog(int pageNumber);
    [[nodiscard]] QCoro::Task<WithdrawBillOtherInfo> getOtherCashLog(int pageNumber, int pageSize);
    [[nodiscard]] QCoro::Task<QList<OrganBillRankInfo>> getOrganBillRank();
    // billType "1" court fees, "2" agent fees.
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> allFindPage(QString billType, int pageNumber);
    // The body is the bare JSON list of the application ids.
    [[nodiscard]] QCoro::Task<HttpReply> payment(QStringList billIds);
    [[nodiscard]] QCoro::Task<QList<WithdrawalBillInfo>> getByStatusAndPayerCoId(int pageNumber);
    [[nodiscard]] QCoro::Task<QList<RepaymentInfo>> getByDebtorName(
        std::optional<QString> creditorId, QString debtorName, int pageNumber);
};

WithdrawalApplyService &withdrawalApplyService();
