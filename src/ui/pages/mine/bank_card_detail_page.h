#pragma once

#include "model/entity/bank_card_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class BankCardModel;

// One card in full (blocks of four) with "解绑"; closes with true once unbound.
// Shown as a panel from the card list and under the route "bankCardDetail".
class BankCardDetailPage final : public QWidget
{
    Q_OBJECT
public:
    explicit BankCardDetailPage(BankCardInfo bankCardInfo, QWidget *parent = nullptr);

    BankCardModel *model() const { return m_model; }
    QWidget *unbindButton() const { return m_unbind; }

    // Does nothing while its unbind runs.
    [[nodiscard]] QCoro::Task<void> deleteCard();

signals:
    // The card is unbound; the panel closes right after.
    void unbound(const QString &id);

private:
    BankCardInfo m_card;
    BankCardModel *m_model;
    QWidget *m_unbind;
};
