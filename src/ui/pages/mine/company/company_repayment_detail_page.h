#pragma once

#include "model/entity/repayment_info.h"

#include <QWidget>

class CompanyRepaymentDetailModel;
class QModelIndex;
class RefreshListView;
namespace company_repayment_detail_page {
class StripThenRows;
}

// "还款明细" (route "companyRepaymentDetail"): the selected organisation's
// repayment agreements, searched by the debtor's name (the strip is the
// list's first row, shown only with rows, a real field; the cards painted).
class CompanyRepaymentDetailPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyRepaymentDetailPage(QWidget *parent = nullptr);

    CompanyRepaymentDetailModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    // What submitting the strip does: the name as typed, then page 1.
    void search(const QString &debtorName);

    static QString statusLabel(const QString &status);
    static QColor statusColor(const QString &status);

private:
    QWidget *buildSearchBar();
    bool isStrip(const QModelIndex &index) const;
    // The strip's row comes with the first rows and goes with the last.
    void followStrip();

    CompanyRepaymentDetailModel *m_model;
    RefreshListView *m_list;
    company_repayment_detail_page::StripThenRows *m_rows;
    QString m_typed; // the strip's text, kept while its row is scrolled away
};
