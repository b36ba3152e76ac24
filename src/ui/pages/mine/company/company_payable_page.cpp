/*
 * Builds two tabs of payable bills from one list page, whose bill type decides whether bills can
 * be ticked and paid. The ticks live in the model: a press on a tick or on the select-all box
 * changes the model, and the model's signals then bring the box and the bottom bar up to date.
 * submit() sends the ticked bills, announces the changed amount and reloads the list. Other
 * presses on a card open its detail where the bill has one.
 */
#include "ui/pages/mine/company/company_payable_page.h"

#include "ui/pages/mine/company/view_model/payable_model.h"
#include "ui/pages/mine/company/widget/payable_bill_item.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/money_tabs.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace company_payable_page {

// Holds a guarded copy of the pointer, so a retry that comes after the model is gone does nothing.
QCoro::Task<void> refresh(QPointer<PayableModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

} // namespace company_payable_page

CompanyPayablePage::CompanyPayablePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CompanyPayablePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("应付账单")));
    // The builder picks the page by tab position, so the order of the titles and this test must
    // change together.
    m_tabs = new MoneyTabs({ QStringLiteral("法院费用"), QStringLiteral("代理费") }, [](int index) -> QWidget * {
        if (index == 0)
            return new PayableCourtPage;
        return new PayableAgentAgentPage;
    });
    column->addWidget(m_tabs, 1);
}

// Sets up either kind of tab. Everything but the court type is treated as agent, and m_agent then
// decides on the check role, the tick and the bottom bar.
PayableListPage::PayableListPage(BillType billType, QWidget *parent)
    : QWidget(parent)
    , m_model(new PayableModel(billType, this))
    , m_agent(billType != BillType::court)
    , m_list(new RefreshListView)
{
    using namespace company_payable_page;
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list->listView()->setAccessibleName(QStringLiteral("应付账单"));
    m_list->setObjectName(QStringLiteral("payables"));
    // The list shows the bills' model: a card reads as its text; its tick
    // (court fees) ticks it, the card elsewhere and its arrow open the detail.
    const bool agent = m_agent;
    m_model->setItemText([agent](const WithdrawalBillInfo &bill) { return PayableBillItem::text(bill, agent); });
    // Agent bills get no check state, so they are not announced as something that can be ticked.
    if (!agent) {
        m_model->setItemRole(Qt::CheckStateRole,
            [](const WithdrawalBillInfo &bill) { return QVariant(bill.isChecked ? Qt::Checked : Qt::Unchecked); });
    }
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    // Holds because the height below is the same for every row; a row of another height would need
    // this turned off.
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return PayableBillItem::kHeight; };
    options.paint = [agent](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        PayableBillItem::paint(painter, rect, PayableModel::itemAt(index), agent, !agent);
    };
    options.buttons = [this, agent](const QModelIndex &index, const QRect &rect) {
        // Two buttons on a court card give tick true for the first and false for the second; on an
        // agent card tick is false for both. The row is kept as a number and checked again in
        // tapCard().
        const int row = index.row();
        QList<RowDelegate::Button> buttons = PayableBillItem::buttons(rect, PayableModel::itemAt(index), agent, !agent);
        // The tick comes first where there is one.
        for (qsizetype i = 0; i < buttons.size(); ++i)
            buttons[i].press = [this, row, tick = i == 0 && !agent] { tapCard(row, tick); };
        return buttons;
    };
    options.onPress = [this](const QModelIndex &index) { tapCard(index.row(), false); };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无待付账单")); };
    QPointer<PayableModel> model(m_model);
    states.retry = [model] { startDetached(refresh(model)); };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);

    // The bar and its controls stay null on the agent tab, so code that both tabs share must test
    // m_bar first.
    if (!m_agent) {
        m_bar = new QWidget;
        m_bar->setObjectName(QStringLiteral("payableBar"));
        m_bar->setAutoFillBackground(true);
        m_bar->setPalette(QPalette(Qt::white));
        auto *bar = new QHBoxLayout(m_bar);
        bar->setContentsMargins(16, 10, 16, 10);
        m_allCheck = new RoundCheckBox(QStringLiteral("全选"));
        m_allCheck->setObjectName(QStringLiteral("allCheck"));
        // Listens to clicked, which setChecked() does not emit, so the box can follow the model
        // further down without sending the change back.
        connect(m_allCheck, &QAbstractButton::clicked, this, [this](bool checked) { m_model->changedBillAllCheck(checked); });
        bar->addWidget(m_allCheck);
        auto *label = new QLabel(QStringLiteral("全选"));
        AppStyle::setTextLook(label, Qt::black, 14);
        bar->addWidget(label);
        bar->addStretch(1);
        m_paid = new QPushButton(QStringLiteral("已转账"));
        m_paid->setObjectName(QStringLiteral("paid"));
        m_paid->setCursor(Qt::PointingHandCursor);
        m_paid->setFixedSize(96, 36);
        m_paid->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                             " border-radius: 18px; font-size: 15px; }")
                                  .arg(AppStyle::primary.name()));
        connect(m_paid, &QPushButton::clicked, this, [self = LivePage<PayableListPage>(this)] {
            if (self)
                startDetached(self->submit());
        });
        bar->addWidget(m_paid);
        column->addWidget(m_bar);
        // The other direction: ticking the last open bill by hand, for one, has to show in the box
        // as well.
        connect(m_model, &PayableModel::allCheckedChanged, this,
            [this] { m_allCheck->setChecked(m_model->allChecked()); });
    }
    connect(m_model, &BaseModel::changed, this, &PayableListPage::update);
    // Sets the bar's visibility once by hand, before a signal from the model has had a chance to
    // do it.
    update();
    startDetached(m_model->initData());
}

