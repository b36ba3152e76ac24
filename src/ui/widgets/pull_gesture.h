#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QTimer;
class QWheelEvent;

// The pull gestures on a scroll area's viewport (and the widgets watched
// with it): a drag down that began at the top opens the header by half its
// distance and, released past kRefreshTrigger, refreshes; a drag up at the
// end loads more; a wheel turn that began at the top and went six notches
// past it refreshes once the wheel rests, and a turn at the end pulls up
// once. A drag that is a pull, or a press dragged away, is no click: the pressed item lets go (a release far
// outside), and the pull's own release goes nowhere.
class PullGesture final : public QObject
{
    Q_OBJECT
public:
    // What the gesture moves.
    class Target
    {
    public:
        virtual ~Target() = default;
        virtual bool atTop() const = 0;
        virtual bool atEnd() const = 0;
        // Whether a pull down may start (no refresh runs, the rows show).
        virtual bool canPull() const = 0;
        // The header opened this far (0 closes it); armed: a release refreshes.
        virtual void pullTo(int height, bool armed) = 0;
        // The pull ends: refresh when armed, else close the header.
        virtual void letGo(bool armed) = 0;
        virtual void pullUp() = 0;
    };

    // Drag distance past the top (half the mouse's way) that arms a refresh.
    static constexpr int kRefreshTrigger = 56;
    // Wheel turn past the top that arms a refresh, in eighths of a degree:
    // six notches of a common wheel, one turn that began at the top. A turn
    // that scrolled the list up to the top never pulls, nor do two or three
    // quick notches at the top; the refresh starts when the wheel rests.
    static constexpr int kWheelPullAngle = 6 * 120;
    // A pause of the wheel this long ends its turn.
    static constexpr int kWheelIdleMs = 300;

    PullGesture(Target *target, QObject *parent);

    // Watches the area's viewport; the previous area is let go.
    void attach(QAbstractScrollArea *area);
    // A widget over the rows (the footer) that pulls as the viewport does.
    void watch(QObject *widget);
    // Ends a wheel pull now (a refresh started by other means).
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool turnWheel(QWheelEvent *wheel);
    void wheelPull(int delta);
    void wheelRested();
    bool mouse(QObject *watched, QEvent *event);
    void cancelPress(QObject *watched);

    Target *m_target;
    QPointer<QAbstractScrollArea> m_area;
    QPointer<QWidget> m_viewport;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_pullingUp = false;
    bool m_pressAtTop = false;
    bool m_pressAtEnd = false;
    bool m_cancellingPress = false;
    // A drag that is no pull still lets go of the pressed item.
    bool m_pressCancelled = false;
    QPointF m_pressAt;
    int m_pull = 0;
    // The turn of the wheel now going on (events less than kWheelIdleMs
    // apart): whether it began with the list at the top, and how far it
    // turned past the top since.
    bool m_wheelFromTop = false;
    int m_wheelPull = 0;
    // Whether this turn has pulled up at the end already.
    bool m_wheelPulledUp = false;
    QTimer *m_wheelIdle;
};
