#include "ui/widgets/ripple_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

RippleWidget::RippleWidget(QWidget *child, QWidget *parent)
    : QAbstractButton(parent)
    , m_splash(AppStyle::splash)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setEnabled(false);
    setCursor(Qt::PointingHandCursor);
    if (child)
        setChild(child);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_onTap)
            return;
        QTimer::singleShot(tapDelayMs, qApp, m_onTap);
    });
}

void RippleWidget::setChild(QWidget *child)
{
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (child) {
        // Clicks on the child reach this button.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(child);
    }
}

void RippleWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setEnabled(bool(m_onTap));
}

void RippleWidget::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void RippleWidget::setSplashColor(const QColor &color)
{
    m_splash = color;
    update();
}

void RippleWidget::setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    m_radii[0] = topLeft;
    m_radii[1] = topRight;
    m_radii[2] = bottomRight;
    m_radii[3] = bottomLeft;
    update();
}

QSize RippleWidget::sizeHint() const
{
    return m_child ? layout()->sizeHint() : QSize(0, 0);
}

QSize RippleWidget::minimumSizeHint() const
{
    return m_child ? layout()->minimumSize() : QSize(0, 0);
}

void RippleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = roundedCornersPath(QRectF(rect()), m_radii);
    painter.fillPath(path, m_background);
    if (isDown() && isEnabled())
        painter.fillPath(path, m_splash);
}
