#pragma once

#include "model/entity/expenditure_bill.h"

#include <QList>
#include <QWidget>

class CashOutLogDetailModel;
class RefreshListView;

// The bills of one withdrawal as given (never reloaded), or, given none, the
// other settlement fees page by page.
class CashOutLogDetailPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CashOutLogDetailPage(QList<ExpenditureBill> bills = {}, QWidget *parent = nullptr);

    // Null in the first role.
    CashOutLogDetailModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    const QList<ExpenditureBill> &lines() const;

    static QString statusText(const ExpenditureBill &bill);

private:
    QList<ExpenditureBill> m_bills;
    CashOutLogDetailModel *m_model = nullptr;
    RefreshListView *m_list;
};
