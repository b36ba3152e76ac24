#pragma once

#include "model/entity/address_info.h"
#include "model/entity/case_index_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CaseIndexRegisterModel;
class MyButton;
class QLineEdit;

// One case-index entry in a right-hand panel: its service area (picked from
// the user's areas) and the number of cases that can be filed. "确认" saves
// and closes the panel with true; a failure keeps the input. The
// declaration is the person's own: it stays across an organisation switch.
class CaseIndexEditPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CaseIndexEditPage(CaseIndexInfo caseIndexInfo, QWidget *parent = nullptr);
    ~CaseIndexEditPage() override;

    static constexpr int kCountLength = 5;

    CaseIndexRegisterModel *model() const { return m_model; }
    QLineEdit *addressField() const { return m_address; }
    QLineEdit *amountField() const { return m_amount; }
    MyButton *confirmButton() const { return m_confirm; }

    [[nodiscard]] QCoro::Task<void> chooseArea();
    // Does nothing while its save runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    CaseIndexInfo m_caseIndexInfo;
    CaseIndexRegisterModel *m_model;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_amount = nullptr;
    MyButton *m_confirm = nullptr;
    QList<AddressInfo> m_chain;
};
