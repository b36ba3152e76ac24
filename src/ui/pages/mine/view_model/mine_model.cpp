/*
 * Fetches one statistics record and spreads it over the three figures, which change together when
 * an answer is applied.
 */
#include "ui/pages/mine/view_model/mine_model.h"

#include "net/service/case_service.h"
#include "util/text_util.h"
#include "view_model/base/toast_sink.h"

MineModel::MineModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MineModel::initData()
{
    auto apply = [this](IncomeExpensesStatistics statistics) {
        m_cashOutAmount = statistics.repaymentAmount;
        m_pendingAmount = StringUtils::formatAmount(statistics.applyAmount);
        m_cashOutTotal = StringUtils::formatAmount(statistics.settle);
    };
    // The figures stay on screen through every reload; a failure is toasted.
    const quint64 ticket = m_figuresSlot.begin();
    // The ticket taken from the slot just before identifies this load to loadStep.
    const KeepShown keepShown;
    const LoadEnd end = co_await loadStep<IncomeExpensesStatistics>(
        m_figuresSlot, ticket, Reload::pull, caseService().getSumByApplierId(), apply, keepShown, true);
    // Both the error and its message are optional, so a failure without a text stays silent.
    if (end == LoadEnd::failed && viewStateError() && viewStateError()->message)
        showToast(*viewStateError()->message);
}

#include "moc_mine_model.cpp"
