/*
 * Keeps two lists: every bank the service gave, and the part of it that matches the search key,
 * which is what the rows show. A load, setBanks and search each change one input, the banks or the
 * key, and then call searchList to rebuild the rows from both. Code that changes either input must
 * do the same, or the rows go stale.
 */
#include "ui/pages/mine/view_model/bank_organ_choose_model.h"

#include "net/service/bank_card_service.h"

BankOrganChooseModel::BankOrganChooseModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<bool> BankOrganChooseModel::initData(bool init)
{
    const auto apply = [this](QList<BankOrgan> &&banks) {
        m_banks = std::move(banks);
        searchList();
    };
    co_return co_await load(
        m_banksSlot, init ? Reload::first : Reload::pull, bankCardService().bankOrganList(), apply);
}

void BankOrganChooseModel::search(const QString &key)
{
    m_searchKey = key;
    searchList();
}

void BankOrganChooseModel::setBanks(QList<BankOrgan> banks)
{
    m_banks = std::move(banks);
    searchList();
}

bool BankOrganChooseModel::matches(const QString &bankName, const QString &key)
{
    // Testing both directions lets a key longer than the name still find it: the key "中国银行北京分行"
    // holds the bank name "中国银行". An empty bank name matches every key.
    return bankName.contains(key, Qt::CaseSensitive) || key.contains(bankName, Qt::CaseSensitive);
}

void BankOrganChooseModel::searchList()
{
    // The filtered list is rebuilt from scratch inside a reset, so row numbers and indexes from
    // before a search no longer hold.
    beginResetModel();
    m_filteredBanks.clear();
    for (const BankOrgan &bank : std::as_const(m_banks)) {
        if (m_searchKey.isEmpty() || matches(bank.bankName, m_searchKey))
            m_filteredBanks.append(bank);
    }
    endResetModel();
    notifyListeners();
}

int BankOrganChooseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filteredBanks.size());
}

QVariant BankOrganChooseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filteredBanks.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_filteredBanks.at(index.row()).bankName;
    return {};
}

#include "moc_bank_organ_choose_model.cpp"
