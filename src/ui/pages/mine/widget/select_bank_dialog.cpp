/*
 * Shows a modal list of bank cards and resolves to what the user picks. show() opens the dialog
 * with a busy view and starts loadBankList(), which either hands the cards to setCards() or closes
 * the dialog with a toast. setCards() swaps the busy view for the scrolling list, and taps on its
 * rows end in finish(), whose value reaches the caller through ModalOverlay::wait(). m_cards stays
 * unset until the load succeeds, and layoutContent() sizes the card by that.
 */
#include "ui/pages/mine/widget/select_bank_dialog.h"

#include "net/service/bank_card_service.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace select_bank_dialog {

// Row and band heights serve both the building of the list and the sum in layoutContent(). The 52
// of the two text rows is written out in centredRow() and in that sum, so both must change
// together.
constexpr int kRowHeight = 70;
constexpr int kBandHeight = 10;
constexpr int kLoadingHeight = 120;

QWidget *band()
{
    auto *widget = new QWidget;
    widget->setFixedHeight(kBandHeight);
    widget->setAutoFillBackground(true);
    widget->setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    return widget;
}

RippleWidget *centredRow(const QString &text, const QColor &color, bool withIcon)
{
    auto *content = new QWidget;
    content->setFixedHeight(52);
    auto *row = new QHBoxLayout(content);
    row->setSpacing(8);
    row->addStretch(1);
    if (withIcon) {
        auto *icon = new QLabel;
        icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_add_btn.svg"), QSize(20, 20), std::nullopt, 2));
        row->addWidget(icon);
    }
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, 14);
    row->addWidget(label);
    row->addStretch(1);
    auto *ripple = new RippleWidget(content);
    ripple->setText(text);
    ripple->setBackgroundColor(Qt::white);
    return ripple;
}

// The dialog may be closed or destroyed while the request runs, so the handle is tested again
// after the co_await before it is used.
QCoro::Task<void> loadBankList(LivePage<SelectBankDialog> dialog)
{
    try {
        QList<BankCardInfo> cards = co_await bankCardService().bankCardList();
        if (dialog)
            dialog->setCards(std::move(cards));
    } catch (...) {
        // A user who has already closed the dialog gets no toast, and finish() isn't called a
        // second time.
        if (!dialog || dialog->isFinished())
            co_return;
        MyToast::show(QStringLiteral("银行卡获取失败"));
        dialog->finish();
    }
}

} // namespace select_bank_dialog

SelectBankDialog::SelectBankDialog(QWidget *host, bool isAgentFee)
    : ModalOverlay(host)
    , m_isAgentFee(isAgentFee)
    , m_card(new RoundedCard(Qt::white, 5, this))
{
    setObjectName(QStringLiteral("SelectBankDialog"));
    // What it picks: the card a cash-out is paid to.
    setTitle(QStringLiteral("银行卡"));
    m_column = new QVBoxLayout(m_card);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_content = new ViewStateBusyWidget;
    m_column->addWidget(m_content);
}

// Not a coroutine itself: the dialog is created and opened, and the load started, during the call,
// before the caller awaits the returned task.
QCoro::Task<QVariant> SelectBankDialog::show(QWidget *context, bool isAgentFee)
{
    auto *dialog = new SelectBankDialog(MinePanels::host(context), isAgentFee);
    dialog->open();
    // One load per opening.
    startDetached(select_bank_dialog::loadBankList(dialog));
    return ModalOverlay::wait(dialog);
}

void SelectBankDialog::setCards(QList<BankCardInfo> cards)
{
    using namespace select_bank_dialog;
    // Stored first, since buildCard() reads its card from m_cards and layoutContent() takes the
    // height from its size.
    m_cards = std::move(cards);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // On a repeated call the old row pointers would dangle once the old content is deleted below.
    m_cardRows.clear();
    for (int i = 0; i < m_cards->size(); ++i) {
        QWidget *row = buildCard(i);
        m_cardRows << row;
        rows->addWidget(row);
    }
    rows->addWidget(band());
    RippleWidget *add = centredRow(QStringLiteral("添加银行卡"), Qt::black, true);
    add->setObjectName(QStringLiteral("addCard"));
    add->setOnTap([self = LivePage<SelectBankDialog>(this)] {
        if (self)
            self->finish(true);
    });
    m_addRow = add;
    rows->addWidget(add);
    rows->addWidget(band());
    RippleWidget *cancel = centredRow(QStringLiteral("取消"), AppStyle::starRed, false);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setOnTap([self = LivePage<SelectBankDialog>(this)] {
        if (self)
            self->finish();
    });
    m_cancelRow = cancel;
    rows->addWidget(cancel);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // Deleting the old content, at first the busy view, also takes it out of m_column, so the list
    // has the column to itself.
    delete m_content;
    m_content = scroll;
    m_column->addWidget(scroll);
    layoutContent();
}

// The tap handler keeps the index, not the card; chooseCard() looks it up in m_cards. Rows and
// m_cards are replaced together, so the indices match.
QWidget *SelectBankDialog::buildCard(int index)
{
    const BankCardInfo &card = m_cards->at(index);
    auto *content = new QWidget;
    content->setFixedHeight(select_bank_dialog::kRowHeight);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 10, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(BankCardViews::head(card, BankCardViews::choiceTitle(card)), 1);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    rule->setPalette(QPalette(AppStyle::rule));
    layout->addWidget(rule);
    auto *row = new RippleWidget(content);
    row->setObjectName(QStringLiteral("cardRow"));
    row->setText(BankCardViews::choiceTitle(card) + QLatin1Char(' ') + BankCardViews::subtitle(card));
    row->setBackgroundColor(Qt::white);
    row->setOnTap([self = LivePage<SelectBankDialog>(this), index] {
        if (self)
            self->chooseCard(index);
    });
    return row;
}

// Ignores a call before the load, an index outside the list and a second choice after the dialog
// has finished.
void SelectBankDialog::chooseCard(int index)
{
    if (!m_cards || index < 0 || index >= m_cards->size() || isFinished())
        return;
    const BankCardInfo &card = m_cards->at(index);
    // The refusal leaves the dialog open, so another card can still be picked.
    if (m_isAgentFee && convertBankCardType(card.type) == BankCardType::person) {
        LoadingOverlay::showError(QStringLiteral("代理费只能提现到机构账户"));
        return;
    }
    finish(QVariant::fromValue(card));
}

// Centres the card at its natural height within the limits. In a 1000 x 800 overlay, three cards
// need 3 * 70 + 2 * 10 + 2 * 52 = 334, giving a 480 x 334 card at (260, 233). Ten cards would need
// 824, so the height stops at 600 and the list scrolls. Until the cards arrive the height is 120.
void SelectBankDialog::layoutContent()
{
    using namespace select_bank_dialog;
    const int w = std::min(kMaxWidth, width() - 40);
    int natural = kLoadingHeight;
    if (m_cards)
        natural = int(m_cards->size()) * kRowHeight + 2 * kBandHeight + 2 * 52;
    const int h = std::max(0, std::min({ kMaxHeight, height() - 40, natural }));
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

#include "moc_select_bank_dialog.cpp"
