#pragma once

#include "model/entity/bank_organ.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// The banks a new card can belong to, filtered by the last submitted key:
// as an item model, one row per bank that matches, read by its name.
class BankOrganChooseModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankOrganChooseModel)
public:
    explicit BankOrganChooseModel(QObject *parent = nullptr);

    const QList<BankOrgan> &banks() const { return m_banks; }
    const QList<BankOrgan> &filteredBanks() const { return m_filteredBanks; }
    const QString &searchKey() const { return m_searchKey; }

    // init: busy first. A reload keeps the search key.
    [[nodiscard]] QCoro::Task<bool> initData(bool init = false);
    void search(const QString &key);
    // For a bench or a test without the service.
    void setBanks(QList<BankOrgan> banks);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // A name matches when either text holds the other (case-sensitive).
    static bool matches(const QString &bankName, const QString &key);

private:
    void searchList();

    QList<BankOrgan> m_banks;
    LoadSlot m_banksSlot;
    QList<BankOrgan> m_filteredBanks;
    QString m_searchKey;
};
