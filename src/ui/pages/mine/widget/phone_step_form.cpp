/*
 * Lays out the form shared by the phone number steps and hands its live widgets back to the page.
 * build() fills a card with two rows from titledField(), hangs the submit button under it and
 * returns plain pointers, through which the page reads the input. requireText() is the check a
 * submit handler can run on a field before it sends anything.
 */
#include "ui/pages/mine/widget/phone_step_form.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/sms_code_btn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor kPhoneGround = QColor::fromRgba(0xFFF5F5F5);

// Adds the title and, below it, a row where the field takes the spare width and the trailing
// widget, which may be null, keeps the right end.
QLineEdit *titledField(QVBoxLayout *column, const QString &title, int maxLength, QWidget *trailing, QWidget *card)
{
    auto *label = new QLabel(title, card);
    AppStyle::setTextLook(label, AppStyle::secondaryText, 12);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    auto *field = new QLineEdit(card);
    field->setPlaceholderText(QStringLiteral("请输入"));
    field->setAccessibleName(title);
    field->setFrame(false);
    // The limit also cuts pasted text: 11 characters for the number, 6 for the code.
    field->setMaxLength(maxLength);
    field->setInputMethodHints(getTextInputType(InputType::phone));
    field->setFont(AppStyle::font(15));
    QPalette palette = field->palette();
    // A transparent base lets the white of the card show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    row->addWidget(field, 1);
    if (trailing)
        row->addWidget(trailing);
    column->addLayout(row);
    return field;
}

} // namespace

PhoneStepForm PhoneStepForm::build(QWidget *page, const QString &phoneTitle, const QString &buttonText,
    std::function<QCoro::Task<bool>()> sendSmsCode, std::function<void()> onSubmit)
{
    PhoneStepForm form;
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(kPhoneGround));
    auto *card = new RoundedCard(Qt::white, 5);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 12, 16, 12);
    cardColumn->setSpacing(6);
    form.phone = titledField(cardColumn, phoneTitle, 11, nullptr, card);
    form.phone->setObjectName(QStringLiteral("phone"));
    cardColumn->addWidget(new HDivider(AppStyle::rule, 1, QMargins(0, 6, 0, 6), card));
    // Made before the code row, because titledField() places it at the end of that row.
    form.sms = new SmsCodeBtn(std::move(sendSmsCode), false, 60, card);
    form.code = titledField(cardColumn, QStringLiteral("输入手机验证码"), 6, form.sms, card);
    form.code->setObjectName(QStringLiteral("code"));
    auto *bottom = new AppBottomButton(buttonText, true, std::move(onSubmit));
    form.submit = bottom->button();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyScrollView({ card }, QMargins(12, 12, 12, 12), bottom, page));
    // Needs form.submit, so it has to follow the creation of the bottom button.
    KeyboardFocus::submitOnEnter(page, form.submit);
    return form;
}

// Tests for emptiness without trimming: a single space counts as text and passes.
bool requireText(const QLineEdit *field, const QString &message)
{
    if (!field->text().isEmpty())
        return true;
    LoadingOverlay::showInfo(message);
    return false;
}
