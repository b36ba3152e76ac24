#pragma once

#include "ui/pages/mine/view_data/bill_type.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class CashOutCardModel;
class MyButton;
class QLabel;
class ViewStateView;

// "提现申请": the card that receives the money, the amount and, for agent
// fees, the invoice type and photo; "确认提交" closes with true once applied.
class CashOutCardPage final : public QWidget
{
    Q_OBJECT
public:
    struct InvoiceType
    {
        QString type; // shown as written, blanks included
        int factorPercent; // 100 × the factor
    };
    static const QList<InvoiceType> &invoiceTypes();
    // The after-tax amount in cents: one rounding of cents × factor ÷ 106.
    static qint64 afterTaxCents(qint64 cents, int invoiceTypeIndex);

    CashOutCardPage(BillType billType, QStringList billIds, qint64 amountCents, QWidget *parent = nullptr);

    CashOutCardModel *model() const { return m_model; }
    QWidget *cardRow() const { return m_cardRow; }
    QLabel *cardTitle() const { return m_cardTitle; }
    QLabel *invoiceTypeText() const { return m_invoiceType; }
    QLabel *afterTaxText() const { return m_afterTax; }
    QLabel *invoiceButtonText() const { return m_invoiceText; }
    MyButton *submitButton() const { return m_submit; }

    [[nodiscard]] QCoro::Task<void> showSelectBankDialog();
    [[nodiscard]] QCoro::Task<void> navAddBankPage();
    [[nodiscard]] QCoro::Task<void> showSelectInvoiceTypeDialog();
    [[nodiscard]] QCoro::Task<void> chooseInvoice();
    // Ignored while an application runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    QWidget *buildForm();
    void update();
    void updateCard();
    void setSubmitting(bool submitting);

    BillType m_billType;
    QStringList m_billIds;
    qint64 m_amountCents;
    CashOutCardModel *m_model;
    ViewStateView *m_stack;
    QWidget *m_cardRow = nullptr;
    QWidget *m_cardIcon = nullptr;
    QLabel *m_cardTitle = nullptr;
    QLabel *m_cardSubtitle = nullptr;
    QLabel *m_invoiceType = nullptr;
    QLabel *m_afterTax = nullptr;
    QLabel *m_invoiceText = nullptr;
    QLabel *m_invoiceIcon = nullptr;
    MyButton *m_submit = nullptr;
    std::optional<int> m_invoiceTypeIndex;
    std::optional<QString> m_invoicePath;
};
