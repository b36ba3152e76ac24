#pragma once

#include <QModelIndex>
#include <QWidget>

class QConcatenateTablesProxyModel;
class QStandardItemModel;

class CompanyPayableLogModel;
class RefreshListView;

// "账单历史" (route "companyBillLog"): the paid sum over the past payables,
// read-only cards; a court card with lines opens its detail.
class CompanyPayableLogPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyPayableLogPage(QWidget *parent = nullptr);

    CompanyPayableLogModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    // A card by its list row (the first row is the sum).
    void tapRow(int row);

private:
    bool isSum(const QModelIndex &index) const;
    // The sum card is there while there are bills, with the sum paid.
    void followSum();

    CompanyPayableLogModel *m_model;
    RefreshListView *m_list;
    QStandardItemModel *m_sum;
    QConcatenateTablesProxyModel *m_rows;
};
