/*
 * Shows the bills that can be cashed out in two tabs and starts the withdrawal application for the
 * ticked ones. Each tab is a list page around its own CashOutModel: opening a group or ticking a
 * bill goes to the model, and the page redraws the groups and the bottom bar on the model's
 * signals. The bar's button awaits the application panel; a true result announces the changed
 * amount and reloads the list.
 */
#include "ui/pages/mine/cash_out_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/cash_out_card_page.h"
#include "ui/pages/mine/view_model/cash_out_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/mine/widget/money_tabs.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace cash_out_page {

const QColor kOn = QColor::fromRgba(0xFF62B9F6);
const QColor kOff = QColor::fromRgba(0xFFCCCCCC);

// Takes the pointer by value so that the coroutine frame owns its copy, and turns into a no-op
// when the model is already gone. The refresh result is dropped on purpose, hence the cast.
QCoro::Task<void> refresh(QPointer<CashOutModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

} // namespace cash_out_page

CashOutPage::CashOutPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CashOutPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Index 0 gives the court page and any other index the agent page, so the order of the titles
    // must match. A list page loads in its constructor, so making a tab's page also starts its
    // request.
    m_tabs = new MoneyTabs({ QStringLiteral("法院费用"), QStringLiteral("代理费") }, [](int index) -> QWidget * {
        if (index == 0)
            return new CashOutCourtPage;
        return new CashOutAgentPage;
    });
    column->addWidget(m_tabs);
}

CashOutListPage::CashOutListPage(BillType billType, QWidget *parent)
    : QWidget(parent)
    , m_model(new CashOutModel(billType, this))
    , m_list(new RefreshListView)
{
    using namespace cash_out_page;
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list->listView()->setAccessibleName(QStringLiteral("待提现账单"));
    m_list->setObjectName(QStringLiteral("billGroups"));
    m_list->setFooterHidden(true);
    m_list->setController(m_model->refreshController());
    QPointer<CashOutModel> model(m_model);
    m_list->setOnRefresh([model] { return refresh(model); });
    // The accessor hands out a reference to the model's own list, not a copy, and so cannot answer
    // for a missing model; it holds the plain pointer, while the two callbacks below check theirs.
    m_items = new CashOutItem(
        m_list, [model = m_model]() -> QList<WithdrawalBillInfo> & { return model->list(); }, true, billType, this);
    m_items->setOnGroupExpanded([model](bool expanded, int group) {
        if (model)
            model->expandGroup(expanded, group);
    });
    m_items->setOnBillChecked([model](bool selected, int group, int bill) {
        if (model)
            model->billCheckedChanged(selected, group, bill);
    });
    column->addWidget(m_list, 1);

    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("cashOutBar"));
    m_bar->setAutoFillBackground(true);
    m_bar->setPalette(QPalette(Qt::white));
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(16, 10, 16, 10);
    bar->setSpacing(8);
    m_allCheck = new RoundCheckBox(QStringLiteral("全选"));
    m_allCheck->setObjectName(QStringLiteral("allCheck"));
    // Listens to clicked, which setChecked() does not emit, so the correction below and the one in
    // updateBar() cannot call this handler again.
    connect(m_allCheck, &QAbstractButton::clicked, this, [this](bool checked) {
        m_model->changedBillAllCheck(checked);
        // Without an open group the box goes back to what the model has.
        m_allCheck->setChecked(m_model->allSelected());
    });
    bar->addWidget(m_allCheck);
    auto *allLabel = new QLabel(QStringLiteral("全选"));
    AppStyle::setTextLook(allLabel, Qt::black, 14);
    bar->addWidget(allLabel);
    bar->addStretch(1);
    auto *sum = new QLabel(QStringLiteral("合计："));
    AppStyle::setTextLook(sum, Qt::black, 14);
    bar->addWidget(sum);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("total"));
    AppStyle::setTextLook(m_total, AppStyle::primary, 16, true);
    bar->addWidget(m_total);
    auto *unit = new QLabel(QStringLiteral("元"));
    AppStyle::setTextLook(unit, Qt::black, 14);
    bar->addWidget(unit);
    m_cashOut = new QPushButton(QStringLiteral("提现"));
    m_cashOut->setObjectName(QStringLiteral("cashOut"));
    m_cashOut->setCursor(Qt::PointingHandCursor);
    m_cashOut->setFixedSize(96, 36);
    connect(m_cashOut, &QPushButton::clicked, this, [self = LivePage<CashOutListPage>(this)] {
        if (self)
            startDetached(self->navChooseBankPage());
    });
    bar->addSpacing(8);
    bar->addWidget(m_cashOut);
    column->addWidget(m_bar);

    // Rows count as content only when the list has entries and the model does not call itself
    // empty. update() reads m_states, so this must come before its first call below.
    m_states = bindBillListStates(
        m_list, m_model,
        [model = QPointer<CashOutModel>(m_model)] { return model && !model->list().isEmpty() && !model->isEmpty(); },
        QStringLiteral("暂无待提现账单"),
        [model = QPointer<CashOutModel>(m_model)] {
            if (model)
                startDetached(cash_out_page::refresh(model));
        });
    connect(m_model, &BaseModel::changed, this, &CashOutListPage::update);
    connect(m_model, &CashOutModel::selectionChanged, this, &CashOutListPage::updateBar);
    update();
    updateBar();
    // Loading starts last: the connections and the first look of the bar are then in place for
    // whatever the model signals.
    startDetached(m_model->initData());
}

