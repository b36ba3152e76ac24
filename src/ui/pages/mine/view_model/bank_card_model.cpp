/*
 * Keeps the bank cards as rows of an item model and sends the list, add and delete requests for
 * them. A load hands its answer to setCards, which swaps the whole list inside a model reset. add
 * and deleteCard only talk to the service and leave the rows as they are, so a caller follows them
 * with initData or dropCard to bring the list in line.
 */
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

const BankCardInfo &BankCardModel::cardAt(const QModelIndex &index)
{
    // The cast is unchecked: the index must be valid and belong to a BankCardModel itself, not to
    // a proxy over it. The returned reference points into the list and lasts only until the list
    // changes.
    return static_cast<const BankCardModel *>(index.model())->m_bankCards.at(index.row());
}

void BankCardModel::setCardText(std::function<QString(const BankCardInfo &card)> text)
{
    m_cardText = std::move(text);
    // With three cards the signal spans rows 0 to 2. An empty list would give a last row of -1, so
    // nothing is emitted then.
    if (!m_bankCards.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_bankCards.size()) - 1));
}

int BankCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_bankCards.size());
}

QVariant BankCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_bankCards.size())
        return {};
    // Until setCardText has supplied a function, rows exist but read as nothing.
    if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && m_cardText)
        return m_cardText(m_bankCards.at(index.row()));
    return {};
}

void BankCardModel::setCards(QList<BankCardInfo> cards)
{
    beginResetModel();
    m_bankCards = std::move(cards);
    endResetModel();
}

QCoro::Task<bool> BankCardModel::initData(bool init)
{
    const auto apply = [this](QList<BankCardInfo> &&cards) { setCards(std::move(cards)); };
    const auto clear = [this] { setCards({}); };
    co_return co_await load(
        m_cardsSlot, init ? Reload::first : Reload::pull, bankCardService().bankCardList(), apply, clear);
}

QCoro::Task<bool> BankCardModel::add(BankCardType type, QString bankAccountName, QString bankCardNo, QString bankId,
    QString bankName, QString openBank, QString idCard, QString mobile)
{
    auto request = bankCardService().addBankCard(std::move(bankAccountName), std::move(bankCardNo), std::move(bankId),
        std::move(bankName), std::move(idCard), std::move(mobile), std::move(openBank), convertBankCardTypeValue(type));
    // The form says its success once its panel has closed.
    const auto added = co_await submitRequest(std::move(request), FailureToast::message);
    co_return bool(added);
}

QCoro::Task<bool> BankCardModel::deleteCard(QString id)
{
    auto request = bankCardService().deleteBank(std::move(id));
    const auto deleted = co_await submitRequest(std::move(request), FailureToast::message);
    // A failure ends here, before the success message and the event, so listeners of amountChanged
    // hear only of cards the service really removed.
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
            // The removal has to be announced while the row is still there, and the list may
            // change only between the begin and end calls, or attached views lose track of their
            // rows. Only the first card with the id goes; an unknown id changes and notifies
            // nothing. The id is not read after removeAt, so it may refer to the removed card's
            // own field.
            beginRemoveRows(QModelIndex(), int(i), int(i));
            m_bankCards.removeAt(i);
            endRemoveRows();
            notifyListeners();
            return;
        }
    }
}

#include "moc_bank_card_model.cpp"
