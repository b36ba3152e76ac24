/*
 * Builds the form for a new bank card and sends it through BankCardModel. The account type and the
 * bank are set by coroutines that wait for a sheet or a panel and then write the answer into the
 * fields, while the card number passes through formatCardNo() on its way into its field. submit()
 * ties these together: it runs validate(), strips the blanks from the number, awaits the model's
 * add and closes the panel with true on success. Since the page may be destroyed during a wait,
 * the code holds a LivePage and tests it before touching members again.
 */
#include "ui/pages/mine/bank_card_add_page.h"

#include "config/input_config.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/bank_organ_choose_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/input_lock.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/star_text.h"
#include "util/start_detached.h"
#include "util/string_split_util.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bank_card_add_page {

constexpr int kFieldLimit = 50;

// One white block of form rows; the fields of the rows are handed back.
QWidget *block(const QList<FormFieldItem> &items)
{
    // Rows with several views, such as a title above its field, go into the column view by view in
    // the order the item lists them.
    auto *widget = new QWidget;
    widget->setAutoFillBackground(true);
    widget->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(6);
    for (const FormFieldItem &item : items) {
        for (QWidget *view : item.views)
            column->addWidget(view);
    }
    return widget;
}

} // namespace bank_card_add_page

BankCardAddPage::BankCardAddPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new BankCardModel(this))
    , m_bankTypes({ QStringLiteral("个人账户"), QStringLiteral("机构账户") })
{
    OrganisationScope::markPersonal(this);
    using namespace bank_card_add_page;
    setObjectName(QStringLiteral("BankCardAddPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    // The tap callbacks below capture this guard instead of the bare page pointer, so a tap that
    // arrives after the page has gone does nothing.
    LivePage<BankCardAddPage> self(this);

    FormFieldOptions typeOptions;
    typeOptions.hint = QLatin1String("");
    typeOptions.onTap = [self] {
        if (self)
            startDetached(self->showChooseType());
    };
    FormFieldItem type = buildVerticalTitleTextFieldItem(QStringLiteral("账户类型"), typeOptions);
    m_type = type.field;
    m_type->setObjectName(QStringLiteral("accountType"));
    // The form starts as a personal account, which agrees with the title "姓名" given to the name
    // row below. isPersonType() reads this text, so the field must not be left empty.
    m_type->setText(m_bankTypes.first());

    FormFieldOptions textOptions;
    textOptions.hint = QStringLiteral("请输入");
    textOptions.textLength = kFieldLimit;
    FormFieldItem name = buildVerticalTitleTextFieldItem(QStringLiteral("姓名"), textOptions);
    m_name = name.field;
    m_name->setObjectName(QStringLiteral("accountName"));
    // The cast relies on the second view of a titled row being its StarText. If the order of the
    // views in buildVerticalTitleTextFieldItem changes, this index must change with it. The
    // pointer is kept because the title follows the account type.
    m_nameTitle = static_cast<StarText *>(name.views.at(1));

    FormFieldOptions cardOptions;
    cardOptions.hint = QStringLiteral("请输入");
    cardOptions.inputType = InputType::number;
    FormFieldItem cardNo = buildVerticalTitleTextFieldItem(QStringLiteral("银行卡号"), cardOptions);
    m_cardNo = cardNo.field;
    m_cardNo->setObjectName(QStringLiteral("cardNo"));
    // A desktop has no number keyboard to keep letters out, so the filter
    // keeps only digits and the blanks of the grouping. The line input checks the text it was handed back once more:
    // that text is the result of this edit, not a new edit to cut.
    auto lastShown = std::make_shared<QString>();
    // The formatter shares lastShown between its calls. A new text is formatted and remembered;
    // when that same text comes back for the second check it is returned untouched. Without this
    // the grouped number would be cut again: 24 digits entered without blanks pass the limit, but
    // grouped in fours they are longer than 24 characters.
    applyInputFormatters(m_cardNo, { [lastShown](const QString &, const QString &text) -> std::optional<QString> {
        if (text != *lastShown)
            *lastShown = formatCardNo(text);
        return *lastShown;
    } });
    // Editing happens only at the end.
    connect(m_cardNo, &QLineEdit::cursorPositionChanged, m_cardNo, [edit = m_cardNo](int, int position) {
        // Moving the cursor emits this signal again, but then the position equals the length and
        // the test ends it. With six characters in the field, a click at 3 moves the cursor to 6,
        // and the second call with 6 does nothing.
        if (position != edit->text().size())
            edit->setCursorPosition(int(edit->text().size()));
    });

    FormFieldOptions bankOptions;
    bankOptions.hint = QStringLiteral("请选择");
    bankOptions.textLength = kFieldLimit;
    bankOptions.onTap = [self] {
        if (self)
            startDetached(self->chooseBankParent());
    };
    FormFieldItem bank = buildVerticalTitleTextFieldItem(QStringLiteral("开户行"), bankOptions);
    m_bankName = bank.field;
    m_bankName->setObjectName(QStringLiteral("bankName"));

    // The branch shares the options of the name row, so a change to textOptions after this point
    // would reach neither of them.
    FormFieldItem branch = buildVerticalTitleTextFieldItem(QStringLiteral("开户行支行名称"), textOptions);
    m_openBank = branch.field;
    m_openBank->setObjectName(QStringLiteral("openBank"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *form = new QWidget;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 10, 0, 10);
    formColumn->setSpacing(10);
    formColumn->addWidget(block({ type }));
    formColumn->addWidget(block({ name, cardNo, bank, branch }));
    formColumn->addStretch(1);
    scroll->setWidget(form);
    // The stretch gives spare height to the scrolling form, which keeps the confirm bar at the
    // bottom of the page however short the form is.
    column->addWidget(scroll, 1);

    MyButton::Options submitOptions;
    submitOptions.key = QStringLiteral("confirm");
    submitOptions.text = QStringLiteral("确认");
    submitOptions.fontSize = 15;
    submitOptions.radius = 6;
    submitOptions.onTap = [self] {
        if (self)
            startDetached(self->submit());
    };
    auto *bar = new QWidget;
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(Qt::white));
    auto *barRow = new QVBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    auto *confirm = new MyButton(submitOptions);
    barRow->addWidget(confirm);
    column->addWidget(bar);
    KeyboardFocus::submitOnEnter(form, confirm);
}

QString BankCardAddPage::formatCardNo(const QString &text)
{
    // Works on a copy, as remove() edits the string in place. The cut to kCardNoLimit comes after
    // foreign characters are gone and before the regrouping, so letters don't use up the limit but
    // blanks already in the text do: five groups of four with four blanks between them make
    // exactly 24.
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9 ]")));
    return StringSplitUtil::splitStr(inputDenys(digits.left(kCardNoLimit)));
}

bool BankCardAddPage::isPersonType() const
{
    // The field's text is the only record of the chosen type. It must therefore hold an entry of
    // m_bankTypes word for word; a translated or decorated text would count as a company account.
    return m_type->text() == m_bankTypes.first();
}

QString BankCardAddPage::nameLabel() const
{
    return isPersonType() ? QStringLiteral("姓名") : QStringLiteral("开户名");
}

void BankCardAddPage::setSelectedBank(const BankOrgan &bank)
{
    // The bank and its shown name are set together, because validate() and submit() look at
    // m_selectedBank and not at the field. Writing only the field would still leave the bank
    // missing.
    m_selectedBank = bank;
    m_bankName->setText(bank.bankName);
}

QCoro::Task<void> BankCardAddPage::showChooseType()
{
    LivePage<BankCardAddPage> self(this);
    const std::optional<int> index
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("账户类型"), m_bankTypes);
    if (!self)
        co_return;
    // Runs before the test of the index, so it happens for a dismissed sheet as well as for a
    // choice.
    KeyboardUtil::closeKeyboard(this);
    if (!index)
        co_return;
    // The type goes first because nameLabel() reads it back. Index 1 writes "机构账户", and the two
    // lines below then get "开户名" for both the visible title and the accessible name.
    m_type->setText(m_bankTypes.at(*index));
    m_nameTitle->setStarText(nameLabel());
    m_name->setAccessibleName(nameLabel());
}

