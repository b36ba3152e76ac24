#pragma once

#include <QDate>
#include <QWidget>

class RefreshListView;
class RepaymentTodoListModel;

// The repayment cards due on one day (the calendar's "被告还款" pane), with
// pull-to-refresh and load-more. A tap on a card does nothing.
class RepaymentTodoListPage final : public QWidget
{
    Q_OBJECT
public:
    // Space above each card.
    static constexpr int kCardTop = 8;
    // Space beside each card: the keys' ring runs up to 6 in from the row's
    // sides (clear of the list's own ring), so it never crosses the state
    // badge at the card's corner.
    static constexpr int kCardSide = 8;

    explicit RepaymentTodoListPage(QDate date, QWidget *parent = nullptr);
    ~RepaymentTodoListPage() override;

    RepaymentTodoListModel *model() const { return m_model; }
    RefreshListView *listView() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    RepaymentTodoListModel *m_model;
    RefreshListView *m_list;
    bool m_ready = false;
};
