#pragma once

#include <QString>
#include <QWidget>

class AppBottomButton;
class RepaymentNoteModel;
template<typename M> class ProviderWidget;

// "被告还款单": one case's repayment bill (sued, agreed, repaid and remaining
// amounts, the plan) and its recorded repayments with their review state and
// settlement certificate. "还款" is offered while the bill is open; it only
// says that repaying happens on the phone.
class RepaymentNotePage final : public QWidget
{
    Q_OBJECT
public:
    explicit RepaymentNotePage(const QString &caseId, QWidget *parent = nullptr);

    RepaymentNoteModel *model() const { return m_model; }
    // The "还款" bar, or null.
    AppBottomButton *repayButton() const { return m_repayButton; }

private:
    QWidget *build();
    QWidget *buildBill();
    QWidget *buildRecord(int index);

    QString m_caseId;
    RepaymentNoteModel *m_model;
    ProviderWidget<RepaymentNoteModel> *m_provider;
    AppBottomButton *m_repayButton = nullptr;
};
