#include "ui/widgets/app_bottom_buttons.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/my_button.h"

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
    layout->addWidget(m_left, 1);
    layout->addWidget(m_right, 1);
}

void AppBottomButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), 0.5), AppStyle::rule);
}
