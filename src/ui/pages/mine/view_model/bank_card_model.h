#pragma once

#include "model/entity/bank_card_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

// The user's bank cards: the list, the detail's unbind and the add form. It
// is the item model of the cards: a load resets it, an unbound card is a
// removed row; a row reads as the page says (setCardText).
class BankCardModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankCardModel)
public:
    explicit BankCardModel(QObject *parent = nullptr);

    const QList<BankCardInfo> &bankCards() const { return m_bankCards; }
    // The card of a row of this model, for a delegate painting it.
    static const BankCardInfo &cardAt(const QModelIndex &index);
    // What a row reads as (Qt::DisplayRole and Qt::AccessibleTextRole).
    void setCardText(std::function<QString(const BankCardInfo &card)> text);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // init: busy first. False after a failure (the error state holds it).
    [[nodiscard]] QCoro::Task<bool> initData(bool init = false);
    // The SMS fields are not sent: the service takes them as null.
    [[nodiscard]] QCoro::Task<bool> add(BankCardType type, QString bankAccountName, QString bankCardNo, QString bankId,
        QString bankName, QString openBank, QString idCard = {}, QString mobile = {});
    // Unbinds a card; "解绑成功" on success, else the error state and a toast.
    [[nodiscard]] QCoro::Task<bool> deleteCard(QString id);
    // Takes an unbound card off the list without a reload.
    void dropCard(const QString &id);

private:
    void setCards(QList<BankCardInfo> cards);

    QList<BankCardInfo> m_bankCards;
    std::function<QString(const BankCardInfo &)> m_cardText;
    LoadSlot m_cardsSlot;
};
