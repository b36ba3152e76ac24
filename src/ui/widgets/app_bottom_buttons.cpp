/*
 * Lays two equally wide buttons on a white bar and ties Enter in the surrounding form to the right
 * one. The form is the bar's parent: it is registered in the constructor when one is given,
 * otherwise when the bar is put into one later. m_form remembers the last form, so the same parent
 * is not registered again.
 */
#include "ui/widgets/app_bottom_buttons.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

AppBottomButtons::AppBottomButtons(const QString &leftText, const QString &rightText, std::function<void()> onLeft,
    std::function<void()> onRight, QWidget *parent)
    : QWidget(parent)
{
    MyButton::Options left;
    left.text = leftText;
    left.fontSize = 13;
    left.height = 40;
    left.radius = 22;
    left.outlined = true;
    left.textColor = AppStyle::argb(0x1A000000);
    left.borderColor = AppStyle::argb(0x1A000000);
    left.backgroundColor = QColor(Qt::white);
    left.onTap = std::move(onLeft);
    MyButton::Options right;
    right.text = rightText;
    right.fontSize = 13;
    right.height = 40;
    right.radius = 22;
    right.onTap = std::move(onRight);
    m_left = new MyButton(std::move(left));
    m_right = new MyButton(std::move(right));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 14, 6);
    layout->setSpacing(16);
    // Equal stretch shares what the margins and the gap leave: a 328 px bar gives (328 - 28 - 16)
    // / 2 = 142 px to each button.
    layout->addWidget(m_left, 1);
    layout->addWidget(m_right, 1);
    markClosingAnswers(this);
    if (parent) {
        m_form = parent;
        KeyboardFocus::submitOnEnter(m_form, m_right);
    }
}

bool AppBottomButtons::event(QEvent *event)
{
    // ParentChange also arrives when the bar is taken out of its parent, hence the null test.
    if (event->type() == QEvent::ParentChange && parentWidget() && parentWidget() != m_form) {
        m_form = parentWidget();
        KeyboardFocus::submitOnEnter(m_form, m_right);
    }
    return QWidget::event(event);
}

void AppBottomButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), 0.5), AppStyle::rule);
}

#include "moc_app_bottom_buttons.cpp"
