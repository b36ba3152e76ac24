#include "ui/pages/case/repayment/repayment_todo_list_page.h"

#include "ui/pages/case/repayment/repayment_list_item.h"
#include "ui/pages/case/view_model/repayment_todo_list_model.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QListView>
#include <QVBoxLayout>

RepaymentTodoListPage::RepaymentTodoListPage(QDate date, QWidget *parent)
    : QWidget(parent)
    , m_model(new RepaymentTodoListModel(date, this))
{
    setObjectName(QStringLiteral("RepaymentTodoListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = new RefreshListView;
    column->addWidget(m_list);
    RepaymentTodoListModel *model = m_model;
    m_list->listView()->setAccessibleName(QStringLiteral("还款待办"));
    m_list->setRows(RefreshListView::RowWidgets {
        [model](int row) {
            // 8 above the first card, 8 between the cards.
            auto *holder = new QWidget;
            auto *layout = new QVBoxLayout(holder);
            layout->setContentsMargins(0, 8, 0, 0);
            auto *card = new RoundedCard(Qt::white, 5);
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->setContentsMargins(0, 0, 0, 0);
            cardLayout->addWidget(new RepaymentListItem(model->list().at(row)));
            layout->addWidget(card);
            return holder;
        },
        {},
        [model](int row) { return model->list().at(row).debtorName.value_or(QString()); },
    });
    RefreshListStates states;
    QPointer<RepaymentTodoListModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    bindRefreshList(m_list, m_model, std::move(states));
}

RepaymentTodoListPage::~RepaymentTodoListPage()
{
    m_model->dispose();
}

void RepaymentTodoListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

#include "moc_repayment_todo_list_page.cpp"
