#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

class BankCardModel;
class RefreshListView;
class QStackedLayout;
class ViewStateView;
struct BankCardInfo;

// The "我的" tab's bank cards: the add row over the cards (masked numbers,
// "解绑" without asking), the detail and the add form as panels. The list
// shows the cards' model, painted. Loads when
// built, again on pull-down, "重试" and a panel closing with true.
class BankCardPage final : public QWidget
{
    Q_OBJECT
public:
    explicit BankCardPage(QWidget *parent = nullptr);

    BankCardModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    QWidget *addRow() const { return m_addRow; }
    // The busy, error or content view on show.
    QWidget *currentView() const;

    [[nodiscard]] QCoro::Task<void> navAddPage();
    [[nodiscard]] QCoro::Task<void> navDetailPage(BankCardInfo card);
    // Does nothing while the same card's unbind runs.
    [[nodiscard]] QCoro::Task<void> deleteCard(QString id);

private:
    void update();
    // Opens the card's detail; the card does not open again until it closes.
    [[nodiscard]] QCoro::Task<void> openCard(BankCardInfo card);

    BankCardModel *m_model;
    ViewStateView *m_stack;
    QWidget *m_addRow;
    QStackedLayout *m_body;
    QWidget *m_empty;
    RefreshListView *m_list;
    QSet<QString> m_unbinding;
    bool m_opening = false;
};
