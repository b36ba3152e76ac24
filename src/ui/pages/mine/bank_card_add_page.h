#pragma once

#include "model/entity/bank_organ.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class BankCardModel;
class QLineEdit;
class StarText;

// The form that binds a new card: account type, name, card number (typed in
// blocks of four, sent without blanks), bank (picked in a panel) and branch.
// Closes with true once the card is added.
class BankCardAddPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardNoLimit = 24;

    explicit BankCardAddPage(QWidget *parent = nullptr);

    BankCardModel *model() const { return m_model; }
    QLineEdit *typeField() const { return m_type; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *cardNoField() const { return m_cardNo; }
    QLineEdit *bankField() const { return m_bankName; }
    QLineEdit *branchField() const { return m_openBank; }
    QString nameLabel() const;
    void setSelectedBank(const BankOrgan &bank);

    [[nodiscard]] QCoro::Task<void> showChooseType();
    [[nodiscard]] QCoro::Task<void> chooseBankParent();
    // The first missing field's message in the overlay's info display; false then.
    bool validate();
    // Does nothing while its add runs.
    [[nodiscard]] QCoro::Task<void> submit();

    // What an edit of the card number leaves: cut to 24, denied characters
    // dropped, then regrouped in fours once longer than four.
    static QString formatCardNo(const QString &text);

private:
    bool isPersonType() const;

    BankCardModel *m_model;
    const QStringList m_bankTypes;
    QLineEdit *m_type;
    QLineEdit *m_name;
    StarText *m_nameTitle;
    QLineEdit *m_cardNo;
    QLineEdit *m_bankName;
    QLineEdit *m_openBank;
    std::optional<BankOrgan> m_selectedBank;
};
