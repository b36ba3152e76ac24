#include "ui/access/keyboard_focus.h"

#include "ui/access/keyboard_rules.h"
#include "ui/access/tab_order.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace keyboard_focus {

// What stands where a part stood (handOver's `coming` for its `going`), until
// the part shows again.
QHash<const QObject *, QPointer<QWidget>> &replacements()
{
    static QHash<const QObject *, QPointer<QWidget>> standing;
    return standing;
}

// `coming` stands where `going` stood (until `going` shows again).
void replaced(QWidget *going, QWidget *coming)
{
    if (!replacements().contains(going))
        QObject::connect(going, &QObject::destroyed, qApp, [](QObject *gone) { replacements().remove(gone); });
    replacements().insert(going, coming);
}

// The centre of `widget` in its window.
QPoint centreInWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// The stop inside `area` nearest to `at` (in the window), where the keys'
// holder stood: the one standing there, else the closest; the first in the
// Tab order of those as near.
QWidget *nearestStopIn(QWidget *area, QPoint at)
{
    QWidget *nearest = nullptr;
    int nearestDistance = 0;
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w) || !KeyboardFocus::isTabStop(w))
            continue;
        const QRect box(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        const int dx = std::max({ box.left() - at.x(), 0, at.x() - box.right() });
        const int dy = std::max({ box.top() - at.y(), 0, at.y() - box.bottom() });
        if (!nearest || dx + dy < nearestDistance) {
            nearest = w;
            nearestDistance = dx + dy;
        }
    }
    return nearest;
}

} // namespace keyboard_focus

KeyboardFocus::ControlTrace KeyboardFocus::trace(QWidget *control)
{
    if (!control)
        return {};
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
    return ControlTrace { control->metaObject()->className(), control->objectName(),
        node ? node->text(QAccessible::Name) : QString(), control->mapTo(control->window(), control->rect().center()) };
}

namespace keyboard_focus {

QPointer<QWidget> &openingFrom()
{
    static QPointer<QWidget> opener;
    return opener;
}

} // namespace keyboard_focus

void KeyboardFocus::openFrom(QWidget *opener, const std::function<void()> &open)
{
    const QPointer<QWidget> before = std::exchange(keyboard_focus::openingFrom(), opener);
    open();
    keyboard_focus::openingFrom() = before;
}

QWidget *KeyboardFocus::openerNow()
{
    QWidget *opener = keyboard_focus::openingFrom();
    return opener ? opener : QApplication::focusWidget();
}

QWidget *KeyboardFocus::stopBefore(QWidget *control)
{
    return control ? keyboard_focus::stopStandingBefore(control, keyboard_focus::takesTab) : nullptr;
}

QWidget *KeyboardFocus::counterpart(const ControlTrace &trace, QWidget *within)
{
    if (trace.isNull() || !within || (trace.key.isEmpty() && trace.name.isEmpty()))
        return nullptr;
    QWidget *best = nullptr;
    int bestDistance = 0;
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (w->metaObject()->className() != trace.className || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!trace.key.isEmpty() ? w->objectName() != trace.key : KeyboardFocus::trace(w).name != trace.name)
            continue;
        const int distance = (w->mapTo(w->window(), w->rect().center()) - trace.at).manhattanLength();
        if (!best || distance < bestDistance) {
            best = w;
            bestDistance = distance;
        }
    }
    return best;
}

void KeyboardFocus::handOver(QWidget *going, QWidget *coming)
{
    const bool rules = keyboard_focus::rulesInstalled();
    if (!going || coming == going)
        return;
    if (rules && coming)
        keyboard_focus::replaced(going, coming);
    if (!holdsFocus(going))
        return;
    if (QWidget *chosen = keyboard_focus::clickedStop(going)) {
        chosen->setFocus(Qt::MouseFocusReason);
        return;
    }
    QWidget *to = nullptr;
    if (coming) {
        const QPoint held = keyboard_focus::centreInWindow(going->window()->focusWidget());
        if (!coming->isVisible()) {
            if (coming->parentWidget() == going->parentWidget())
                coming->setGeometry(going->geometry());
            coming->show();
        }
        QWidget *nearest = keyboard_focus::nearestStopIn(coming, held);
        to = nearest ? nearest : coming;
    }
    // Nothing in its place takes them (a button greyed as it came): the
    // stop before where `going` stands, on the same page.
    if (!to || !to->isEnabled())
        to = KeyboardFocus::stopBefore(going);
    if (to)
        keyboard_focus::giveInPlace(to);
}

QWidget *KeyboardFocus::standIn(QWidget *gone)
{
    const bool rules = keyboard_focus::rulesInstalled();
    if (!gone)
        return nullptr;
    const QPoint stood = keyboard_focus::centreInWindow(gone);
    // Each step follows one part made again; a part shown again stands for itself.
    for (int step = 0; rules && gone && step < 8; ++step) {
        QWidget *by = nullptr;
        for (QWidget *w = gone; w && !by && !w->isVisible() && !w->isWindow(); w = w->parentWidget())
            by = keyboard_focus::replacements().value(w);
        if (!by)
            return nullptr;
        if (by->isVisible()) {
            QWidget *nearest = keyboard_focus::nearestStopIn(by, stood);
            return nearest ? nearest : by;
        }
        gone = by;
    }
    return nullptr;
}
