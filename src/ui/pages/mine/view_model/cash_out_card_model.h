#pragma once

#include "model/entity/bank_card_info.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

// The cards a cash-out can be paid to (agent fees: organisation cards only)
// and the application itself.
class CashOutCardModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashOutCardModel)
public:
    explicit CashOutCardModel(QObject *parent = nullptr);

    const QList<BankCardInfo> &bankCards() const { return m_bankCards; }
    const std::optional<BankCardInfo> &currBankCard() const { return m_currBankCard; }

    // Busy, then the cards; the first offered becomes the chosen one.
    [[nodiscard]] QCoro::Task<bool> initData(BillType billType);
    void setCurrBankCard(const BankCardInfo &card);
    // Uploads the invoice (when given), then applies; "提现失败" on any failure.
    [[nodiscard]] QCoro::Task<bool> applyCash(QStringList billIds, BillType billType,
        std::optional<QString> invoicePath, std::optional<QString> invoiceType);

private:
    QList<BankCardInfo> m_bankCards;
    LoadSlot m_cardsSlot;
    std::optional<BankCardInfo> m_currBankCard;
};
