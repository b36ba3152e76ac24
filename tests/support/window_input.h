#pragma once

// A person's mouse and keys, for page tests: clicks, double clicks, drags
// and wheel turns are sent to the top-level window at a widget's centre, as
// the window system would send them, so they reach whatever lies on top
// there; keys go to the window and reach its focus. Each answers false
// (with a warning naming what lies there) when that is not the widget or one
// of its children, so a test reads QVERIFY(testsupport::click(button)).

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <concepts>
#include <functional>
#include <memory>

namespace testsupport {

namespace window_input_detail {

// The window-local point of a widget-local one.
inline QPointF windowPoint(QWidget *target, QPoint local)
{
    QWindow *window = target->window()->windowHandle();
    return window->mapFromGlobal(target->mapToGlobal(QPointF(local)));
}

inline void send(QWidget *target, QPoint local, Qt::MouseButtons state, Qt::MouseButton button,
    QEvent::Type type, int advanceMs)
{
    QWindow *window = target->window()->windowHandle();
    const QPointF at = windowPoint(target, local);
    QTest::lastMouseTimestamp += advanceMs;
    QTestPrivate::qtestMouseButtons = state;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), state, button, type, Qt::NoModifier,
        QTest::lastMouseTimestamp);
    qApp->processEvents();
}

// Whether an animation of the window is moving the widget or a parent of
// it (a panel sliding in, a page pushed).
inline bool moving(QWidget *target)
{
    for (QPropertyAnimation *animation : target->window()->findChildren<QPropertyAnimation *>()) {
        auto *moved = qobject_cast<QWidget *>(animation->targetObject());
        const QByteArray property = animation->propertyName();
        if (animation->state() == QAbstractAnimation::Running && moved
            && (moved == target || moved->isAncestorOf(target))
            && (property == "pos" || property == "geometry"))
            return true;
    }
    return false;
}

} // namespace window_input_detail

// Waits until the widget is on screen and stands still, then lets the window
// catch up with the layouts and repaints still due: a person clicks what the
// window shows, once it has stopped moving.
inline bool settle(QWidget *target)
{
    QPointer<QWidget> guard(target);
    const auto shown = [&guard] {
        QWindow *window = guard ? guard->window()->windowHandle() : nullptr;
        return guard && guard->isVisible() && window && window->isExposed();
    };
    if (!QTest::qWaitFor(shown)) {
        qWarning() << "Not shown:" << guard.data();
        return false;
    }
    if (!QTest::qWaitFor([&guard] { return !guard || !window_input_detail::moving(guard); })) {
        qWarning() << "Still moving:" << guard.data();
        return false;
    }
    qApp->processEvents();
    if (!shown()) {
        qWarning() << "What was to be clicked went once the window had caught up";
        return false;
    }
    return true;
}

// Whether the widget is settled on screen and a point of it (its centre by
// default) is the widget or a child of it, not something lying over it.
inline bool liesOnTop(QWidget *target, QPoint &local)
{
    if (!settle(target))
        return false;
    if (local.isNull())
        local = target->rect().center();
    QWidget *top = target->window();
    QWidget *hit = top->childAt(target->mapTo(top, local));
    if (!hit)
        hit = top;
    if (hit == target || target->isAncestorOf(hit))
        return true;
    qWarning().noquote() << "Not on top at" << local << "of" << target << ": the window shows" << hit
                         << hit->objectName();
    return false;
}

namespace window_input_detail {
// A press where the target lies on top and, holdMs later, the release at the
// same point; the window runs meanwhile. The next click must not pair with
// this one into a double click.
[[nodiscard]] inline bool pressAndRelease(QWidget *target, QPoint local, int holdMs)
{
    if (!liesOnTop(target, local))
        return false;
    QWidget *top = target->window();
    const QPoint inTop = target->mapTo(top, local);
    send(top, inTop, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 1);
    if (holdMs > 0)
        QTest::qWait(holdMs);
    send(top, inTop, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, qMax(10, holdMs));
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return true;
}
} // namespace window_input_detail

