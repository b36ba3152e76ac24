#include "ui/widgets/pull_gesture.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pull_gesture {

constexpr int kDragSlop = 8;
// A drag moves the header by half its distance, up to this height.
constexpr int kMaxPull = 2 * PullGesture::kRefreshTrigger;
// A pull-up of at least this distance at the end asks for the next page.
constexpr int kPullUpDistance = 24;

} // namespace pull_gesture

PullGesture::PullGesture(Target *target, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_wheelIdle(new QTimer(this))
{
    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(kWheelIdleMs);
    connect(m_wheelIdle, &QTimer::timeout, this, &PullGesture::wheelRested);
}

void PullGesture::attach(QAbstractScrollArea *area)
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_area = area;
    m_viewport = area ? area->viewport() : nullptr;
    m_pressed = m_dragging = false;
    if (area)
        area->viewport()->installEventFilter(this);
}

void PullGesture::watch(QObject *widget)
{
    widget->installEventFilter(this);
}

void PullGesture::reset()
{
    m_wheelIdle->stop();
    m_wheelPull = 0;
}

bool PullGesture::eventFilter(QObject *watched, QEvent *event)
{
    // Only the kinds a living area gets are looked into: events come also
    // while it is destroyed.
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (m_cancellingPress || !m_area)
        return false;
    if (event->type() == QEvent::Wheel)
        return turnWheel(static_cast<QWheelEvent *>(event));
    return mouse(watched, event);
}

bool PullGesture::turnWheel(QWheelEvent *wheel)
{
    const int dy = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->pixelDelta().y();
    // A turn is the wheel's events with no pause between them; only one that
    // began at the top may pull, so scrolling up to the top never does.
    if (!m_wheelIdle->isActive()) {
        m_wheelFromTop = m_target->atTop();
        m_wheelPulledUp = false;
    }
    m_wheelIdle->start();
    if (dy > 0 && m_target->atTop()) {
        // Momentum is the scroll's, not the person's.
        if (m_wheelFromTop && wheel->phase() != Qt::ScrollMomentum)
            wheelPull(dy);
        return true;
    }
    if (dy < 0 && m_wheelPull > 0) {
        // Turning back lets go of the pull, for the rest of this turn.
        m_wheelFromTop = false;
        m_wheelPull = 0;
        m_target->letGo(false);
        return true;
    }
    // One pull-up a turn: a failed page is asked for again once, not on
    // every notch (the footer passes its notches on to the viewport too).
    if (dy < 0 && m_target->atEnd() && !std::exchange(m_wheelPulledUp, true))
        m_target->pullUp();
    return false;
}

void PullGesture::wheelPull(int delta)
{
    if (!m_target->canPull())
        return;
    m_wheelPull += delta;
    m_target->pullTo(std::min(pull_gesture::kMaxPull, m_wheelPull * kRefreshTrigger / kWheelPullAngle),
        m_wheelPull >= kWheelPullAngle);
}

void PullGesture::wheelRested()
{
    // The wheel's pause is a drag's release.
    const int pulled = std::exchange(m_wheelPull, 0);
    if (pulled > 0)
        m_target->letGo(pulled >= kWheelPullAngle);
}

bool PullGesture::mouse(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_dragging = false;
        m_pressCancelled = false;
        m_pullingUp = false;
        m_pull = 0;
        m_pressAt = mouse->globalPosition();
        m_pressAtTop = m_target->atTop();
        m_pressAtEnd = m_target->atEnd();
        return false;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_dragging) {
            const bool vertical = std::abs(moved.y()) > std::abs(moved.x());
            if (vertical && moved.y() > pull_gesture::kDragSlop && m_pressAtTop && m_target->canPull()) {
                m_dragging = true;
            } else if (vertical && moved.y() < -pull_gesture::kDragSlop && m_pressAtEnd) {
                m_dragging = true;
                m_pullingUp = true;
            } else {
                // An item pressed and dragged away is no click either.
                if (!m_pressCancelled && moved.manhattanLength() > pull_gesture::kDragSlop) {
                    m_pressCancelled = true;
                    cancelPress(watched);
                }
                return false;
            }
            cancelPress(watched);
        }
        if (!m_pullingUp) {
            m_pull = std::clamp(int(moved.y() / 2), 0, pull_gesture::kMaxPull);
            m_target->pullTo(m_pull, m_pull >= kRefreshTrigger);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        m_pressed = false;
        // A drag that was no pull ends here too, as no click.
        const bool cancelled = std::exchange(m_pressCancelled, false);
        if (!m_dragging)
            return cancelled;
        m_dragging = false;
        if (m_pullingUp) {
            if (mouse->globalPosition().y() - m_pressAt.y() <= -pull_gesture::kPullUpDistance)
                m_target->pullUp();
        } else {
            m_target->letGo(m_pull >= kRefreshTrigger);
        }
        // The press was a pull, not a click.
        return true;
    }
    default:
        return false;
    }
}

void PullGesture::cancelPress(QObject *watched)
{
    // The pressed item or button lets go without a click: a release far
    // outside it.
    const QPointF outside(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_cancellingPress = true;
    QCoreApplication::sendEvent(watched, &release);
    m_cancellingPress = false;
}

#include "moc_pull_gesture.cpp"
