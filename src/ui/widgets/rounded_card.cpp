/*
 * Builds a rounded outline clockwise from the top left and paints it as a card's fill and optional
 * border; the setters only store values and schedule the repaint that reads them.
 */
#include "ui/widgets/rounded_card.h"

#include <QPainter>

QPainterPath roundedCornersPath(const QRectF &r, const qreal radii[4])
{
    // Radii are not clamped: two sharing a side must fit its length, or the line between them runs
    // backwards.
    const qreal tl = radii[0], tr = radii[1], br = radii[2], bl = radii[3];
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Qt counts angles counter-clockwise from three o'clock, so 90 with a sweep of -90 goes from
    // the top to the right; with right 100 and radius 8, x runs from 92 to 100.
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

RoundedCard::RoundedCard(QColor color, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_radii { radius, radius, radius, radius }
{
}

void RoundedCard::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void RoundedCard::setRadius(qreal radius)
{
    setCornerRadii(radius, radius, radius, radius);
}

void RoundedCard::setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    m_radii[0] = topLeft;
    m_radii[1] = topRight;
    m_radii[2] = bottomRight;
    m_radii[3] = bottomLeft;
    update();
}

void RoundedCard::setBorder(const QColor &color, qreal width)
{
    m_borderColor = color;
    m_borderWidth = width;
    update();
}

void RoundedCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the path: at width 2, an inset of 1 keeps the whole stroke inside the
    // widget.
    const qreal inset = m_borderWidth / 2;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath path = roundedCornersPath(r, m_radii);
    painter.fillPath(path, m_color);
    // A pen of width 0 would still draw a one-pixel line.
    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(path);
    }
}

#include "moc_rounded_card.cpp"
