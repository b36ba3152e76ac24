#include "ui/pages/mine/view_model/mine_model.h"

#include "net/service/case_service.h"
#include "ui/pages/mine/view_model/report_failure.h"
#include "util/text_util.h"

#include <QPointer>

MineModel::MineModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> MineModel::initData()
{
    QPointer<MineModel> self(this);
    try {
        co_await loadIncomeStatistics();
        if (self)
            notifyListeners();
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
}

QCoro::Task<void> MineModel::loadIncomeStatistics()
{
    QPointer<MineModel> self(this);
    const IncomeExpensesStatistics statistics = co_await caseService().getSumByApplierId();
    if (!self)
        co_return;
    m_cashOutAmount = statistics.repaymentAmount;
    m_pendingAmount = StringUtils::formatAmount(statistics.applyAmount);
    m_cashOutTotal = StringUtils::formatAmount(statistics.settle);
}
