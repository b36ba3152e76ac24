#include "ui/pages/mine/view_model/bank_card_model.h"

#include "net/service/bank_card_service.h"
#include "util/event_bus.h"
#include "view_model/base/toast_sink.h"

#include <QPointer>

#include <nlohmann/json.hpp>

BankCardModel::BankCardModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<bool> BankCardModel::initData(bool init)
{
    const auto apply = [this](QList<BankCardInfo> &&cards) { m_bankCards = std::move(cards); };
    const auto clear = [this] { m_bankCards.clear(); };
    co_return co_await load(
        m_cardsSlot, init ? Reload::first : Reload::pull, bankCardService().bankCardList(), apply, clear);
}

QCoro::Task<bool> BankCardModel::add(BankCardType type, QString bankAccountName, QString bankCardNo, QString bankId,
    QString bankName, QString openBank, QString idCard, QString mobile)
{
    auto request = bankCardService().addBankCard(std::move(bankAccountName), std::move(bankCardNo), std::move(bankId),
        std::move(bankName), std::move(idCard), std::move(mobile), std::move(openBank), convertBankCardTypeValue(type));
    const auto added = co_await submitRequest(std::move(request), FailureToast::message);
    if (!added)
        co_return false;
    if (BusySink *busy = busySink())
        busy->showSuccess(QStringLiteral("添加成功"));
    co_return true;
}

QCoro::Task<bool> BankCardModel::deleteCard(QString id)
{
    auto request = bankCardService().deleteBank(std::move(id));
    const auto deleted = co_await submitRequest(std::move(request), FailureToast::message);
    if (!deleted)
        co_return false;
    if (BusySink *busy = busySink())
        busy->showSuccess(QStringLiteral("解绑成功"));
    EventBus::instance().commit(QStringLiteral("amountChanged"));
    co_return true;
}

void BankCardModel::dropCard(const QString &id)
{
    for (qsizetype i = 0; i < m_bankCards.size(); ++i) {
        if (m_bankCards.at(i).id == id) {
            m_bankCards.removeAt(i);
            notifyListeners();
            return;
        }
    }
}

#include "moc_bank_card_model.cpp"
