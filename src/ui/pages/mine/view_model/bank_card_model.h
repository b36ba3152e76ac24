#pragma once

#include "model/entity/bank_card_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// The user's bank cards: the list, the detail's unbind and the add form.
class BankCardModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankCardModel)
public:
    explicit BankCardModel(QObject *parent = nullptr);

    const QList<BankCardInfo> &bankCards() const { return m_bankCards; }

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
    QList<BankCardInfo> m_bankCards;
    LoadSlot m_cardsSlot;
};
