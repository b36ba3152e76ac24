/*
 * Ties a paged list to one day, given at construction and without a setter, so another day needs
 * another model.
 */
#pragma once

#include "model/entity/case_repayment_info.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QDate>

// The repayment agreements due on one day, 20 to a page.
class RepaymentTodoListModel final : public BaseRefreshListModel<CaseRepaymentInfo>
{
    Q_OBJECT
public:
    explicit RepaymentTodoListModel(QDate date, QObject *parent = nullptr);

    QDate date() const { return m_date; }

    using BaseRefreshListModel<CaseRepaymentInfo>::loadData;
    // The using line above keeps the base's loadData overloads visible beside this one.
    [[nodiscard]] QCoro::Task<QList<CaseRepaymentInfo>> loadData(int pageNum) override;

private:
    QDate m_date;
};
