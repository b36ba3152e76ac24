/*
 * Splits the widget into equal cells on each paint and draws the text once per cell, so the copies
 * spread out again after a resize.
 */
#include "ui/widgets/watermark_widget.h"

#include "ui/widgets/app_style.h"

#include <QPainter>

WatermarkWidget::WatermarkWidget(
    const QString &text, QColor color, qreal fontSize, int columnCount, int rowCount, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_color(color)
    , m_fontSize(fontSize)
    , m_columns(columnCount)
    , m_rows(rowCount)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt fills no background, so what lies beneath shows between the letters.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void WatermarkWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    painter.setFont(AppStyle::font(m_fontSize));
    // Fractions are kept: 900 pixels over 4 columns give cells of 225, 1000 over 3 give 333.33.
    const qreal cellW = width() / qreal(m_columns);
    const qreal cellH = height() / qreal(m_rows);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const QPointF centre((c + 0.5) * cellW, (r + 0.5) * cellH);
            // Without save and restore the moves and turns would add up from copy to copy.
            painter.save();
            painter.translate(centre);
            painter.rotate(18); // pi/10 clockwise
            painter.drawText(QRectF(-cellW / 2, -cellH / 2, cellW, cellH), Qt::AlignCenter, m_text);
            painter.restore();
        }
    }
}

#include "moc_watermark_widget.cpp"
