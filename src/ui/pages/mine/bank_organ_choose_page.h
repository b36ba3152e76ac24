#pragma once

#include <QWidget>

class BankOrganChooseModel;
class CommonSearchView;
class RefreshListView;
class ViewStateView;

// "选择开户行": every bank, filtered by "查询" on submit only; a tap closes the
// panel with that bank (a BankOrgan).
class BankOrganChoosePage final : public QWidget
{
    Q_OBJECT
public:
    explicit BankOrganChoosePage(QWidget *parent = nullptr);

    BankOrganChooseModel *model() const { return m_model; }
    CommonSearchView *searchView() const { return m_search; }
    RefreshListView *list() const { return m_list; }
    QWidget *currentView() const;
    // Closes the panel with the bank on show in that row.
    void choose(int row);

private:

    BankOrganChooseModel *m_model;
    ViewStateView *m_stack;
    CommonSearchView *m_search;
    RefreshListView *m_list;
};
