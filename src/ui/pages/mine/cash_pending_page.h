/*
 * Declares the read-only review pages: a tabbed container and a list page whose two subclasses
 * differ only in bill type.
 */
#pragma once

#include "ui/pages/mine/view_data/bill_type.h"

#include <QWidget>

class CashOutItem;
class CashPendingModel;
class MoneyTabs;
class RefreshListView;
class ViewStateSwitch;

// "待审核": the court-fee and agent-fee tabs of bills waiting for review, read-only.
class CashPendingPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CashPendingPage(QWidget *parent = nullptr);
    MoneyTabs *tabs() const { return m_tabs; }

private:
    MoneyTabs *m_tabs;
};

// One tab; loads when made, again on pull-down.
class CashPendingListPage : public QWidget
{
    Q_OBJECT
public:
    explicit CashPendingListPage(BillType billType, QWidget *parent = nullptr);

    CashPendingModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    CashOutItem *items() const { return m_items; }

private:
    // Hides QWidget::update(): inside this class the name means rebuilding the groups, not a
    // repaint.
    void update();

    CashPendingModel *m_model;
    RefreshListView *m_list;
    // Null until the constructor binds the list to the model's states.
    ViewStateSwitch *m_states = nullptr;
    CashOutItem *m_items;
};

class CashPendingCourtPage final : public CashPendingListPage
{
    Q_OBJECT
public:
    // Only fixes the bill type; the base constructor builds the page and starts loading.
    explicit CashPendingCourtPage(QWidget *parent = nullptr)
        : CashPendingListPage(BillType::court, parent)
    {
    }
};

class CashPendingAgentPage final : public CashPendingListPage
{
    Q_OBJECT
public:
    explicit CashPendingAgentPage(QWidget *parent = nullptr)
        : CashPendingListPage(BillType::agent, parent)
    {
    }
};
