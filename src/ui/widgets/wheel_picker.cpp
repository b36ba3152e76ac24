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
    m_snap->setDuration(150);
    m_snap->setEasingCurve(QEasingCurve::OutCubic);
    // The index is already the target while the wheel settles; only the picture moves.
    connect(m_snap, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_offset = v.toReal();
        update();
    });
    AppStyle::setAccessible(this, QString(), QAccessible::SpinBox);
    setItems(std::move(items));
}

void WheelPicker::setItems(const QStringList &items)
{
    m_items = items;
    m_index = 0;
    m_offset = 0;
    setAccessibleName(currentText());
    update();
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
    if (m_snap->state() == QAbstractAnimation::Running) {
        m_snap->stop();
        m_offset = m_index * m_itemHeight;
    }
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
    band.addRoundedRect(QRectF(2, centre - m_itemHeight / 2.0, width() - 4, m_itemHeight), 6, 6);
    painter.fillPath(band, AppStyle::argb(0x1F767680));
    painter.setFont(AppStyle::font(13));
    for (int i = 0; i < m_items.size(); ++i) {
        const qreal y = centre + i * m_itemHeight - m_offset;
        if (y < -m_itemHeight || y > height() + m_itemHeight)
            continue;
        // Items fade as they move away from the band.
        const qreal distance = qAbs(y - centre) / (height() / 2.0);
        QColor color(Qt::black);
        color.setAlphaF(qBound(0.25, 1.0 - 0.6 * distance, 1.0));
        painter.setPen(color);
        painter.drawText(QRectF(0, y - m_itemHeight / 2.0, width(), m_itemHeight), Qt::AlignCenter, m_items[i]);
    }
}

void WheelPicker::wheelEvent(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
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
