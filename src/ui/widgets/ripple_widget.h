#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QTimer;

// A tap area around one child view: the background colour with rounded
// corners, a splash while pressed, and a tap run 200 ms after the click (so
// the splash shows first). Children that take the mouse (buttons, fields,
// thumbnails) keep their clicks; the area gets a press only where its
// children ignore it. From the click until the tap (and its task) ends the
// area is pending and drops further clicks: one push, one request. The tap
// runs on the area's own timer, so never after the area is gone. Without a
// tap the area takes no press (its parent gets it) and its children stay
// enabled. It is a button to assistive technology, named by setText (the text
// is not painted).
class RippleWidget : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int tapDelayMs = 200;
    using Tap = std::function<void()>;
    // Work the area waits for: a push until its page returns, a submission
    // until its answer. The area keeps the function until the task ends, so a
    // coroutine lambda's captures live as long as its task.
    using TapTask = std::function<QCoro::Task<void>()>;

    explicit RippleWidget(QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setOnTap(Tap tap);
    void setOnTapTask(TapTask tap);
    bool hasTap() const { return m_tap || m_tapTask; }
    bool isPending() const { return m_pending; }
    void setBackgroundColor(const QColor &color);
    void setSplashColor(const QColor &color);
    // Per corner: top-left, top-right, bottom-right, bottom-left.
    void setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
    void setCornerRadius(qreal radius) { setCornerRadii(radius, radius, radius, radius); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void tapChanged();
    void runTap();
    [[nodiscard]] static QCoro::Task<void> awaitTap(QPointer<RippleWidget> area, TapTask tap);

    QWidget *m_child = nullptr;
    QTimer *m_timer;
    Tap m_tap;
    TapTask m_tapTask;
    bool m_pending = false;
    QColor m_background = Qt::transparent;
    QColor m_splash;
    qreal m_radii[4] = { 0, 0, 0, 0 };
};
