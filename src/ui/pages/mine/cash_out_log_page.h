#pragma once

#include "model/entity/withdrawal_bill_info.h"

#include <QWidget>

class CashOutLogModel;
class RefreshListView;
class ViewStateSwitch;

// "提现记录": the total withdrawn, the other settlement fees' summary and the
// withdrawals page by page; a card opens the bills it covered.
class CashOutLogPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CashOutLogPage(QWidget *parent = nullptr);

    CashOutLogModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    // The rows before the withdrawals: the total card and, when present, the summary.
    int headerRows() const;

    // One withdrawal's card, as the list shows it.
    static QWidget *buildCard(const WithdrawalBillInfo &withdrawal);
    static int cardHeight(const WithdrawalBillInfo &withdrawal);

private:
    void update();
    QWidget *buildRow(int row);
    void openDetail(int row);

    CashOutLogModel *m_model;
    RefreshListView *m_list;
    ViewStateSwitch *m_states = nullptr;
};
