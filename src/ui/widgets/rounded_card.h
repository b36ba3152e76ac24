#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// The outline of a box whose corners each have their own radius: top-left,
// top-right, bottom-right, bottom-left.
QPainterPath roundedCornersPath(const QRectF &rect, const qreal radii[4]);

// A plain container that paints a filled rounded box (optionally with an
// outline) behind its children; the base of cards and dialogs.
class RoundedCard : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedCard(QColor color = Qt::white, qreal radius = 0, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setRadius(qreal radius);
    // Top-left, top-right, bottom-right, bottom-left.
    void setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
    void setBorder(const QColor &color, qreal width);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_radii[4];
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
};