// A click at a point of the widget (its centre by default). The release
// comes where the press was, even if the widget moved meanwhile: the mouse
// does not follow it.
[[nodiscard]] inline bool click(QWidget *target, QPoint local = {})
{
    return window_input_detail::pressAndRelease(target, local, 0);
}

// A click at a point measured once the window has caught up: for points
// taken from a layout (a row, a cell, a tab), which a late reply may move.
template<std::invocable F>
[[nodiscard]] inline bool click(QWidget *target, F at)
{
    return settle(target) && click(target, QPoint(at()));
}

// Two clicks 50 ms apart at the same point: the window system makes the
// second press a double click, as it does for a person.
[[nodiscard]] inline bool doubleClick(QWidget *target, QPoint local = {})
{
    if (!liesOnTop(target, local))
        return false;
    using namespace window_input_detail;
    // The points stay where the first press was taken, even if the widget went.
    QWidget *top = target->window();
    const QPoint inTop = target->mapTo(top, local);
    send(top, inTop, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 1);
    send(top, inTop, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, 10);
    send(top, inTop, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 40);
    send(top, inTop, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, 10);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return true;
}

template<std::invocable F>
[[nodiscard]] inline bool doubleClick(QWidget *target, F at)
{
    return settle(target) && doubleClick(target, QPoint(at()));
}

// A click whose button stays down for holdMs before it is let go, as a
// person's who presses, looks, then lets go: the window runs meanwhile, its
// timers too. The release comes where the press was.
[[nodiscard]] inline bool slowClick(QWidget *target, QPoint local, int holdMs)
{
    return window_input_detail::pressAndRelease(target, local, holdMs);
}

// A press at a point of the widget (its centre by default), moves in steps
// of at most 10 px by `by`, and the release there: a pull, a swipe or a drag.
[[nodiscard]] inline bool drag(QWidget *target, QPoint by, QPoint local = {})
{
    if (!liesOnTop(target, local))
        return false;
    using namespace window_input_detail;
    QWidget *top = target->window();
    const QPoint start = target->mapTo(top, local);
    send(top, start, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 1);
    const int steps = qMax(1, (qMax(qAbs(by.x()), qAbs(by.y())) + 9) / 10);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + by * step / steps;
        send(top, at, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove, 16);
    }
    send(top, start + by, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, 16);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return true;
}

// The widget's window, settled and active, ready for a person's keys; null
// when it is not on screen or does not become active.
inline QWidget *windowForKeys(QWidget *inWindow)
{
    QWidget *top = inWindow->window();
    if (!settle(top))
        return nullptr;
    if (!top->isActiveWindow()) {
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(top)) {
            qWarning() << "The window did not become active:" << top;
            return nullptr;
        }
    }
    return top;
}

// A key typed by a person: pressed and let go in the widget's window, so it
// reaches whatever has the keyboard focus there (Tab moves it on). Answers
// false when the window is not on screen or does not become active.
[[nodiscard]] inline bool key(QWidget *inWindow, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *top = windowForKeys(inWindow);
    if (!top)
        return false;
    QTest::keyClick(top->windowHandle(), Qt::Key(key), modifiers);
    qApp->processEvents();
    return true;
}

// A key held down, in three steps: its first press, one repeat of the
// keyboard while it is held (a release and a press marked as auto-repeated,
// as X11 sends them), and its release; each reaches the window's focus.
enum class KeyHeld { press, repeat, release };
[[nodiscard]] inline bool keyHeld(QWidget *inWindow, int key, KeyHeld step)
{
    QWidget *top = windowForKeys(inWindow);
    if (!top)
        return false;
    QWindow *window = top->windowHandle();
    if (step != KeyHeld::press)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, QString(), step == KeyHeld::repeat);
    if (step != KeyHeld::release)
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(), step == KeyHeld::repeat);
    qApp->processEvents();
    return true;
}

// Tab pressed until the keyboard focus is on the widget or inside it, as a
// person tabs to a control; false when it is not met within `most` presses.
[[nodiscard]] inline bool tabTo(QWidget *target, int most = 40)
{
    for (int i = 0; i <= most; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == target || target->isAncestorOf(focus)))
            return true;
        if (i < most && !key(target, Qt::Key_Tab))
            return false;
    }
    qWarning() << "Tab never reached" << target << "; the focus is on" << QApplication::focusWidget();
    return false;
}

