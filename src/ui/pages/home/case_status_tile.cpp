/*
 * Draws one stage's tile: a rounded grey ground, the count above and a tinted strip with the label
 * below. The drawing is a static method that takes all it needs as arguments, so the widget's
 * paintEvent and a list's delegate give the same picture. The widget itself only keeps the three
 * values, and repaints when setNode changes one.
 */
#include "ui/pages/home/case_status_tile.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

const QColor CaseStatusTile::kPendingColor = AppStyle::argb(0xFFF29C47);
const QColor CaseStatusTile::kProcessColor = AppStyle::primary;
const QColor CaseStatusTile::kCompletedColor = AppStyle::argb(0xFF95999D);

CaseStatusTile::CaseStatusTile(QWidget *parent)
    : QWidget(parent)
{
    AppStyle::setAccessible(this, QString(), QAccessible::StaticText);
}

void CaseStatusTile::setNode(const QString &label, qint64 count, const QColor &countColor)
{
    // The colour alone may change, so this test covers all three values while the name below has
    // its own.
    if (label == m_label && count == m_count && countColor == m_countColor)
        return;
    m_label = label;
    m_count = count;
    m_countColor = countColor;
    update();
    // Qt tells a reader of every name set, the same one too.
    if (const QString name = label + QLatin1Char(' ') + QString::number(count); name != accessibleName())
        setAccessibleName(name);
}

void CaseStatusTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_label, m_count, m_countColor);
}

void CaseStatusTile::paint(
    QPainter &painter, const QRect &rect, const QString &label, qint64 count, const QColor &countColor)
{
    constexpr qreal radius = 5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect), radius, radius);
    painter.fillPath(tile, AppStyle::argb(0xFFF8F8F8));
    // The strip: the label's line and 3 above and below, its lower corners rounded.
    const int stripHeight = QFontMetrics(AppStyle::font(11)).height() + 6;
    // QRect's bottom is the last row inside, hence the + 1: a tile 64 high from 0 with a strip of
    // 21 puts the strip at 63 + 1 - 21 = 43, and the count is centred in the 43 above.
    const QRectF strip(rect.left(), rect.bottom() + 1 - stripHeight, rect.width(), stripHeight);
    const qreal radii[4] = { 0, 0, radius, radius };
    painter.fillPath(roundedCornersPath(strip, radii), QColor::fromRgbF(0x62 / 255.0, 0xB9 / 255.0, 0xF6 / 255.0, 0.1));
    painter.setFont(AppStyle::font(11));
    painter.setPen(AppStyle::secondaryText);
    painter.drawText(strip.adjusted(2, 3, -2, -3), Qt::AlignCenter, label);
    painter.setFont(AppStyle::font(20));
    painter.setPen(countColor);
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), strip.top() - rect.top()), Qt::AlignCenter,
        QString::number(count));
    painter.restore();
}

#include "moc_case_status_tile.cpp"
