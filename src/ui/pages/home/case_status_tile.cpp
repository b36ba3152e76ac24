#include "ui/pages/home/case_status_tile.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

const QColor CaseStatusTile::kPendingColor = AppStyle::argb(0xFFF29C47);
const QColor CaseStatusTile::kProcessColor = AppStyle::primary;
const QColor CaseStatusTile::kCompletedColor = AppStyle::argb(0xFF95999D);

CaseStatusTile::CaseStatusTile(QWidget *parent)
    : RoundedCard(AppStyle::argb(0xFFF8F8F8), 5, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_count = new QLabel;
    m_count->setAlignment(Qt::AlignCenter);
    column->addWidget(m_count, 1);
    auto *strip = new RoundedCard(QColor::fromRgbF(0x62 / 255.0, 0xB9 / 255.0, 0xF6 / 255.0, 0.1));
    strip->setCornerRadii(0, 0, 5, 5);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(2, 3, 2, 3);
    m_label = new QLabel;
    m_label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(m_label, AppStyle::secondaryText, 11);
    stripLayout->addWidget(m_label);
    column->addWidget(strip);
    AppStyle::setAccessible(this, QString(), QAccessible::StaticText);
}

void CaseStatusTile::setNode(const QString &label, qint64 count, const QColor &countColor)
{
    const QString number = QString::number(count);
    m_label->setText(label);
    m_count->setText(number);
    if (countColor != m_countColor) {
        m_countColor = countColor;
        AppStyle::setTextLook(m_count, countColor, 20);
    }
    // Qt tells a reader of every name set, the same one too.
    if (const QString name = label + QLatin1Char(' ') + number; name != accessibleName())
        setAccessibleName(name);
}

QString CaseStatusTile::label() const
{
    return m_label->text();
}

QString CaseStatusTile::countText() const
{
    return m_count->text();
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
