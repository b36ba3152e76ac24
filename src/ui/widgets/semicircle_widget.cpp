/*
 * Sizes a widget to half of a circle's bounding box and paints the matching half of that circle.
 */
#include "ui/widgets/semicircle_widget.h"

#include <QPainter>
#include <QtMath>

SemicircleWidget::SemicircleWidget(Direction direction, QColor color, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_direction(direction)
    , m_color(color)
    , m_radius(radius)
{
    const int d = qCeil(2 * radius);
    const int r = qCeil(radius);
    // Radius 8 gives 16 by 8 for top and bottom, 8 by 16 for left and right; a fractional radius
    // is rounded up so the disc is not clipped.
    if (direction == Direction::top || direction == Direction::bottom)
        setFixedSize(d, r);
    else
        setFixedSize(r, d);
}

void SemicircleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const qreal d = 2 * m_radius;
    // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock, so 0 with a span
    // of 180 * 16 is the upper half. Each rectangle spans the full circle, whose other half lies
    // outside the widget.
    switch (m_direction) {
    case Direction::top: // centred on the middle of the bottom edge
        painter.drawPie(QRectF(0, height() - m_radius, d, d), 0, 180 * 16);
        break;
    case Direction::bottom:
        painter.drawPie(QRectF(0, -m_radius, d, d), 180 * 16, 180 * 16);
        break;
    case Direction::right:
        painter.drawPie(QRectF(-m_radius, 0, d, d), -90 * 16, 180 * 16);
        break;
    case Direction::left:
        painter.drawPie(QRectF(width() - m_radius, 0, d, d), 90 * 16, 180 * 16);
        break;
    }
}

#include "moc_semicircle_widget.cpp"
