#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

// A box of a colour, width and height, inside a margin (a vertical rule).
class VDivider : public QWidget
{
    Q_OBJECT
public:
    explicit VDivider(QColor color, qreal height, qreal width, QMargins margin = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QMargins m_margin;
};
