/*
 * Lists the repayments of one date as painted cards. The constructor makes the model, a delegate
 * that draws each row from it, and the binding between the model and the refreshable list. Nothing
 * is loaded until the page is first shown; from then on a retry asks the model for a fresh first
 * load.
 */
#include "ui/pages/case/repayment/repayment_todo_list_page.h"

#include "ui/pages/case/repayment/repayment_list_item.h"
#include "ui/pages/case/view_model/repayment_todo_list_model.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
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
    m_list->listView()->setAccessibleName(QStringLiteral("还款待办"));
    // The list shows the model: a card reads as its debtor, its state and its
    // details; a tap on it does nothing.
    m_model->setItemText([](const CaseRepaymentInfo &info) { return RepaymentListItem::text(info); });
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    options.uniformHeights = true;
    // A row is the gap above the card plus the card itself. The paint callback takes the same
    // kCardTop off the row, so both must change together or the card loses its height.
    options.height = [](const QModelIndex &, int) { return kCardTop + RepaymentListItem::kHeight; };
    options.paint = [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        // 8 above the first card, 8 between the cards, room for the ring beside them.
        const QRect card = rect.adjusted(kCardSide, kCardTop, -kCardSide, 0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(card), 5, 5);
        painter.fillPath(path, Qt::white);
        painter.restore();
        RepaymentListItem::paint(painter, card, RepaymentTodoListModel::itemAt(index));
    };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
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
    // The model is a child of this widget and is deleted by the QObject destructor, after this
    // body, so it still exists here.
    m_model->dispose();
}

void RepaymentTodoListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    // Set before loading starts, so that hiding and showing the page again does not load a second
    // time.
    m_ready = true;
    startDetached(m_model->initData());
}

#include "moc_repayment_todo_list_page.cpp"
