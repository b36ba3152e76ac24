/*
 * Shows the bills awaiting review in two tabs, one list page per bill type. Each list page owns
 * its model, fills the list through a CashOutItem without tick or expand callbacks, and rebuilds
 * it whenever the model reports a change.
 */
#include "ui/pages/mine/cash_pending_page.h"

#include "ui/pages/mine/view_model/cash_pending_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/money_tabs.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"

#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace cash_pending_page {

// Does nothing once the model is destroyed; pull-down and the state view's callback both come
// through here.
QCoro::Task<void> refresh(QPointer<CashPendingModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

} // namespace cash_pending_page

CashPendingPage::CashPendingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CashPendingPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the court tab, anything else the agent tab, in the order of the titles.
    m_tabs = new MoneyTabs({ QStringLiteral("法院费用"), QStringLiteral("代理费") }, [](int index) -> QWidget * {
        if (index == 0)
            return new CashPendingCourtPage;
        return new CashPendingAgentPage;
    });
    column->addWidget(m_tabs);
}

CashPendingListPage::CashPendingListPage(BillType billType, QWidget *parent)
    : QWidget(parent)
    , m_model(new CashPendingModel(billType, this))
    , m_list(new RefreshListView)
{
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list->listView()->setAccessibleName(QStringLiteral("待审核"));
    m_list->setObjectName(QStringLiteral("billGroups"));
    m_list->setFooterHidden(true);
    m_list->setController(m_model->refreshController());
    QPointer<CashPendingModel> model(m_model);
    m_list->setOnRefresh([model] { return cash_pending_page::refresh(model); });
    m_items = new CashOutItem(
        m_list, [model = m_model]() -> QList<WithdrawalBillInfo> & { return model->list(); }, false, billType, this);
    column->addWidget(m_list);
    // Content needs both a non-empty list and a model that does not report itself empty; a
    // destroyed model counts as no content.
    m_states = bindBillListStates(
        m_list, m_model, [model] { return model && !model->isEmpty() && !model->list().isEmpty(); },
        QStringLiteral("暂无待审核账单"),
        [model] {
            if (model)
                startDetached(cash_pending_page::refresh(model));
        });
    connect(m_model, &BaseModel::changed, this, &CashPendingListPage::update);
    update();
    // Started after the signal is connected, so that a change from the first load reaches
    // update().
    startDetached(m_model->initData());
}

void CashPendingListPage::update()
{
    m_items->rebuild();
}

#include "moc_cash_pending_page.cpp"
