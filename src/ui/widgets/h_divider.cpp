/*
 * Paints a bar of one colour inside a margin; the widget fixes its own height and leaves the width
 * to the layout.
 */
#include "ui/widgets/h_divider.h"

#include <QPainter>
#include <QtMath>

HDivider::HDivider(QColor color, qreal height, QMargins margin, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_height(height)
    , m_margin(margin)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Part pixels round up: a height of 0.5 with margins of 8 above and below gives 1 + 8 + 8 =
    // 17.
    setFixedHeight(qCeil(height) + margin.top() + margin.bottom());
}

QSize HDivider::sizeHint() const
{
    return QSize(m_margin.left() + m_margin.right(), qCeil(m_height) + m_margin.top() + m_margin.bottom());
}

void HDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(m_margin));
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), m_height), m_color);
}

#include "moc_h_divider.cpp"