// Hides QWidget::update(), so a plain update() in this class rebuilds the groups instead of
// scheduling a repaint.
void CashOutListPage::update()
{
    // The bar belongs to the rows; in any state other than content it disappears, and the list
    // takes its height.
    const bool rows = m_states->shown() == ViewStateSwitch::Shown::content;
    m_bar->setVisible(rows);
    m_items->rebuild();
}

void CashOutListPage::updateBar()
{
    m_allCheck->setChecked(m_model->allSelected());
    // The model counts in cents: 12345 becomes 123.45 before formatting.
    const QString total = StringUtils::formatAmount(double(m_model->selectedCents()) / 100.0);
    // Each name set is told to a reader: only a new total is.
    if (total != m_total->text()) {
        m_total->setText(total);
        m_total->setAccessibleName(QStringLiteral("合计：") + total + QStringLiteral("元"));
    }
    const bool any = !m_model->selectedBillIds().isEmpty();
    const QVariant accent = m_cashOut->property("accent");
    // The property remembers which colour was last applied, so the style sheet is set only when
    // the selection turns empty or non-empty. It is invalid on the first call, which therefore
    // always styles the button.
    if (!accent.isValid() || accent.toBool() != any) {
        // Grey is only a look: the button stays enabled, and navChooseBankPage() turns away a
        // click without a selection. name() yields "#62b9f6" for kOn.
        m_cashOut->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                " border-radius: 18px; font-size: 15px; }")
                                     .arg((any ? cash_out_page::kOn : cash_out_page::kOff).name()));
        m_cashOut->setProperty("accent", any);
    }
}

QCoro::Task<void> CashOutListPage::navChooseBankPage()
{
    if (m_model->selectedBillIds().isEmpty())
        co_return;
    LivePage<CashOutListPage> self(this);
    // Taken before the wait because this page may be destroyed while the panel is open; after the
    // await only locals may be used.
    QPointer<CashOutModel> model(m_model);
    // The ids and the total are read with no suspension in between, so both describe the same
    // selection.
    auto *page = new CashOutCardPage(m_model->billType(), m_model->selectedBillIds(), m_model->selectedCents());
    const QVariant result
        = co_await MinePanels::open(this, page, QStringLiteral("提现申请"), DialogHelper::defaultWidthFlex);
    // An invalid result also converts to false, so a panel closed without an answer changes
    // nothing.
    if (!result.toBool())
        co_return;
    // The income card reloads even when this list was closed meanwhile.
    EventBus::instance().commit(QStringLiteral("amountChanged"));
    startDetached(cash_out_page::refresh(model));
}

#include "moc_cash_out_page.cpp"
