/*
 * Fixes its size once, in the constructor, and paints what the margins leave, so a width of 0.5
 * fills one whole pixel.
 */
#include "ui/widgets/v_divider.h"

#include <QPainter>
#include <QtMath>

VDivider::VDivider(QColor color, qreal height, qreal width, QMargins margin, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_margin(margin)
{
    setFixedSize(qCeil(width) + margin.left() + margin.right(), qCeil(height) + margin.top() + margin.bottom());
}

void VDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(rect()).marginsRemoved(QMarginsF(m_margin)), m_color);
}

#include "moc_v_divider.cpp"
