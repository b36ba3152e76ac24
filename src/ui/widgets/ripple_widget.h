#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

// A tap area around one child view: the background colour with rounded
// corners, a splash while pressed, and a callback run 200 ms after each tap
// (so the splash shows first). Without a callback it takes no taps. It is a
// button to assistive technology, named by setText (the text is not painted).
class RippleWidget : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int tapDelayMs = 200;

    explicit RippleWidget(QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    // Absent: the area does not react. The callback runs even if this view is gone by then.
    void setOnTap(std::function<void()> onTap);
    void setBackgroundColor(const QColor &color);
    void setSplashColor(const QColor &color);
    // Per corner: top-left, top-right, bottom-right, bottom-left.
    void setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
    void setCornerRadius(qreal radius) { setCornerRadii(radius, radius, radius, radius); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child = nullptr;
    std::function<void()> m_onTap;
    QColor m_background = Qt::transparent;
    QColor m_splash;
    qreal m_radii[4] = { 0, 0, 0, 0 };
};
