#pragma once

#include "ui/pages/mine/view_data/bill_type.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class MoneyTabs;
class PayableModel;
class QPushButton;
class RefreshListView;
class RoundCheckBox;

// "应付账单" (route "companyPayable"): the organisation's payable court fees,
// ticked and confirmed with "已转账", and its agent fees, read-only.
class CompanyPayablePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyPayablePage(QWidget *parent = nullptr);
    MoneyTabs *tabs() const { return m_tabs; }

private:
    MoneyTabs *m_tabs;
};

// One tab of payables, 20 a page; the court tab has the bar with "全选" and "已转账".
class PayableListPage : public QWidget
{
    Q_OBJECT
public:
    explicit PayableListPage(BillType billType, QWidget *parent = nullptr);

    PayableModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    QWidget *bottomBar() const { return m_bar; }
    RoundCheckBox *allCheck() const { return m_allCheck; }
    QPushButton *paidButton() const { return m_paid; }
    bool isAgent() const { return m_agent; }

    // "已转账": nothing without ticks, nothing while a payment runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    // A click on a card: on the tick (court tab) it ticks, elsewhere it opens.
    void tapCard(int row, bool onTick);
    void update();

    PayableModel *m_model;
    bool m_agent;
    RefreshListView *m_list;
    QWidget *m_bar = nullptr;
    RoundCheckBox *m_allCheck = nullptr;
    QPushButton *m_paid = nullptr;
};

class PayableCourtPage final : public PayableListPage
{
    Q_OBJECT
public:
    explicit PayableCourtPage(QWidget *parent = nullptr)
        : PayableListPage(BillType::court, parent)
    {
    }
};

class PayableAgentAgentPage final : public PayableListPage
{
    Q_OBJECT
public:
    explicit PayableAgentAgentPage(QWidget *parent = nullptr)
        : PayableListPage(BillType::agent, parent)
    {
    }
};
