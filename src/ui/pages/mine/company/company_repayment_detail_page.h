#pragma once

#include "model/entity/repayment_info.h"

#include <QWidget>

class CompanyRepaymentDetailModel;
class RefreshListView;

// "还款明细" (route "companyRepaymentDetail"): the selected organisation's
// repayment agreements, searched by the debtor's name (the strip is the
// list's first row, shown only with rows).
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
    static QWidget *buildCard(const RepaymentInfo &repayment);

private:
    QWidget *buildSearchBar();

    CompanyRepaymentDetailModel *m_model;
    RefreshListView *m_list;
    QString m_typed; // the strip's text, kept while its row is scrolled away
};
