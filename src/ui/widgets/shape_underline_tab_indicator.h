#pragma once

#include <QColor>
#include <QWidget>

class QTabBar;

// Marks a tab bar's current tab with a half disc of radius 8 bulging up from
// the middle of the tab's bottom edge. It lies over the bar and takes no input.
class ShapeUnderlineTabIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal radius = 8;

    ShapeUnderlineTabIndicator(QColor color, QTabBar *bar);

    // The half disc's box in the bar's coordinates; empty without a current tab.
    QRectF discRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QTabBar *m_bar;
};