QCoro::Task<void> BankCardAddPage::chooseBankParent()
{
    LivePage<BankCardAddPage> self(this);
    const QVariant result = co_await MinePanels::open(
        this, new BankOrganChoosePage, QStringLiteral("选择开户行"), DialogHelper::defaultWidthFlex);
    // A panel closed without a choice gives a result of another type or none, and the bank picked
    // earlier then stays.
    if (self && result.metaType() == QMetaType::fromType<BankOrgan>())
        setSelectedBank(result.value<BankOrgan>());
}

bool BankCardAddPage::validate()
{
    // Checks in the order of the rows and stops at the first gap, so one message is shown at a
    // time. The tests are for empty text only: a name made of blanks passes.
    QString message;
    if (m_name->text().isEmpty())
        message = QStringLiteral("请输入") + nameLabel();
    else if (m_cardNo->text().isEmpty())
        message = QStringLiteral("请输入银行卡号");
    else if (!m_selectedBank)
        message = QStringLiteral("请选择开户行");
    else if (m_openBank->text().isEmpty())
        message = QStringLiteral("请输入开户行支行名称");
    if (message.isEmpty())
        return true;
    LoadingOverlay::showInfo(message);
    return false;
}

QCoro::Task<void> BankCardAddPage::submit()
{
    // The pending test comes first, so pressing again during a running add neither validates nor
    // shows a message.
    if (PendingSubmit::isPending(this) || !validate())
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<BankCardAddPage> self(this);
    // Lives until the coroutine ends, so it spans the whole wait for the add.
    const InputLock lock(this);
    QString cardNo = m_cardNo->text();
    cardNo.remove(QLatin1Char(' '));
    // m_selectedBank can be dereferenced here because validate() has just refused a form without
    // one. The number goes out without its grouping: "6222 0212" is sent as "62220212".
    const bool added = co_await m_model->add(isPersonType() ? BankCardType::person : BankCardType::company,
        m_name->text(), cardNo, m_selectedBank->bankCodeId, m_selectedBank->bankName, m_openBank->text());
    // Ended before the page is tested, so this step is reached whether the add worked, failed or
    // outlived the page. After a failure the form stays open with its entries.
    submit->end();
    if (!self || !added)
        co_return;
    // Said once the panel has closed, over what stays: said over the panel,
    // it would be shown again as it moved off.
    MinePanels::close(this, true);
    LoadingOverlay::showSuccess(QStringLiteral("添加成功"));
}

#include "moc_bank_card_add_page.cpp"
