/*
 * Builds a form row with its title above a line edit, and turns text boxes into fields that open a
 * picker. The builder makes the title, the input with its optional counter and calendar button,
 * and the divider, then returns them as loose views for the caller to place. When a tap action is
 * given, the input becomes read-only, and mouse, keys and calendar button all lead to that one
 * action.
 */
#include "ui/widgets/form_field_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/click_filter.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/star_text.h"
#include "ui/widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace form_field_item {

// A picker field opens its picker from the keys as from a click: Enter,
// Space, Alt+Down or F4, as a combo box does. The key stops here, so Enter
// does not also submit the form around the field.
class PickerKeys final : public QObject
{
public:
    PickerKeys(QWidget *field, std::function<void()> open)
        : QObject(field)
        , m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries the keypad modifier, which would otherwise fail the test
        // for no modifiers.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool opens = (mods == Qt::NoModifier
                               && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                   || key->key() == Qt::Key_Space || key->key() == Qt::Key_F4))
            || (mods == Qt::AltModifier && key->key() == Qt::Key_Down);
        if (!opens)
            return false;
        // A held key opens the picker once; its repeats are still swallowed, so they do not reach
        // the form.
        if (!key->isAutoRepeat() && m_open)
            m_open();
        return true;
    }

private:
    std::function<void()> m_open;
};

} // namespace form_field_item

void makePickerField(QWidget *field, std::function<void()> open)
{
    // A text box takes the mouse in its viewport.
    auto *box = qobject_cast<QAbstractScrollArea *>(field);
    QWidget *clicked = box ? box->viewport() : field;
    clicked->setCursor(Qt::PointingHandCursor);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setReadOnly(true);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        text->setReadOnly(true);
    // Read-only text boxes take no Tab; a picker field does.
    field->setFocusPolicy(Qt::StrongFocus);
    // The click filter gets a copy of the action; only the key filter after it may take the
    // original by move.
    installClickFilter(clicked, open);
    // The field is the filter's parent, so the filter lives as long as the field.
    field->installEventFilter(new form_field_item::PickerKeys(field, std::move(open)));
}

FormFieldItem buildVerticalTitleTextFieldItem(const QString &title, const FormFieldOptions &options)
{
    FormFieldItem item;
    auto *gap = new QWidget;
    gap->setFixedHeight(12);

    QLabel *titleView
        = options.showStar ? new StarText(title, options.titleColor, options.titleSize) : new QLabel(title);
    if (!options.showStar)
        AppStyle::setTextLook(titleView, options.titleColor, options.titleSize);

    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit;
    item.field = field;
    field->setFrame(false);
    field->setTextMargins(0, 0, 0, 0);
    // Only a null hint gives the default made from the title; an empty but non-null one leaves the
    // placeholder blank.
    field->setPlaceholderText(options.hint.isNull() ? QStringLiteral("请输入") + title : options.hint);
    field->setFont(AppStyle::font(13));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, AppStyle::hint);
    field->setPalette(palette);
    field->setAccessibleName(title);
    field->setInputMethodHints(getTextInputType(options.inputType));
    applyInputFormatters(field, getTextInputFormatters(options.inputType, options.textLength));
    row->addWidget(field, 1);
    if (options.maxLength) {
        field->setMaxLength(*options.maxLength);
        // Starts at zero because the field is still empty here; with a limit of 20, three typed
        // characters then show "3/20".
        auto *counter = new QLabel(QStringLiteral("0/%1").arg(*options.maxLength));
        counter->setObjectName(QStringLiteral("counter"));
        AppStyle::setTextLook(counter, AppStyle::hint, 12);
        // The counter is the context object, so the connection ends if the label is deleted first.
        QObject::connect(
            field, &QLineEdit::textChanged, counter, [counter, max = *options.maxLength](const QString &t) {
                counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(max));
            });
        row->addWidget(counter);
    }
    if (options.onTap)
        makePickerField(field, options.onTap);
    if (options.showCalendar) {
        auto *calendar = new QToolButton;
        calendar->setObjectName(QStringLiteral("calendar"));
        calendar->setAutoRaise(true);
        calendar->setIcon(
            QIcon(svgIcon(QStringLiteral(":/assets/images/icon_calendar.svg"), QSize(22, 22), AppStyle::hint, 2)));
        calendar->setIconSize(QSize(22, 22));
        calendar->setAccessibleName(QStringLiteral("选择日期"));
        // The button runs the same action as the field; with no action it is shown but does
        // nothing.
        if (options.onTap)
            QObject::connect(calendar, &QToolButton::clicked, calendar, options.onTap);
        row->addWidget(calendar);
    }
    // Listed from top to bottom. The gap and the line are made without a parent, so the caller has
    // to put the views into a layout that takes them over.
    item.views = { gap, titleView, line, new HDivider(AppStyle::rule, 0.8) };
    return item;
}
