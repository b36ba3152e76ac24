#include "ui/widgets/form_field_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/star_text.h"
#include "ui/widgets/svg_icon.h"

#include <QEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Turns a click on a read-only field into the row's tap: a press and a
// release on the field, as a button's click; the release that ends a double
// click is no second tap.
class TapFilter final : public QObject
{
public:
    TapFilter(std::function<void()> onTap, QObject *parent)
        : QObject(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return false;
        case QEvent::MouseButtonDblClick:
            m_pressed = false;
            return false;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed && mouse->button() == Qt::LeftButton
                && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
            m_pressed = false;
            if (click)
                m_onTap();
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
} // namespace

FormFieldItem buildVerticalTitleTextFieldItem(const QString &title, const FormFieldOptions &options)
{
    FormFieldItem item;
    auto *gap = new QWidget;
    gap->setFixedHeight(12);

    QLabel *titleView
        = options.showStar ? new StarText(title, options.titleColor, options.titleSize) : new QLabel(title);
    if (!options.showStar)
        titleView->setStyleSheet(AppStyle::textStyle(options.titleColor, options.titleSize));

    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit;
    item.field = field;
    field->setFrame(false);
    field->setTextMargins(0, 0, 0, 0);
    field->setPlaceholderText(options.hint.isNull() ? QStringLiteral("请输入") + title : options.hint);
    field->setStyleSheet(QStringLiteral("QLineEdit { color: black; font-size: 13px; background: transparent; }"));
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, AppStyle::hint);
    field->setPalette(palette);
    field->setAccessibleName(title);
    field->setInputMethodHints(getTextInputType(options.inputType));
    applyInputFormatters(field, getTextInputFormatters(options.inputType, options.textLength));
    row->addWidget(field, 1);
    if (options.maxLength) {
        field->setMaxLength(*options.maxLength);
        auto *counter = new QLabel(QStringLiteral("0/%1").arg(*options.maxLength));
        counter->setObjectName(QStringLiteral("counter"));
        counter->setStyleSheet(AppStyle::textStyle(AppStyle::hint, 12));
        QObject::connect(
            field, &QLineEdit::textChanged, counter, [counter, max = *options.maxLength](const QString &t) {
                counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(max));
            });
        row->addWidget(counter);
    }
    if (options.onTap) {
        field->setReadOnly(true);
        field->setCursor(Qt::PointingHandCursor);
        field->installEventFilter(new TapFilter(options.onTap, field));
    }
    if (options.showCalendar) {
        auto *calendar = new QToolButton;
        calendar->setObjectName(QStringLiteral("calendar"));
        calendar->setAutoRaise(true);
        calendar->setIcon(
            QIcon(svgIcon(QStringLiteral(":/assets/images/icon_calendar.svg"), QSize(22, 22), AppStyle::hint, 2)));
        calendar->setIconSize(QSize(22, 22));
        calendar->setAccessibleName(QStringLiteral("选择日期"));
        if (options.onTap)
            QObject::connect(calendar, &QToolButton::clicked, calendar, options.onTap);
        row->addWidget(calendar);
    }
    item.views = { gap, titleView, line, new HDivider(AppStyle::rule, 0.8) };
    return item;
}
