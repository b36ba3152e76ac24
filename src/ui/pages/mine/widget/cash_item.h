#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "ui/pages/mine/widget/group_rows.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>

#include <functional>

class QListView;
class QModelIndex;
class QPainter;
class RowDelegate;
class ViewStateSwitch;

// Groups of bills as painted rows of a list view over their own rows model
// (GroupRows): a group's header (payer, for court fees the project under
// it), then, while the group is open, one row per bill with an optional
// round tick. Checkable on the cash-out tabs, read-only on the pending ones.
// Painted, so a tick or "全选" over a group of a thousand bills repaints only
// what shows. The keys move between the rows (↑/↓); Enter or Space does what
// a click on the row does; a reader presses a header's fold and a bill's
// tick, children of the row's node.
class CashOutItem final : public QObject
{
    Q_OBJECT
public:
    using Groups = std::function<QList<WithdrawalBillInfo> &()>;
    // (expanded, group) from a header; (selected, group, bill) from a bill.
    using OnGroupExpanded = std::function<void(bool expanded, int group)>;
    using OnBillChecked = std::function<void(bool selected, int group, int bill)>;

    static constexpr int kGroupGap = 10;

    CashOutItem(RefreshListView *view, Groups groups, bool checkable, BillType billType, QObject *parent = nullptr);

    // Without them a header opens or closes its group by itself and a bill
    // changes nothing.
    void setOnGroupExpanded(OnGroupExpanded callback) { m_onGroupExpanded = std::move(callback); }
    void setOnBillChecked(OnBillChecked callback) { m_onBillChecked = std::move(callback); }

    // Follows the groups' flags: a group opened or closed shows or drops its
    // bills' rows, other groups lay the rows out anew; every row reads
    // afresh (ticks changed in place).
    void rebuild();

    QListView *listView() const { return m_list; }
    int rowCount() const;
    // The row the keys' mark is drawn on, or -1.
    int markedRow() const;
    // The row of a header (bill -1) or of a bill; -1 when not on show.
    int rowOf(int group, int bill = -1) const;
    // What a click on the row does.
    void tapRow(int row);
    QString rowText(int row) const;

private:
    QString textOf(GroupRows::Row row) const;
    std::optional<bool> tickOf(GroupRows::Row row) const;
    int height(const QModelIndex &index) const;
    void paint(QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) const;
    void paintHeader(QPainter &painter, const QRect &rect, const WithdrawalBillInfo &group, bool pressed) const;
    void paintBill(QPainter &painter, const QRect &rect, const ExpenditureBill &bill) const;

    RefreshListView *m_view;
    Groups m_groups;
    bool m_checkable;
    BillType m_billType;
    GroupRows *m_rows;
    QListView *m_list;
    RowDelegate *m_delegate;
    OnGroupExpanded m_onGroupExpanded;
    OnBillChecked m_onBillChecked;
};

// The round tick of the money pages, as a checkable button ("全选") named
// by its text.
class RoundCheckBox final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RoundCheckBox(const QString &name, QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 22, 22 }; }

    // The tick itself, for painted rows.
    static void paintTick(QPainter &painter, const QRectF &box, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BaseModel;

// What a money list shows in place of its rows, following the model: busy,
// the error view (also over rows, after a failed pull-down; "重试" runs the
// retry) or the empty view with its text. Bind it before the page's own
// handler of the model, which then reads whether the rows show.
ViewStateSwitch *bindBillListStates(RefreshListView *view, const BaseModel *model, std::function<bool()> hasRows,
    const QString &emptyText, std::function<void()> retry);