// Shows the bar only with bills in the list, no load running and no error. The name hides
// QWidget::update(), so inside this class a plain update() does not ask for a repaint.
void PayableListPage::update()
{
    if (m_bar)
        m_bar->setVisible(!m_model->list().isEmpty() && !m_model->isBusy() && !m_model->isError());
}

// The range check covers a row number that was stored before the list became shorter. A tick press
// flips the bill's state and returns at once, so the reference to the bill is not used after the
// model has changed.
void PayableListPage::tapCard(int row, bool onTick)
{
    if (row < 0 || row >= m_model->list().size())
        return;
    const WithdrawalBillInfo &bill = m_model->list().at(row);
    if (onTick && !m_agent) {
        m_model->billCheckedChanged(!bill.isChecked, row);
        return;
    }
    if (!PayableBillItem::opensDetail(bill, m_agent))
        return;
    // The variant carries a copy of the bill, independent of later reloads of the list.
    if (Navigator *navigator = Navigator::of(this))
        startDetached(navigator->pushNamed(QStringLiteral("companyBillDetailCourt"), QVariant::fromValue(bill)));
}

// Pays the ticked bills in a fixed order: check for ticks, claim the submit, pay, release,
// announce, then refresh the page.
QCoro::Task<void> PayableListPage::submit()
{
    // Tested before the submit is claimed, so a press without ticks brings up no spinner.
    if (m_model->checkIds().isEmpty())
        co_return;
    // An empty result means the submit could not be claimed, and nothing is sent.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    // Taken before the wait, as the page may be closed while the payment runs.
    LivePage<PayableListPage> self(this);
    const bool paid = co_await m_model->payment();
    submit->end();
    // Comes before the test of self: the payment went through even if this page has been closed,
    // and listeners elsewhere still need to hear of it.
    if (paid)
        EventBus::instance().commit(QStringLiteral("amountChanged"));
    // Past this point members are used again, so the page must still be there.
    if (!self || !paid)
        co_return;
    LoadingOverlay::showSuccess(QStringLiteral("确认成功"));
    // Reloads the bills, since the list on screen dates from before the payment.
    startDetached(company_payable_page::refresh(m_model));
}

#include "moc_company_payable_page.cpp"
