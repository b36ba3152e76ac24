#pragma once

#include "model/entity/withdrawal_bill_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

// "账单明细" (route "companyBillDetailCourt" with the record): one card per
// bill line; a card opens its case, a thumbnail its picture. No request.
class CompanyBillDetailCourtPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyBillDetailCourtPage(WithdrawalBillInfo billInfo, QWidget *parent = nullptr);

    QList<QWidget *> cards() const;
    // The case status label of a line: "已接单" for an empty or unknown code.
    static QString statusText(const ExpenditureBill &bill);

private:
    // Resolves when the case page returns.
    [[nodiscard]] QCoro::Task<void> openCase(int line);
    void openAttachment(int line, int attachment);
    QWidget *buildCard(int line);

    WithdrawalBillInfo m_billInfo;
};
