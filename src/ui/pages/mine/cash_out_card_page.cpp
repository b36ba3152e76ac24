/*
 * Lays out and runs the form that asks for a withdrawal to a bank card. The constructor builds the
 * rows once, starts the model's load and from then on refreshes the card row whenever the model
 * signals a change. The dialogs and the photo picker are coroutines that leave their result in the
 * model or in the two optional invoice fields; submit() reads these, stops at the first one
 * missing and hands the rest to the model. The invoice rows and their labels exist only for agent
 * bills. A coroutine that touches the page after an await tests its LivePage handle first.
 */
#include "ui/pages/mine/cash_out_card_page.h"

#include "ui/dialog/action_sheets.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/view_model/cash_out_card_model.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/mine/widget/select_bank_dialog.h"
#include "ui/util/k_file_picker.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace cash_out_card_page {

QLabel *rowLabel(const QString &text, const QColor &color = Qt::black, qreal size = 14)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, size);
    return label;
}

// A separator one pixel high. A plain QWidget does not fill itself with its palette colour unless
// autoFillBackground is on, so without that flag the line would not show.
QWidget *rule()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(AppStyle::rule));
    return line;
}

QLabel *arrow()
{
    auto *label = new QLabel;
    label->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint, 2));
    return label;
}

// Writes the value in black or, without one, the placeholder in the hint colour. Going through
// here for both keeps text and colour in step: a label that starts as a grey prompt turns black
// once a choice is passed in.
void setPlaceholder(QLabel *label, const std::optional<QString> &value, const QString &placeholder)
{
    label->setText(value ? *value : placeholder);
    AppStyle::setTextLook(label, value ? QColor(Qt::black) : AppStyle::hint, 14);
}

} // namespace cash_out_card_page

// The order matters as well as the contents: submit() sends a type as its place in this list plus
// one, so the first goes out as "1" and the fourth as "4". Moving or inserting an entry changes
// those codes.
const QList<CashOutCardPage::InvoiceType> &CashOutCardPage::invoiceTypes()
{
    static const QList<InvoiceType> types = { { QStringLiteral("普票"), 100 }, { QStringLiteral("专票1%"), 101 },
        { QStringLiteral("专票3%"), 103 }, { QStringLiteral(" 专票6%"), 106 } };
    return types;
}

// Rounds cents × factor ÷ 106 by adding half the divisor, with both sides doubled so that the half
// stays whole. For 10000 cents and factor 100, scaled is 1000000 and (2000000 + 106) / 212 gives
// 9434; factor 106 gives the 10000 back. Integer division cuts towards zero, so a negative amount
// is negated, rounded and negated again. The index must lie within invoiceTypes(), as at()
// requires.
qint64 CashOutCardPage::afterTaxCents(qint64 cents, int invoiceTypeIndex)
{
    const qint64 scaled = cents * invoiceTypes().at(invoiceTypeIndex).factorPercent;
    // Halves away from zero, in integers.
    return scaled >= 0 ? (scaled * 2 + 106) / 212 : -((-scaled * 2 + 106) / 212);
}

