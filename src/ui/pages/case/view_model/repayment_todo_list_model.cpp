#include "ui/pages/case/view_model/repayment_todo_list_model.h"

#include "net/service/todo_service.h"
#include "util/text_util.h"

RepaymentTodoListModel::RepaymentTodoListModel(QDate date, QObject *parent)
    : BaseRefreshListModel<CaseRepaymentInfo>(parent)
    , m_date(date)
{
}

QCoro::Task<QList<CaseRepaymentInfo>> RepaymentTodoListModel::loadData(int pageNum)
{
    return todoService().getTodoRepaymentList(pageNum, StringUtils::getYMDDayFromDate(m_date.startOfDay()));
}

#include "moc_repayment_todo_list_model.cpp"
