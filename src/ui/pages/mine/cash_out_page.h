#pragma once

#include "ui/pages/mine/view_data/bill_type.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CashOutItem;
class CashOutModel;
class MoneyTabs;
class QLabel;
class QPushButton;
class RefreshListView;
class RoundCheckBox;
class ViewStateSwitch;

// "提现申请": the court-fee and agent-fee tabs of bills to cash out.
class CashOutPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CashOutPage(QWidget *parent = nullptr);
    MoneyTabs *tabs() const { return m_tabs; }

private:
    MoneyTabs *m_tabs;
};

// One tab: the groups (the first open after each load), a tick on any bill of
// the open group, and the bar with "全选", the total and "提现". Loads when made.
class CashOutListPage : public QWidget
{
    Q_OBJECT
public:
    explicit CashOutListPage(BillType billType, QWidget *parent = nullptr);

    CashOutModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    CashOutItem *items() const { return m_items; }
    QWidget *bottomBar() const { return m_bar; }
    RoundCheckBox *allCheck() const { return m_allCheck; }
    QLabel *totalLabel() const { return m_total; }
    QPushButton *cashOutButton() const { return m_cashOut; }

    // "提现": nothing without a selection; else the application, and after
    // its success a reload and "amountChanged".
    [[nodiscard]] QCoro::Task<void> navChooseBankPage();

private:
    void update();
    void updateBar();

    CashOutModel *m_model;
    RefreshListView *m_list;
    ViewStateSwitch *m_states = nullptr;
    CashOutItem *m_items;
    QWidget *m_bar;
    RoundCheckBox *m_allCheck;
    QLabel *m_total;
    QPushButton *m_cashOut;
};

class CashOutCourtPage final : public CashOutListPage
{
    Q_OBJECT
public:
    explicit CashOutCourtPage(QWidget *parent = nullptr)
        : CashOutListPage(BillType::court, parent)
    {
    }
};

class CashOutAgentPage final : public CashOutListPage
{
    Q_OBJECT
public:
    explicit CashOutAgentPage(QWidget *parent = nullptr)
        : CashOutListPage(BillType::agent, parent)
    {
    }
};