// The order of the body counts: buildForm() reads the bill type and amount set in the initialiser
// list, and update() writes to labels that buildForm() has made.
CashOutCardPage::CashOutCardPage(BillType billType, QStringList billIds, qint64 amountCents, QWidget *parent)
    : QWidget(parent)
    , m_billType(billType)
    , m_billIds(std::move(billIds))
    , m_amountCents(amountCents)
    , m_model(new CashOutCardModel(this))
{
    setObjectName(QStringLiteral("CashOutCardPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<CashOutCardModel> model(m_model);
    ViewStateOptions states;
    // The retry holds a QPointer, which turns null when the model is destroyed, so a retry that
    // comes too late does nothing.
    states.retry = [model, billType] {
        if (model)
            startDetached(model->initData(billType));
    };
    // The form counts as content even with no card loaded, since the card row has a text of its
    // own for that case.
    states.hasContent = [] { return true; };
    m_stack = new ViewStateView(m_model, buildForm(), std::move(states));
    column->addWidget(m_stack);
    // Connected before the load starts, so that a change signalled during the load is not missed.
    connect(m_model, &BaseModel::changed, this, &CashOutCardPage::update);
    startDetached(m_model->initData(m_billType));
    // Fills the card row at once instead of waiting for the model's first signal.
    update();
}

// Makes the scrolling rows and, outside the scroll area, the bar with the submit button, so the
// button stays in place while the rows move. The widgets that later change are kept in members.
// For bills other than agent ones the invoice members stay null.
QWidget *CashOutCardPage::buildForm()
{
    using namespace cash_out_card_page;
    LivePage<CashOutCardPage> self(this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 10, 0, 10);
    rows->setSpacing(0);

    auto *card = new QWidget;
    auto *cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(16, 12, 16, 12);
    cardLayout->setSpacing(10);
    m_cardIcon = new QWidget;
    m_cardIcon->setFixedSize(36, 36);
    // The constructor installs the layout on the icon widget, which then owns it; updateCard()
    // fetches it again through layout() to swap the icon.
    new QHBoxLayout(m_cardIcon);
    m_cardIcon->layout()->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(m_cardIcon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_cardTitle = rowLabel(QString(), Qt::black, 15);
    m_cardTitle->setObjectName(QStringLiteral("cardTitle"));
    texts->addWidget(m_cardTitle);
    m_cardSubtitle = rowLabel(QString(), AppStyle::secondaryText, 12);
    texts->addWidget(m_cardSubtitle);
    cardLayout->addLayout(texts, 1);
    cardLayout->addWidget(arrow());
    auto *cardRow = new RippleWidget(card);
    cardRow->setObjectName(QStringLiteral("cardRow"));
    cardRow->setBackgroundColor(Qt::white);
    // The model is asked at the moment of the tap, not when the row is built, so the same row
    // leads to adding a card while there is none and to choosing one afterwards.
    cardRow->setOnTapTask([self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        if (self->m_model->currBankCard())
            co_await self->showSelectBankDialog();
        else
            co_await self->navAddBankPage();
    });
    m_cardRow = cardRow;
    rows->addWidget(cardRow);
    rows->addWidget(rule());

    auto *amount = new QWidget;
    amount->setAutoFillBackground(true);
    amount->setPalette(QPalette(Qt::white));
    auto *amountRow = new QHBoxLayout(amount);
    amountRow->setContentsMargins(16, 14, 16, 14);
    // The cents become a fraction only for display; the tax sum in afterTaxCents() stays in
    // integers.
    auto *amountText = rowLabel(
        QStringLiteral("提现金额：") + StringUtils::formatAmount(double(m_amountCents) / 100.0) + QStringLiteral("元"));
    amountText->setObjectName(QStringLiteral("amount"));
    amountRow->addWidget(amountText);
    rows->addWidget(amount);

    // Everything the agent branch creates is needed by showSelectInvoiceTypeDialog() and
    // chooseInvoice(), which write to these labels without a null test. Both are therefore for
    // agent bills only.
    if (m_billType == BillType::agent) {
        rows->addSpacing(10);
        auto *typeBox = new QWidget;
        auto *typeColumn = new QVBoxLayout(typeBox);
        typeColumn->setContentsMargins(16, 10, 16, 10);
        typeColumn->setSpacing(4);
        typeColumn->addWidget(rowLabel(QStringLiteral("发票类型"), AppStyle::secondaryText, 13));
        m_invoiceType = rowLabel(QString());
        m_invoiceType->setObjectName(QStringLiteral("invoiceType"));
        setPlaceholder(m_invoiceType, std::nullopt, QStringLiteral("请选择"));
        typeColumn->addWidget(m_invoiceType);
        auto *typeRow = new RippleWidget(typeBox);
        typeRow->setObjectName(QStringLiteral("invoiceTypeRow"));
        typeRow->setText(QStringLiteral("发票类型"));
        typeRow->setBackgroundColor(Qt::white);
        typeRow->setOnTapTask([self]() -> QCoro::Task<void> {
            if (self)
                co_await self->showSelectInvoiceTypeDialog();
        });
        rows->addWidget(typeRow);
        rows->addWidget(rule());
        auto *taxBox = new QWidget;
        taxBox->setAutoFillBackground(true);
        taxBox->setPalette(QPalette(Qt::white));
        auto *taxColumn = new QVBoxLayout(taxBox);
        taxColumn->setContentsMargins(16, 10, 16, 10);
        taxColumn->setSpacing(4);
        taxColumn->addWidget(rowLabel(QStringLiteral("税后金额"), AppStyle::secondaryText, 13));
        m_afterTax = rowLabel(QString());
        m_afterTax->setObjectName(QStringLiteral("afterTax"));
        setPlaceholder(m_afterTax, std::nullopt, QStringLiteral("自动计算"));
        taxColumn->addWidget(m_afterTax);
        rows->addWidget(taxBox);

        rows->addSpacing(10);
        auto *invoice = new QWidget;
        auto *invoiceRow = new QHBoxLayout(invoice);
        invoiceRow->setContentsMargins(16, 16, 16, 16);
        invoiceRow->setSpacing(8);
        invoiceRow->addStretch(1);
        m_invoiceIcon = new QLabel;
        m_invoiceIcon->setPixmap(
            svgIcon(QStringLiteral(":/assets/images/icon_add_btn.svg"), QSize(20, 20), std::nullopt, 2));
        invoiceRow->addWidget(m_invoiceIcon);
        m_invoiceText = rowLabel(QStringLiteral("添加发票"));
        m_invoiceText->setObjectName(QStringLiteral("invoiceText"));
        invoiceRow->addWidget(m_invoiceText);
        invoiceRow->addStretch(1);
        auto *invoiceButton = new RippleWidget(invoice);
        invoiceButton->setObjectName(QStringLiteral("invoiceButton"));
        invoiceButton->setText(QStringLiteral("添加发票"));
        invoiceButton->setBackgroundColor(Qt::white);
        invoiceButton->setOnTapTask([self]() -> QCoro::Task<void> {
            if (self)
                co_await self->chooseInvoice();
        });
        rows->addWidget(invoiceButton);
    }
    rows->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    MyButton::Options options;
    options.key = QStringLiteral("submit");
    options.text = QStringLiteral("确认提交");
    options.fontSize = 15;
    options.radius = 6;
    // A plain callback cannot await, so the submission is started detached; submit() itself turns
    // away a second tap while one is running.
    options.onTap = [self] {
        if (self)
            startDetached(self->submit());
    };
    m_submit = new MyButton(options);
    auto *bar = new QWidget;
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(Qt::white));
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(16, 10, 16, 10);
    barLayout->addWidget(m_submit);
    column->addWidget(bar);
    return form;
}

void CashOutCardPage::update()
{
    updateCard();
}

// Rebuilds the card row from the model's current card. It may run any number of times, since it
// first clears what the last run left.
void CashOutCardPage::updateCard()
{
    const std::optional<BankCardInfo> &card = m_model->currBankCard();
    QLayout *iconLayout = m_cardIcon->layout();
    // A layout item does not own its widget, so the two are deleted separately. Without this loop
    // each model change would add another icon beside the old one.
    while (QLayoutItem *item = iconLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without a card the icon and subtitle are hidden, and both are shown again below once there
    // is one.
    if (!card) {
        m_cardIcon->hide();
        m_cardTitle->setText(QStringLiteral("请先添加银行卡"));
        m_cardSubtitle->hide();
        static_cast<RippleWidget *>(m_cardRow)->setText(QStringLiteral("请先添加银行卡"));
        return;
    }
    iconLayout->addWidget(BankCardViews::icon(card->type));
    m_cardIcon->show();
    m_cardTitle->setText(BankCardViews::choiceTitle(*card));
    m_cardSubtitle->setText(BankCardViews::subtitle(*card));
    m_cardSubtitle->show();
    // The row's own text repeats title and subtitle, so it has to be set anew with them. The cast
    // holds because buildForm() stores a RippleWidget in this member.
    static_cast<RippleWidget *>(m_cardRow)->setText(m_cardTitle->text() + QLatin1Char(' ') + m_cardSubtitle->text());
}

// The dialog answers with one of two types: a BankCardInfo is the chosen card, and a bool that is
// true asks for the page that adds one. Any other result leaves the current card as it is.
QCoro::Task<void> CashOutCardPage::showSelectBankDialog()
{
    LivePage<CashOutCardPage> self(this);
    const QVariant result = co_await SelectBankDialog::show(this, m_billType == BillType::agent);
    if (!self)
        co_return;
    // The exact type is compared, not convertibility, so that the two answers cannot be mistaken
    // for each other.
    if (result.metaType() == QMetaType::fromType<BankCardInfo>())
        m_model->setCurrBankCard(result.value<BankCardInfo>());
    else if (result.metaType() == QMetaType::fromType<bool>() && result.toBool())
        co_await navAddBankPage();
}

QCoro::Task<void> CashOutCardPage::navAddBankPage()
{
    LivePage<CashOutCardPage> self(this);
    const QVariant result = co_await MinePanels::open(
        this, new BankCardAddPage, QStringLiteral("添加银行卡"), DialogHelper::defaultWidthFlex);
    // An empty QVariant reads as false, so a panel closed without a result ends here, like one
    // that answered false.
    if (!self || !result.toBool())
        co_return;
    // The cards again, under the spinner, with the new card among them.
    std::optional<PendingSubmit> reload = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    // No guard was given, so nothing is reloaded. Otherwise it stays in scope until the load below
    // has finished.
    if (!reload)
        co_return;
    static_cast<void>(co_await m_model->initData(m_billType));
}

// The sheet's labels are made in the order of invoiceTypes(), so the index it returns serves for
// the label, the factor and later the code that is sent.
QCoro::Task<void> CashOutCardPage::showSelectInvoiceTypeDialog()
{
    LivePage<CashOutCardPage> self(this);
    QStringList labels;
    for (const InvoiceType &type : invoiceTypes())
        labels << type.type;
    const std::optional<int> index
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("发票类型"), labels);
    if (!self || !index)
        co_return;
    // Kept for submit(). Closing the sheet without a choice returns above and leaves an earlier
    // choice and its after-tax amount standing.
    m_invoiceTypeIndex = *index;
    cash_out_card_page::setPlaceholder(m_invoiceType, labels.at(*index), QString());
    const QString afterTax = StringUtils::formatAmount(double(afterTaxCents(m_amountCents, *index)) / 100.0);
    cash_out_card_page::setPlaceholder(m_afterTax, afterTax, QString());
}

// Takes the first of the picked photos and ignores the rest. Picking again replaces the path,
// while picking nothing keeps the earlier one.
QCoro::Task<void> CashOutCardPage::chooseInvoice()
{
    LivePage<CashOutCardPage> self(this);
    const QList<KFile> files = co_await KFilePicker::pickPhotos();
    if (!self || files.isEmpty())
        co_return;
    m_invoicePath = files.first().path;
    m_invoiceText->setText(QStringLiteral("发票已添加"));
    m_invoiceIcon->hide();
}

void CashOutCardPage::setSubmitting(bool submitting)
{
    m_submit->setChild(submitting ? new ButtonProgressIndicator : nullptr);
}

// Checks, sends and closes. The pending test comes before the checks, so a tap during a running
// submission does not raise a message either.
QCoro::Task<void> CashOutCardPage::submit()
{
    if (PendingSubmit::isPending(this))
        co_return;
    // The checks run in the order of the form and the first one missing gives the message. The two
    // invoice checks apply to agent bills alone.
    QString message;
    if (!m_model->currBankCard())
        message = QStringLiteral("请选择银行卡");
    else if (m_billType == BillType::agent && !m_invoiceTypeIndex)
        message = QStringLiteral("请选择发票类型");
    else if (m_billType == BillType::agent && !m_invoicePath)
        message = QStringLiteral("请添加发票");
    if (!message.isEmpty()) {
        MyToast::show(message);
        co_return;
    }
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<CashOutCardPage> self(this);
    setSubmitting(true);
    // The code is the index plus one: index 0 becomes "1", index 3 becomes "4". It stays empty for
    // other bills, where no row opens the type sheet.
    std::optional<QString> typeCode;
    if (m_invoiceTypeIndex)
        typeCode = QString::number(*m_invoiceTypeIndex + 1);
    const bool applied = co_await m_model->applyCash(m_billIds, m_billType, m_invoicePath, typeCode);
    // Ended before the page is tested, so the pending state is closed even when the page has gone
    // meanwhile. The guard is a local of the coroutine and does not depend on the page.
    submit->end();
    if (!self)
        co_return;
    setSubmitting(false);
    // After a failure the page stays open with card, type and photo unchanged, ready for another
    // try.
    if (!applied)
        co_return;
    // Closed first, so the success is said over what stays: said over the
    // panel, it would be shown again as it moved off the closed panel.
    MinePanels::close(this, true);
    LoadingOverlay::showSuccess(QStringLiteral("提现成功"));
}

#include "moc_cash_out_card_page.cpp"
