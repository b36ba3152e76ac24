/*
 * Lets the user pick a number of days on a wheel and reports it once the dialog is confirmed.
 * Tapping the field shows or hides the wheel, and a wheel change goes to the field's text and to
 * the page's callback. The dialog function passes a callback that stores the value in a shared
 * integer, which the confirm handler reads, so the handler needs nothing from the page.
 */
#include "ui/pages/case/reminder_time_update_dialog.h"

#include "ui/dialog/center_dialog.h"
#include "ui/router/navigator.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/wheel_picker.h"
#include "util/start_detached.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

ReminderTimeUpdatePage::ReminderTimeUpdatePage(std::function<void(int)> onDaysChanged, QWidget *parent)
    : QWidget(parent)
    , m_onDaysChanged(std::move(onDaysChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    m_card = new RoundedCard(Qt::white, 5);
    auto *cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(12, 0, 12, 0);
    cardColumn->setSpacing(0);
    FormFieldOptions options;
    options.hint = QStringLiteral("请选择天数");
    options.inputType = InputType::number;
    options.showStar = false;
    options.titleColor = Qt::black;
    options.titleSize = 12;
    options.onTap = [this] { togglePicker(); };
    const FormFieldItem item = buildVerticalTitleTextFieldItem(QStringLiteral("延长生效提醒时间"), options);
    for (QWidget *view : item.views)
        cardColumn->addWidget(view);
    m_days = item.field;
    column->addWidget(m_card);

    m_wheelBox = new RoundedCard(Qt::white, 0);
    // The member is a plain QWidget pointer, hence the cast. Only the lower corners are rounded,
    // since the box sits directly under the card with no spacing.
    static_cast<RoundedCard *>(m_wheelBox)->setCornerRadii(0, 0, 5, 5);
    auto *wheelColumn = new QVBoxLayout(m_wheelBox);
    wheelColumn->setContentsMargins(0, 0, 0, 0);
    QStringList days;
    for (int day = 1; day <= 30; ++day)
        days << QString::number(day);
    // The row height of the date picker's hour and minute wheels.
    m_wheel = new WheelPicker(days, 40);
    m_wheel->setObjectName(QStringLiteral("daysWheel"));
    wheelColumn->addWidget(m_wheel);
    connect(m_wheel, &WheelPicker::currentIndexChanged, this, [this](int index) {
        // Wheel indexes start at 0 but the days at 1: index 0 gives 1 and index 29 gives 30.
        m_days->setText(QString::number(index + 1));
        if (m_onDaysChanged)
            m_onDaysChanged(index + 1);
    });
    m_wheelBox->hide();
    column->addWidget(m_wheelBox, 1);
    column->addStretch(0);
}

void ReminderTimeUpdatePage::togglePicker()
{
    m_showPicker = !m_showPicker;
    m_wheelBox->setVisible(m_showPicker);
    // While open, the card drops its lower rounding to join the wheel box as one shape; closing
    // rounds all four corners again.
    if (m_showPicker)
        m_card->setCornerRadii(5, 5, 0, 0);
    else
        m_card->setRadius(5);
}

void showReminderTimeUpdateDialog(QWidget *context, const QString &name, std::function<void(int)> onDays)
{
    QWidget *host = Navigator::of(context);
    if (!host)
        host = context ? context->window() : nullptr;
    // This function returns while the dialog is still open, so the value lives in a shared pointer
    // that both callbacks copy.
    auto days = std::make_shared<int>(0);
    auto *page = new ReminderTimeUpdatePage([days](int value) { *days = value; });
    CenterDialog::Confirm confirm = [days, onDays](CenterDialog *dialog) {
        // Closed first, then reported.
        dialog->finish(true);
        if (onDays)
            onDays(*days);
    };
    startDetached(showCenterDialog(page, host, name, std::move(confirm), 300, 280));
}

#include "moc_reminder_time_update_dialog.cpp"
