/*
 * Exercises the services for bank cards, income, cash-outs and payables, pairing a label and a
 * call with its expected text. Several rows ask the same question twice with a different type,
 * organisation or page, so that an ignored argument would show up as a wrong number. Calls that
 * change data, such as adding a card, cashing out and paying, are mixed in with the counts, so
 * moving a row can change what a later one reads.
 */
#include "net/service/bank_card_service.h"
#include "net/service/case_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "readback.h"


namespace readback {

namespace money_rows {
QCoro::Task<QString> otherBillLines(QCoro::Task<WithdrawBillOtherInfo> task)
{
    // Only the number of bill lines is kept; the row that reads "record" further down shows
    // nothing about how many there are.
    const WithdrawBillOtherInfo other = co_await std::move(task);
    co_return QString::number(other.billList.size());
}
} // namespace money_rows

// Counts that a later change could touch are placed before it: the cards before one is added, the
// bills before one is cashed out.
void moneyRows()
{
    using money_rows::otherBillLines;
    row("bank cards", [] { return count(bankCardService().bankCardList()); }, QStringLiteral("2"));
    // The row checks the kind of the answer, a string, and not its value.
    row("add a bank card", [] {
        return kind(bankCardService().addBankCard(QStringLiteral("林澄"), QStringLiteral("6222 0212 0200 1235"),
            QStringLiteral("102"), QStringLiteral("中国工商银行"), QStringLiteral("330106199001011234"),
            QStringLiteral("13800000000"), QStringLiteral("杭州西湖支行"), QStringLiteral("1")));
    }, QStringLiteral("string"));
    // Removing a card with the id "none" is expected to answer null and not to fail.
    row("remove a bank card", [] { return kind(bankCardService().deleteBank(QStringLiteral("none"))); },
        QStringLiteral("null"));
    row("banks", [] { return count(bankCardService().bankOrganList()); }, QStringLiteral("15"));
    // Type "1" is used for court fees and "2" for agent fees, here and in the payables below. Both
    // types expect 3 at this point, so the rows that tell them apart are those under review, with
    // 2 and 1.
    row("court fees to cash out", [] { return count(expenditureService().getCanCashBills(QStringLiteral("1"))); },
        QStringLiteral("3"));
    row("agent fees to cash out", [] { return count(expenditureService().getCanCashBills(QStringLiteral("2"))); },
        QStringLiteral("3"));
    row("agent fees under review", [] {
        return count(expenditureService().getPendingReviewCashBills(QStringLiteral("2")));
    }, QStringLiteral("2"));
    row("court fees under review", [] {
        return count(expenditureService().getPendingReviewCashBills(QStringLiteral("1")));
    }, QStringLiteral("1"));
    // The expected texts show how a number is written: no separators, no padding, and decimals
    // just where there are some, as in "48620.5".
    row("month's income", [] { return number(expenditureService().getPaymentAmount(QStringLiteral("501"))); },
        QStringLiteral("3580"));
    row("income so far", [] { return number(expenditureService().getAllPaymentAmount(QStringLiteral("501"))); },
        QStringLiteral("48620.5"));
    // The same two figures for organisation 502, which must differ from those of 501.
    row("month's income, mediation", [] {
        return number(expenditureService().getPaymentAmount(QStringLiteral("502")));
    }, QStringLiteral("1260"));
    row("income so far, mediation", [] {
        return number(expenditureService().getAllPaymentAmount(QStringLiteral("502")));
    }, QStringLiteral("15200"));
    // Takes a list of bill ids, here a single one, and leaves the four optional arguments unset.
    row("cash out", [] {
        return record(withdrawalApplyService().zeriziVerly(QStringLiteral("card-1"), { QStringLiteral("b-2") },
            QStringLiteral("1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    }, QStringLiteral("record"));
    row("cash-out history", [] { return count(withdrawalApplyService().getCashLog(1)); }, QStringLiteral("20"));
    // No page size is passed, so the expected counts rest on pages of 20: 26 entries give 20 and
    // then 6.
    row("cash-out history, page 2", [] { return count(withdrawalApplyService().getCashLog(2)); }, QStringLiteral("6"));
    // Page 2 holding 3 lines means 23 in total when the first page is full.
    row("other bills, page 2", [] { return otherBillLines(withdrawalApplyService().getOtherCashLog(2, 20)); },
        QStringLiteral("3"));
    row("other bills", [] { return record(withdrawalApplyService().getOtherCashLog(1, 20)); }, QStringLiteral("record"));
    row("bill ranking", [] { return count(withdrawalApplyService().getOrganBillRank()); }, QStringLiteral("2"));
    row("payables, court fees", [] {
        return count(withdrawalApplyService().allFindPage(QStringLiteral("1"), 1));
    }, QStringLiteral("20"));
    // 25 court-fee payables give a full first page of 20 and these 5.
    row("payables, court fees, page 2", [] {
        return count(withdrawalApplyService().allFindPage(QStringLiteral("1"), 2));
    }, QStringLiteral("5"));
    row("payables, agent fees", [] {
        return count(withdrawalApplyService().allFindPage(QStringLiteral("2"), 1));
    }, QStringLiteral("1"));
    row("pay", [] { return record(withdrawalApplyService().payment({ QStringLiteral("pa-2") })); },
        QStringLiteral("record"));
    // Stands after the row that pays "pa-2", so 4 is the number expected once that payment has
    // been made.
    row("paid payables", [] { return count(withdrawalApplyService().getByStatusAndPayerCoId(1)); },
        QStringLiteral("4"));
    row("repayments by debtor", [] {
        return count(withdrawalApplyService().getByDebtorName(QStringLiteral("501"), QStringLiteral("张"), 1));
    }, QStringLiteral("1"));
    row("own income totals", [] { return record(caseService().getSumByApplierId()); }, QStringLiteral("record"));
    row("income and expenses", [] { return record(caseService().getIncomeExpensesStatistics()); },
        QStringLiteral("record"));
}

} // namespace readback
