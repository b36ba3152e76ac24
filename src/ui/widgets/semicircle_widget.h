#pragma once

#include <QColor>
#include <QWidget>

// A filled half disc; the direction is where it bulges.
class SemicircleWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Direction { top, right, bottom, left };

    SemicircleWidget(
        Direction direction, QColor color = QColor::fromRgba(0xFF62B9F6), qreal radius = 8, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
    QColor m_color;
    qreal m_radius;
};
