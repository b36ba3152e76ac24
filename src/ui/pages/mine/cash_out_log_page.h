#pragma once

#include "model/entity/withdrawal_bill_info.h"

#include <QColor>
#include <QWidget>

class CashOutLogModel;
class QConcatenateTablesProxyModel;
class QModelIndex;
class QPainter;
class QStandardItemModel;
class RefreshListView;
class ViewStateSwitch;

// "提现记录": the total withdrawn, the other settlement fees' summary and the
// withdrawals page by page; a card opens the bills it covered. The list shows
// the header cards and the withdrawals' model, painted.
class CashOutLogPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CashOutLogPage(QWidget *parent = nullptr);

    CashOutLogModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    // The rows before the withdrawals: the total card and, when present, the summary.
    int headerRows() const;

    // One withdrawal's card, as the list paints it: the top row's title and
    // status, the label rows (named "invoice", "applyTime", "repaymentTime")
    // in order, and the reason in red when there is one.
    struct CardLine
    {
        QString name;
        QString label;
        QString value;
    };
    struct Card
    {
        QString title;
        QString status;
        QColor statusColor;
        QList<CardLine> lines;
        QString reason;
    };
    static Card cardOf(const WithdrawalBillInfo &withdrawal);
    // What the card reads as.
    static QString cardText(const WithdrawalBillInfo &withdrawal);
    static int cardHeight(const WithdrawalBillInfo &withdrawal);

private:
    void update();
    void setHeaderText(int row, const QString &text);
    QString summaryAmount() const;
    void paintRow(QPainter &painter, const QRect &rect, const QModelIndex &index) const;
    static void paintCard(QPainter &painter, const QRect &box, const WithdrawalBillInfo &withdrawal);
    void openDetail(int row);

    CashOutLogModel *m_model;
    RefreshListView *m_list;
    QStandardItemModel *m_headers;
    QConcatenateTablesProxyModel *m_rows;
    ViewStateSwitch *m_states = nullptr;
};
