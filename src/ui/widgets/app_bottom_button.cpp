/*
 * Builds a white bar around a single MyButton and draws a hairline along its top edge, unless the
 * bar is borderless.
 */
#include "ui/widgets/app_bottom_button.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/my_button.h"

#include <QHBoxLayout>
#include <QPainter>

AppBottomButton::AppBottomButton(
    const QString &text, bool enabled, std::function<void()> onTap, bool borderless, QWidget *parent)
    : QWidget(parent)
    , m_borderless(borderless)
{
    MyButton::Options o;
    o.text = text;
    o.fontSize = 13;
    o.textColor = QColor(Qt::white);
    o.disabledTextColor = QColor(Qt::white);
    o.backgroundColor = AppStyle::primary;
    o.disabledBackgroundColor = AppStyle::argb(0xFFD6D7DC);
    o.height = 40;
    o.radius = 22;
    // A disabled bar leaves onTap unset and drops the caller's callback. An enabled one wraps it,
    // so that an empty callback turns a tap into nothing.
    if (enabled)
        o.onTap = [onTap = std::move(onTap)] {
            if (onTap)
                onTap();
        };
    m_button = new MyButton(std::move(o));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 14, 6);
    layout->addWidget(m_button);
}

void AppBottomButton::paintEvent(QPaintEvent *)
{
    // Borderless skips the white ground as well as the line, which leaves the parent's background
    // on view.
    if (m_borderless)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), 0.5), AppStyle::rule);
}

#include "moc_app_bottom_button.cpp"
