/*
 * Draws a column of texts shifted by a pixel offset and keeps a current index beside it. Wheel
 * steps, arrow keys, taps and drag releases end in snapTo(), which changes the index and emits at
 * once while an animation brings the offset after it. During a drag setOffset() works the other
 * way: the offset leads and the index follows by rounding. Code that sets the offset directly
 * stops a running animation first, because its next value would overwrite the offset.
 */
#include "ui/widgets/wheel_picker.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

WheelPicker::WheelPicker(QStringList items, int itemHeight, QWidget *parent)
    : QWidget(parent)
    , m_itemHeight(itemHeight)
    , m_snap(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::WheelFocus);
    setMinimumHeight(itemHeight * 3);
    // The index is already the target while the wheel settles; only the picture moves.
    connect(m_snap, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_offset = v.toReal();
        update();
    });
    AppStyle::setAccessible(this, QString(), QAccessible::SpinBox);
    setItems(std::move(items));
}

// The reset to index 0 emits no currentIndexChanged, even when another item was current; a caller
// that must react does so itself.
void WheelPicker::setItems(const QStringList &items)
{
    m_snap->stop();
    m_items = items;
    m_index = 0;
    m_offset = 0;
    setAccessibleName(currentText());
    update();
}

void WheelPicker::setStyle(const Style &style)
{
    m_style = style;
    update();
}

void WheelPicker::setItemsTurningBack(const QStringList &items, int durationMs)
{
    // Read before setItems(), which puts the offset back to 0.
    const qreal from = m_offset;
    setItems(items);
    if (items.isEmpty() || from <= 0 || durationMs <= 0)
        return;
    // This may lie past the end of a shorter list; painting then finds fewer items in view until
    // the offset comes down.
    m_offset = from;
    m_snap->setDuration(durationMs);
    m_snap->setEasingCurve(QEasingCurve::InOutCubic);
    m_snap->setStartValue(from);
    m_snap->setEndValue(0.0);
    m_snap->start();
}

void WheelPicker::setCurrentIndex(int index)
{
    if (m_items.isEmpty())
        return;
    index = qBound(0, index, int(m_items.size()) - 1);
    m_snap->stop();
    m_offset = index * m_itemHeight;
    if (index != m_index) {
        m_index = index;
        setAccessibleName(currentText());
        emit currentIndexChanged(index);
    }
    update();
}

QSize WheelPicker::sizeHint() const
{
    return QSize(50, m_itemHeight * 5);
}

void WheelPicker::setOffset(qreal offset)
{
    // The offset of the last item. Five items of 40 pixels end at 160, so a drag to 175 stops
    // there, and one to 70 makes index 2 current because 1.75 rounds up.
    const qreal max = qMax(0, int(m_items.size()) - 1) * m_itemHeight;
    m_offset = qBound(0.0, offset, max);
    const int index = qRound(m_offset / m_itemHeight);
    if (index != m_index && !m_items.isEmpty()) {
        m_index = index;
        setAccessibleName(currentText());
        emit currentIndexChanged(index);
    }
    update();
}

void WheelPicker::snapTo(int index)
{
    if (m_items.isEmpty())
        return;
    index = qBound(0, index, int(m_items.size()) - 1);
    // A turn still running is cut short at its target, so quick repeated steps each start from a
    // whole item.
    if (m_snap->state() == QAbstractAnimation::Running) {
        m_snap->stop();
        m_offset = m_index * m_itemHeight;
    }
    // Duration and curve are set each time, as setItemsTurningBack() uses the same animation with
    // values of its own.
    m_snap->setDuration(150);
    m_snap->setEasingCurve(QEasingCurve::OutCubic);
    m_snap->setStartValue(m_offset);
    m_snap->setEndValue(qreal(index * m_itemHeight));
    m_snap->start();
    // The answer is the item the wheel settles on, known now.
    if (index != m_index) {
        m_index = index;
        setAccessibleName(currentText());
        emit currentIndexChanged(index);
    }
}

void WheelPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal centre = height() / 2.0;
    QPainterPath band;
    band.addRoundedRect(QRectF(2, centre - m_itemHeight / 2.0, width() - 4, m_itemHeight), m_style.bandRadius,
        m_style.bandRadius);
    painter.fillPath(band, m_style.band);
    painter.setFont(AppStyle::font(m_style.fontSize));
    const int textWidth = qMax(0, width() - 2 * m_style.sidePadding);
    for (int i = 0; i < m_items.size(); ++i) {
        // The middle of item i. At rest the offset equals the current item's own, which puts that
        // item in the band.
        const qreal y = centre + i * m_itemHeight - m_offset;
        if (y < -m_itemHeight || y > height() + m_itemHeight)
            continue;
        // Items fade as they move away from the band.
        const qreal distance = qAbs(y - centre) / (height() / 2.0);
        QColor color = m_style.text;
        // In a widget 200 high with items of 40, the item two places away has distance 0.8 and
        // keeps 0.52 of its opacity; the floor is a quarter.
        color.setAlphaF(color.alphaF() * qBound(0.25, 1.0 - 0.6 * distance, 1.0));
        painter.setPen(color);
        const QString text = painter.fontMetrics().elidedText(m_items[i], Qt::ElideRight, textWidth);
        painter.drawText(QRectF(m_style.sidePadding, y - m_itemHeight / 2.0, textWidth, m_itemHeight),
            Qt::AlignCenter, text);
    }
}

void WheelPicker::wheelEvent(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
    // Fine wheels send parts of a notch: three deltas of 50 make one step at the third event and
    // leave 30. A positive delta, rolling up, goes to a lower index.
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    if (steps != 0)
        snapTo(m_index - steps);
    event->accept();
}

void WheelPicker::mousePressEvent(QMouseEvent *event)
{
    // A drag starts from where the wheel was settling, not where the animation stood.
    if (m_snap->state() == QAbstractAnimation::Running) {
        m_snap->stop();
        m_offset = m_index * m_itemHeight;
    }
    m_dragging = true;
    // Moves are measured from this pair, not from the previous event, so rounding or clamping on
    // the way does not build up.
    m_dragStartY = event->position().y();
    m_dragStartOffset = m_offset;
    event->accept();
}

void WheelPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    setOffset(m_dragStartOffset - (event->position().y() - m_dragStartY));
}

void WheelPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const qreal moved = event->position().y() - m_dragStartY;
    if (qAbs(moved) < 3) {
        // A tap on an item above or below the band turns the wheel to it.
        const qreal fromCentre = event->position().y() - height() / 2.0;
        // With items of 40, a tap 50 pixels below the middle gives 1.25 and so the next item;
        // snapTo() keeps a tap beyond the ends within the list.
        snapTo(m_index + qRound(fromCentre / m_itemHeight));
        return;
    }
    snapTo(qRound(m_offset / m_itemHeight));
}

void WheelPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        snapTo(m_index - 1);
    else if (event->key() == Qt::Key_Down)
        snapTo(m_index + 1);
    else
        QWidget::keyPressEvent(event);
}

#include "moc_wheel_picker.cpp"
