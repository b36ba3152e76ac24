/*
 * Lists the user's bank cards below a row for adding one. The cards are painted by a RowDelegate
 * straight from BankCardModel, and cardParts() supplies the geometry for both the painting and the
 * "解绑" press area. Presses start coroutines that open a panel or unbind a card, and changes to the
 * model come back through update(), which swaps the list and the empty view. A panel that closes
 * with true causes a reload, while unbinding from the list just drops the card from the model.
 */
#include "ui/pages/mine/bank_card_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/bank_card_detail_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace bank_card_page {

const QColor kGround = QColor::fromRgba(0xFFF5F5F5);
// Height of the white box alone. The gaps around it are added in the row height and taken off
// again in cardParts().
constexpr int kCardHeight = 84;
constexpr int kRowGap = 12;

QWidget *buildAddRow(const QString &text, QWidget *parent)
{
    // The stretches at both ends keep the icon and text centred together at any width.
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

// Where a card's parts lie in its row: the white box inset 16 at the sides
// (12 above the first), its contents 16, 12, 12, 12 in; "解绑" at the end,
// then the head a third and the number two thirds of what is left.
struct CardParts
{
    QRect box;
    QRect head;
    QRect number;
    QRect unbind;
};

// Works from the right: the button takes its width first and the rest is shared out. In a first
// row 400 wide and 108 high the box is 368 by 84 at (16, 12) and its contents run from 32 to 371.
// A button 42 wide starts at 330, which leaves 286 after two gaps of 6: the head gets 95 and the
// number 191, starting at 133.
CardParts cardParts(const QRect &row, bool first)
{
    constexpr int spacing = 6;
    CardParts parts;
    parts.box = row.adjusted(16, first ? kRowGap : 0, -16, -kRowGap);
    const QRect inner = parts.box.adjusted(16, 12, -12, -12);
    const QFontMetrics unbind(AppStyle::font(13));
    // The text gets 8 on each side and 4 above and below, which makes the press area larger than
    // the letters.
    const QSize button(unbind.horizontalAdvance(QStringLiteral("解绑")) + 16, unbind.height() + 8);
    // QRect::right() is the last pixel inside the rectangle, one less than left plus width, hence
    // the + 1 here and in the similar sums below.
    parts.unbind = QRect(QPoint(inner.right() - button.width() + 1, inner.center().y() + 1 - button.height() / 2), button);
    // Clamped, so a very narrow row gives empty parts and not negative widths.
    const int rest = std::max(0, parts.unbind.left() - spacing - inner.left() - spacing);
    parts.head = QRect(inner.left(), inner.top(), rest / 3, inner.height());
    parts.number = QRect(parts.head.right() + 1 + spacing, inner.top(), rest - parts.head.width(), inner.height());
    return parts;
}

void paintCard(QPainter &painter, const QRect &row, const BankCardInfo &card, bool first, bool pressed)
{
    const CardParts parts = cardParts(row, first);
    // The painter comes from the caller, so its font, pen and render hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(parts.box), 6, 6);
    painter.fillPath(box, pressed ? QColor::fromRgba(0xFFF2F2F2) : QColor(Qt::white));
    // The head: the kind's icon, the bank name over the kind and holder.
    constexpr int icon = 36;
    const QRect iconRect(parts.head.left(), parts.head.center().y() + 1 - icon / 2, icon, icon);
    painter.drawPixmap(iconRect,
        svgIcon(QStringLiteral(":/") + convertBankCardTypeIcon(card.type), QSize(icon, icon), std::nullopt, 2));
    const int textLeft = iconRect.right() + 1 + 10;
    // Limits both text lines to the head's share after the icon; longer text is elided so that it
    // can't run into the number.
    const int textWidth = std::max(0, parts.head.right() - textLeft + 1);
    const QFontMetrics name(AppStyle::font(15, true));
    const QFontMetrics kind(AppStyle::font(12));
    // Centres the two lines as one block. With heights of 20 and 16 the block is 40 high with its
    // gap, so it starts 20 above the middle.
    int top = parts.head.center().y() + 1 - (name.height() + 4 + kind.height()) / 2;
    painter.setFont(AppStyle::font(15, true));
    painter.setPen(Qt::black);
    painter.drawText(QRect(textLeft, top, textWidth, name.height()), Qt::AlignLeft | Qt::AlignVCenter,
        name.elidedText(card.bankName, Qt::ElideRight, textWidth));
    top += name.height() + 4;
    painter.setFont(AppStyle::font(12));
    painter.setPen(AppStyle::secondaryText);
    painter.drawText(QRect(textLeft, top, textWidth, kind.height()), Qt::AlignLeft | Qt::AlignVCenter,
        kind.elidedText(BankCardViews::subtitle(card), Qt::ElideRight, textWidth));
    // The masked number centred in its two thirds, then "解绑".
    painter.setFont(AppStyle::font(16, true));
    painter.setPen(Qt::black);
    painter.drawText(parts.number, Qt::AlignCenter, BankCardViews::maskedNo(card.bankCardNo));
    painter.setFont(AppStyle::font(13));
    painter.setPen(AppStyle::primary);
    painter.drawText(parts.unbind, Qt::AlignCenter, QStringLiteral("解绑"));
    painter.restore();
}

// A pull-down: the list again, no busy view.
QCoro::Task<void> reload(QPointer<BankCardModel> model)
{
    // Tests the pointer because a refresh may be asked for after the page, and the model with it,
    // has been destroyed.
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
    // The cast holds because buildAddRow() returns a RippleWidget under the plain QWidget type.
    static_cast<RippleWidget *>(m_addRow)->setOnTapTask([self = LivePage<BankCardPage>(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->navAddPage();
    });
    content->addWidget(m_addRow);
    auto *body = new QWidget(contentView);
    m_body = new QStackedLayout(body);
    // The view going shows until the one coming is current: a focus held in
    // it goes straight to the new one, handed over by the stack (one hidden
    // first would pass it along the window, to the rail).
    m_body->setStackingMode(QStackedLayout::StackAll);
    m_empty = new ViewStateEmptyWidget;
    // No card left to act on: the keys stay on the page, on 添加银行卡.
    m_empty->setFocusProxy(m_addRow);
    m_body->addWidget(m_empty);
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("银行卡"));
    m_list->setObjectName(QStringLiteral("cardList"));
    m_list->setFooterHidden(true);
    // The list shows the cards' model, painted: "解绑" unbinds the card, the
    // rest of the box opens it until its panel closes.
    m_model->setCardText([](const BankCardInfo &card) {
        // Puts into words what paintCard() draws, with the number masked here too. A change to the
        // painted contents belongs in both places.
        return card.bankName + QLatin1Char(' ') + BankCardViews::subtitle(card) + QLatin1Char(' ')
            + BankCardViews::maskedNo(card.bankCardNo);
    });
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    options.height = [](const QModelIndex &index, int) {
        // The first row is 84 + 24 = 108 high and the others 96. Paint and buttons must pass the
        // same test for row 0 to cardParts(), otherwise the box no longer comes out at 84.
        return kCardHeight + (index.row() == 0 ? 2 * kRowGap : kRowGap);
    };
    options.paint = [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        paintCard(painter, rect, BankCardModel::cardAt(index), index.row() == 0, pressed);
    };
    options.buttons = [this](const QModelIndex &index, const QRect &rect) {
        RowDelegate::Button unbind;
        unbind.name = QStringLiteral("解绑");
        // Taken from the same function as the painting, so the area that reacts is where the word
        // is drawn.
        unbind.rect = cardParts(rect, index.row() == 0).unbind;
        // Keeps the card's id and not the index, since an index can point to another card once the
        // model changes.
        unbind.press = [self = LivePage<BankCardPage>(this), id = BankCardModel::cardAt(index).id] {
            if (self)
                startDetached(self->deleteCard(id));
        };
        return QList<RowDelegate::Button> { unbind };
    };
    options.onPress = [this](const QModelIndex &index) {
        // A second press while a detail panel is open is ignored, so panels don't stack up.
        if (!m_opening)
            startDetached(openCard(BankCardModel::cardAt(index)));
    };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    m_list->setOnRefresh([model = QPointer<BankCardModel>(m_model)] { return reload(model); });
    m_body->addWidget(m_list);
    content->addWidget(body, 1);
    ViewStateOptions states;
    states.retry = [model = QPointer<BankCardModel>(m_model)] {
        if (model)
            startDetached(model->initData());
    };
    // No cards is content of its own (the add row stays).
    states.hasContent = [] { return true; };
    m_stack = new ViewStateView(m_model, contentView, std::move(states));
    column->addWidget(m_stack);

    // Connected before the first load, so its result can't arrive unseen. The direct call below
    // sets the view for the time until then.
    connect(m_model, &BaseModel::changed, this, &BankCardPage::update);
    startDetached(m_model->initData(true));
    update();
}

QWidget *BankCardPage::currentView() const
{
    return m_stack->currentWidget();
}

// Hides QWidget::update(): called on this class it chooses the visible view and doesn't request a
// repaint.
void BankCardPage::update()
{
    QWidget *next = m_model->bankCards().isEmpty() ? m_empty : static_cast<QWidget *>(m_list);
    // With StackAll both views stay visible after the switch, so the other one is hidden by hand,
    // and only after the new one has become current.
    m_body->setCurrentWidget(next);
    (next == m_empty ? static_cast<QWidget *>(m_list) : m_empty)->hide();
}

QCoro::Task<void> BankCardPage::openCard(BankCardInfo card)
{
    LivePage<BankCardPage> self(this);
    // Stays set through the panel and the reload that may follow it, as navDetailPage() awaits
    // both.
    m_opening = true;
    co_await navDetailPage(std::move(card));
    if (self)
        self->m_opening = false;
}

QCoro::Task<void> BankCardPage::navAddPage()
{
    LivePage<BankCardPage> self(this);
    const QVariant result = co_await MinePanels::open(
        this, new BankCardAddPage, QStringLiteral("添加银行卡"), DialogHelper::defaultWidthFlex);
    // A panel dismissed without a result converts to false, so the list is loaded again only after
    // a card was added.
    if (self && result.toBool())
        static_cast<void>(co_await self->m_model->initData());
}

QCoro::Task<void> BankCardPage::navDetailPage(BankCardInfo card)
{
    LivePage<BankCardPage> self(this);
    auto *detail = new BankCardDetailPage(std::move(card));
    // Connected before the panel opens. The card leaves the model as soon as the signal comes, and
    // the reload below then brings the list in line with the server.
    connect(detail, &BankCardDetailPage::unbound, m_model, &BankCardModel::dropCard);
    const QVariant result
        = co_await MinePanels::open(this, detail, QStringLiteral("银行卡管理"), DialogHelper::defaultWidthFlex);
    if (self && result.toBool())
        static_cast<void>(co_await self->m_model->initData());
}

QCoro::Task<void> BankCardPage::deleteCard(QString id)
{
    // Guards card by card: a second press on the same card is dropped while its request runs, but
    // another card can be unbound meanwhile. The id is taken by value because the coroutine still
    // needs it after the wait.
    if (m_unbinding.contains(id))
        co_return;
    LivePage<BankCardPage> self(this);
    m_unbinding.insert(id);
    const bool done = co_await m_model->deleteCard(id);
    if (!self)
        co_return;
    // Removed after a failure as well, so that the card can be tried again.
    m_unbinding.remove(id);
    if (done)
        m_model->dropCard(id);
}

#include "moc_bank_card_page.cpp"
