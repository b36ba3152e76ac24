#include "ui/pages/mine/bank_card_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/bank_card_detail_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bank_card_page {

const QColor kGround = QColor::fromRgba(0xFFF5F5F5);
constexpr int kCardHeight = 84;
constexpr int kRowGap = 12;

QWidget *buildAddRow(const QString &text, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(8);
    row->addStretch(1);
    auto *icon = new QLabel;
    icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_add_btn.svg"), QSize(20, 20), std::nullopt, 2));
    row->addWidget(icon);
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, Qt::black, 14);
    row->addWidget(label);
    row->addStretch(1);
    auto *ripple = new RippleWidget(content, parent);
    ripple->setBackgroundColor(Qt::white);
    ripple->setText(text);
    return ripple;
}

// A pull-down: the list again, no busy view.
QCoro::Task<void> reload(QPointer<BankCardModel> model)
{
    if (model)
        static_cast<void>(co_await model->initData());
}

} // namespace bank_card_page

BankCardPage::BankCardPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new BankCardModel(this))
{
    using namespace bank_card_page;
    setObjectName(QStringLiteral("BankCardPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kGround));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *contentView = new QWidget;
    auto *content = new QVBoxLayout(contentView);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    m_addRow = buildAddRow(QStringLiteral("添加银行卡"), contentView);
    m_addRow->setObjectName(QStringLiteral("addCard"));
    static_cast<RippleWidget *>(m_addRow)->setOnTapTask([self = QPointer<BankCardPage>(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->navAddPage();
    });
    content->addWidget(m_addRow);
    m_body = new QStackedWidget(contentView);
    m_empty = new ViewStateEmptyWidget;
    m_body->addWidget(m_empty);
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("银行卡"));
    m_list->setObjectName(QStringLiteral("cardList"));
    m_list->setFooterHidden(true);
    m_list->setRows(RefreshListView::RowWidgets { [this](int row) { return buildCard(row); },
        [](int row, int) { return kCardHeight + (row == 0 ? 2 * kRowGap : kRowGap); },
        [this](int row) {
            const BankCardInfo &card = m_model->bankCards().at(row);
            return card.bankName + QLatin1Char(' ') + BankCardViews::subtitle(card) + QLatin1Char(' ')
                + BankCardViews::maskedNo(card.bankCardNo);
        } });
    m_list->setOnRefresh([model = QPointer<BankCardModel>(m_model)] { return reload(model); });
    m_body->addWidget(m_list);
    content->addWidget(m_body, 1);
    ViewStateOptions states;
    states.retry = [model = QPointer<BankCardModel>(m_model)] {
        if (model)
            startDetached(model->initData());
    };
    // No cards is content of its own (the add row stays).
    states.hasContent = [] { return true; };
    m_stack = new ViewStateView(m_model, contentView, std::move(states));
    column->addWidget(m_stack);

    connect(m_model, &BaseModel::changed, this, &BankCardPage::update);
    startDetached(m_model->initData(true));
    update();
}

QWidget *BankCardPage::currentView() const
{
    return m_stack->currentWidget();
}

void BankCardPage::update()
{
    const int count = int(m_model->bankCards().size());
    m_body->setCurrentWidget(count == 0 ? m_empty : static_cast<QWidget *>(m_list));
    m_list->resetRows(count);
}

QWidget *BankCardPage::buildCard(int row)
{
    const BankCardInfo card = m_model->bankCards().at(row);
    auto *host = new QWidget;
    auto *margin = new QVBoxLayout(host);
    margin->setContentsMargins(16, row == 0 ? bank_card_page::kRowGap : 0, 16, bank_card_page::kRowGap);
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->addWidget(BankCardViews::head(card), 1);
    auto *number = new QLabel(BankCardViews::maskedNo(card.bankCardNo));
    number->setObjectName(QStringLiteral("cardNo"));
    number->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(number, Qt::black, 16, true);
    layout->addWidget(number, 2);
    auto *unbind = new QPushButton(QStringLiteral("解绑"));
    unbind->setObjectName(QStringLiteral("unbind"));
    unbind->setAccessibleName(QStringLiteral("解绑 ") + BankCardViews::maskedNo(card.bankCardNo));
    unbind->setCursor(Qt::PointingHandCursor);
    unbind->setFlat(true);
    unbind->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 13px; border: none; padding: 4px 8px; }")
                              .arg(AppStyle::primary.name()));
    QPointer<BankCardPage> self(this);
    connect(unbind, &QPushButton::clicked, this, [self, id = card.id] {
        if (self)
            startDetached(self->deleteCard(id));
    });
    layout->addWidget(unbind);
    auto *tile = new RippleWidget(content);
    tile->setObjectName(QStringLiteral("bankCard"));
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tile->setBackgroundColor(Qt::white);
    tile->setCornerRadius(6);
    tile->setText(card.bankName + QLatin1Char(' ') + BankCardViews::maskedNo(card.bankCardNo));
    // "解绑" takes its own click; the rest of the tile opens the card until its panel closes.
    tile->setOnTapTask([self, card]() -> QCoro::Task<void> {
        if (self)
            co_await self->navDetailPage(card);
    });
    margin->addWidget(tile);
    return host;
}

QCoro::Task<void> BankCardPage::navAddPage()
{
    QPointer<BankCardPage> self(this);
    const QVariant result = co_await MinePanels::open(
        this, new BankCardAddPage, QStringLiteral("添加银行卡"), DialogHelper::defaultWidthFlex);
    if (self && result.toBool())
        static_cast<void>(co_await self->m_model->initData());
}

QCoro::Task<void> BankCardPage::navDetailPage(BankCardInfo card)
{
    QPointer<BankCardPage> self(this);
    const QVariant result = co_await MinePanels::open(
        this, new BankCardDetailPage(std::move(card)), QStringLiteral("银行卡管理"), DialogHelper::defaultWidthFlex);
    if (self && result.toBool())
        static_cast<void>(co_await self->m_model->initData());
}

QCoro::Task<void> BankCardPage::deleteCard(QString id)
{
    if (m_unbinding.contains(id))
        co_return;
    QPointer<BankCardPage> self(this);
    m_unbinding.insert(id);
    const bool done = co_await m_model->deleteCard(id);
    if (!self)
        co_return;
    m_unbinding.remove(id);
    if (done)
        m_model->dropCard(id);
}

#include "moc_bank_card_page.cpp"
