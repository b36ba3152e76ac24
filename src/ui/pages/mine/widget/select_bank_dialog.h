#pragma once

#include "model/entity/bank_card_info.h"
#include "ui/widgets/modal_overlay.h"

#include <QList>

#include <optional>

class RoundedCard;
class QVBoxLayout;

// The choice of the card a cash-out is paid to: every card, then "添加银行卡"
// and "取消". For agent fees a personal card is listed but refused.
class SelectBankDialog final : public ModalOverlay
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 480;
    static constexpr int kMaxHeight = 600;

    SelectBankDialog(QWidget *host, bool isAgentFee);

    // Loads the cards afresh and resolves to the chosen BankCardInfo, true
    // for "添加银行卡", or an invalid QVariant (cancelled, or the load failed).
    [[nodiscard]] static QCoro::Task<QVariant> show(QWidget *context, bool isAgentFee);

    bool isLoaded() const { return m_cards.has_value(); }
    QList<QWidget *> cardRows() const { return m_cardRows; }
    QWidget *addRow() const { return m_addRow; }
    QWidget *cancelRow() const { return m_cancelRow; }

    void setCards(QList<BankCardInfo> cards);
    void chooseCard(int index);

protected:
    void layoutContent() override;

private:
    QWidget *buildCard(int index);

    bool m_isAgentFee;
    std::optional<QList<BankCardInfo>> m_cards;
    RoundedCard *m_card;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    QList<QWidget *> m_cardRows;
    QWidget *m_addRow = nullptr;
    QWidget *m_cancelRow = nullptr;
};
