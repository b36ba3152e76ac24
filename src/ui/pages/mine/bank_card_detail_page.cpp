/*
 * Shows a single card and unbinds it on request. The constructor lays out the card and wires the
 * button to deleteCard(), which awaits the model and, on success, first emits unbound() and then
 * closes the panel with true. Whoever opened the panel can thus drop the card at once from the
 * signal and reload from the result.
 */
#include "ui/pages/mine/bank_card_detail_page.h"

#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "util/string_split_util.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

BankCardDetailPage::BankCardDetailPage(BankCardInfo bankCardInfo, QWidget *parent)
    : QWidget(parent)
    , m_card(std::move(bankCardInfo))
    , m_model(new BankCardModel(this))
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("BankCardDetailPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto *card = new RoundedCard(Qt::white, 6);
    card->setObjectName(QStringLiteral("cardBlock"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    cardColumn->setSpacing(14);
    // Reads m_card and not the constructor's parameter, which was moved from in the initialiser
    // list and no longer holds the card.
    cardColumn->addWidget(BankCardViews::head(m_card));
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    rule->setPalette(QPalette(AppStyle::rule));
    cardColumn->addWidget(rule);
    auto *number = new QLabel(StringSplitUtil::getPayCodeStyleStr(m_card.bankCardNo));
    number->setObjectName(QStringLiteral("cardNo"));
    number->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(number, Qt::black, 20, true);
    cardColumn->addWidget(number);
    column->addWidget(card);

    auto *text = new QLabel(QStringLiteral("解绑"));
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(0, 14, 0, 14);
    AppStyle::setTextLook(text, Qt::black, 15);
    auto *unbind = new RippleWidget(text, this);
    unbind->setObjectName(QStringLiteral("unbind"));
    unbind->setText(QStringLiteral("解绑"));
    unbind->setBackgroundColor(Qt::white);
    unbind->setCornerRadius(6);
    // The task is awaited here and not detached, so the button's task lasts as long as the
    // unbinding itself.
    unbind->setOnTapTask([self = LivePage<BankCardDetailPage>(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->deleteCard();
    });
    // It unbinds at once, asking nothing.
    markDestructive(unbind);
    m_unbind = unbind;
    column->addWidget(unbind);
    column->addStretch(1);
}

QCoro::Task<void> BankCardDetailPage::deleteCard()
{
    // begin() yields nothing when no new submit may start, and the press is then dropped before a
    // request goes out.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<BankCardDetailPage> self(this);
    const bool done = co_await m_model->deleteCard(m_card.id);
    // The page goes at once on success: "解绑成功" goes with its spinner.
    submit->endWithMessage();
    // The page may have been destroyed during the wait, so self is tested before the signal and
    // the close. When the unbinding fails neither happens, and the card stays open for another
    // try.
    if (self && done) {
        // The list drops the card first: the keys come back to the card in its place.
        emit unbound(m_card.id);
        // The value true is what BankCardPage::navDetailPage() tests before it loads the list
        // again.
        MinePanels::close(this, true);
    }
}

#include "moc_bank_card_detail_page.cpp"
