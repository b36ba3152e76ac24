/*
 * Paints one line of text at a size worked out from the current width at each paint. Nothing is
 * cached, so a setter only stores its value and asks for a repaint. The height hints use the
 * largest size whatever the text, so a text change does not alter the label's height.
 */
#include "ui/widgets/scale_down_label.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QPainter>

ScaleDownLabel::ScaleDownLabel(int maxPixelSize, int minPixelSize, QWidget *parent)
    : QWidget(parent)
    , m_max(maxPixelSize)
    , m_min(std::min(minPixelSize, maxPixelSize))
{
    // Ignored leaves the width to the layout, so a long text shrinks instead of pushing the label
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    AppStyle::setAccessible(this, QString(), QAccessible::StaticText);
}

void ScaleDownLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    update();
}

void ScaleDownLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ScaleDownLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QFont ScaleDownLabel::fontOf(int pixelSize) const
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    return f;
}

int ScaleDownLabel::fittedPixelSize() const
{
    const int width = contentsRect().width();
    // With sizes from 20 down to 17 it measures 20, 19 and 18; 17 is returned unmeasured, and
    // paintEvent cuts what does not fit.
    for (int size = m_max; size > m_min; --size) {
        if (QFontMetrics(fontOf(size)).horizontalAdvance(m_text) <= width)
            return size;
    }
    return m_min;
}

QSize ScaleDownLabel::sizeHint() const
{
    const QFontMetrics metrics(fontOf(m_max));
    return { metrics.horizontalAdvance(m_text), metrics.height() };
}

QSize ScaleDownLabel::minimumSizeHint() const
{
    return { 0, QFontMetrics(fontOf(m_max)).height() };
}

void ScaleDownLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont f = fontOf(fittedPixelSize());
    painter.setFont(f);
    painter.setPen(m_color);
    const QRect area = contentsRect();
    painter.drawText(area, int(m_alignment | Qt::AlignVCenter),
        QFontMetrics(f).elidedText(m_text, Qt::ElideRight, area.width()));
}