// A drag of Qt's drag and drop: a press at a point of the widget (its centre
// by default), moves in steps of at most 10 px by `by`, and the release
// there. A drag runs an event loop of its own until the drop, so the steps
// after the press come from timers, which run in whatever loop runs; waits
// until the release was sent. The offscreen platform ends every drag at
// once: a test that drops runs on the minimal one (QT_QPA_PLATFORM=minimal).
[[nodiscard]] inline bool dragAndDrop(QWidget *target, QPoint by, QPoint local = {})
{
    if (!liesOnTop(target, local))
        return false;
    using namespace window_input_detail;
    QPointer<QWidget> top = target->window();
    const QPoint start = target->mapTo(top, local);
    const int steps = qMax(1, (qMax(qAbs(by.x()), qAbs(by.y())) + 9) / 10);
    auto done = std::make_shared<bool>(false);
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [top, start, by, steps, done, step](int at) {
        if (!top) {
            *done = true;
            return;
        }
        if (at > steps) {
            send(top, start + by, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, 16);
            *done = true;
            return;
        }
        // The next step is due before this one runs: this one may start
        // the drag's loop, which then runs it.
        QTimer::singleShot(16, top, [step, at] {
            if (*step)
                (*step)(at + 1);
        });
        send(top, start + by * at / steps, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove, 16);
    };
    // Qt's drag starts from the active window where the pointer stands: a
    // person's hand is there, in the window they work in.
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top)) {
        qWarning() << "The window does not become active:" << top;
        return false;
    }
    QCursor::setPos(top->mapToGlobal(start));
    qApp->processEvents();
    send(top, start, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, 1);
    QTimer::singleShot(16, top, [step] { (*step)(1); });
    const bool released = QTest::qWaitFor([done] { return *done; });
    // The steps hold each other; let go of them.
    *step = nullptr;
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return released;
}

// Whether the target, settled in its window, holds the keys (or something
// inside it does).
[[nodiscard]] inline bool holdsKeys(QWidget *target)
{
    if (!settle(target))
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != target && !target->isAncestorOf(focus))) {
        qWarning() << "The focus is not on" << target << "but on" << focus;
        return false;
    }
    return true;
}

// As key(), for a key meant for the target: the focus must be on it (or
// inside it).
[[nodiscard]] inline bool keyClick(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return holdsKeys(target) && testsupport::key(target, key, modifiers);
}

// Text typed by a person into the target, one character at a time through
// its window (one outside ASCII as an input method commits it, with no key
// of its own): the focus must be on it.
[[nodiscard]] inline bool typeText(QWidget *target, const QString &text)
{
    if (!holdsKeys(target))
        return false;
    QWidget *top = windowForKeys(target);
    if (!top)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, n);
        i += n - 1;
        if (unit.size() == 1 && unit.at(0).unicode() < 128) {
            QTest::keyClick(top->windowHandle(), unit.at(0).toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, top->windowHandle(), Qt::Key_unknown, unit, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, top->windowHandle(), Qt::Key_unknown, unit, Qt::NoModifier);
        }
    }
    qApp->processEvents();
    return true;
}

// Notches of the mouse wheel over a point of the widget (its centre by
// default), one right after the other as a quick turn gives them: up (away
// from the person) for positive counts. A notch is 120 eighths of a degree,
// as a common wheel's.
[[nodiscard]] inline bool wheel(QWidget *target, int notches, QPoint local = {})
{
    if (!liesOnTop(target, local))
        return false;
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    const QPointF at = window_input_detail::windowPoint(target, local);
    const QPoint notch(0, notches > 0 ? 120 : -120);
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent event(
            at, window->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QTest::lastMouseTimestamp += 8;
        event.setTimestamp(QTest::lastMouseTimestamp);
        QCoreApplication::sendEvent(window, &event);
        qApp->processEvents();
    }
    return true;
}

} // namespace testsupport
