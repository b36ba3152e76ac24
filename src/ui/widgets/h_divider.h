#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

// A horizontal rule of a colour and thickness across the available width, inside a margin.
class HDivider : public QWidget
{
    Q_OBJECT
public:
    explicit HDivider(
        QColor color = QColor::fromRgba(0xFFEDEDED), qreal height = 1, QMargins margin = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_height;
    QMargins m_margin;
};
