#pragma once

// A person at the keyboard with a screen reader, for window tests: the Tab
// stops of an area as Tab and Shift+Tab meet them, and what each must be
// (named, in view, in reading order, met once).

#include "support/accessibility_events.h"
#include "support/window_input.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/right_window.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>

namespace walk {

inline QString nameOf(QWidget *widget)
{
    QAccessibleInterface *node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return node ? node->text(QAccessible::Name).trimmed() : QString();
}

// The node of what the keys are on in a widget: its own, or in an item view
// the item, or the painted button in it, they are on.
inline QAccessibleInterface *keysNode(QWidget *widget)
{
    QAccessibleInterface *node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!qobject_cast<QAbstractItemView *>(widget))
        return node;
    for (int depth = 0; node && depth < 3; ++depth) {
        QAccessibleInterface *inner = node->focusChild();
        if (!inner || inner == node)
            break;
        node = inner;
    }
    return node;
}

inline QString describe(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    return QStringLiteral("%1 \"%2\" %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), nameOf(widget), widget->objectName());
}

// Where a widget stands as a reader's eye finds it: its place among the
// controls of its innermost scroll box's content (as if scrolled to the
// start), and that box's place in the box around it, out to the window. Two
// controls compare at the first level where they part.
struct Place
{
    QList<QPair<const QWidget *, QRect>> levels;
    QRect rect() const { return levels.isEmpty() ? QRect() : levels.last().second; }
};

inline QPoint scrolled(QAbstractScrollArea *box)
{
    const auto *items = qobject_cast<QAbstractItemView *>(box);
    if (items && items->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        return {};
    return QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
}

inline Place placeOf(QWidget *widget)
{
    QList<QAbstractScrollArea *> boxes;
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto *box = qobject_cast<QAbstractScrollArea *>(w);
        if (box && box->viewport()->isAncestorOf(widget))
            boxes.prepend(box);
    }
    Place place;
    for (qsizetype i = 0; i <= boxes.size(); ++i) {
        QWidget *item = i < boxes.size() ? boxes.at(i) : widget;
        QRect at;
        if (i == 0)
            at = QRect(item->mapTo(item->window(), QPoint(0, 0)), item->size());
        else
            at = QRect(
                item->mapTo(boxes.at(i - 1)->viewport(), QPoint(0, 0)) + scrolled(boxes.at(i - 1)), item->size());
        place.levels.append({ item, at });
    }
    return place;
}

// The part of a widget its window shows: clipped by every parent.
inline QRect shownRect(QWidget *widget)
{
    QWidget *top = widget->window();
    QRect shown(widget->mapTo(top, QPoint(0, 0)), widget->size());
    for (QWidget *w = widget->parentWidget(); w && w != top; w = w->parentWidget())
        shown &= QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    return shown & top->rect();
}

inline bool inView(QWidget *widget)
{
    const QRect whole(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    const QRect shown = shownRect(widget);
    // Whole, or as much of it as its box has room for (a tall text box).
    return !whole.isEmpty() && shown.contains(whole.center()) && shown.height() >= qMin(whole.height(), 16)
        && shown.width() >= qMin(whole.width(), 16);
}

inline bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isVisible()
        && widget->isEnabled() && !widget->isWindow();
}

// Every control inside the area that Tab should reach: shown, enabled, of
// some size, not a scroll box around other stops.
inline QList<QWidget *> expectedStops(QWidget *area)
{
    QList<QWidget *> stops;
    const QList<QWidget *> inside = area->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        if (!takesTab(w) || w->size().isEmpty() || w->objectName() == QLatin1String("focusRing"))
            continue;
        if (auto *box = qobject_cast<QScrollArea *>(w); box && box->widget()) {
            const QList<QWidget *> within = box->widget()->findChildren<QWidget *>();
            if (std::any_of(within.cbegin(), within.cend(), [](QWidget *c) { return takesTab(c); }))
                continue;
        }
        // A layer over the area is walked as its own.
        if (ModalOverlay *layer = ModalOverlay::enclosing(w); layer && area->isAncestorOf(layer))
            continue;
        stops << w;
    }
    return stops;
}

// A field that opens a picker: it shows text but takes none, and the hand
// says it is pressed.
inline bool isPickerField(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isReadOnly() && line->cursor().shape() == Qt::PointingHandCursor;
    if (auto *text = qobject_cast<QPlainTextEdit *>(w))
        return text->isReadOnly() && text->viewport()->cursor().shape() == Qt::PointingHandCursor;
    return false;
}

inline QWidget *focusInside(QWidget *area)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == area || area->isAncestorOf(focus)) ? focus : nullptr;
}

// The layer open on top in the window now, if any.
inline ModalOverlay *topLayer(QWidget *window)
{
    ModalOverlay *top = nullptr;
    for (ModalOverlay *layer : window->findChildren<ModalOverlay *>()) {
        if (!layer->isFinished() && layer->isVisible())
            top = layer;
    }
    return top;
}

// What of a panel runs past its right edge: a panel's content wraps or
// scrolls down, so every widget it shows ends inside it. Only what scrolls
// sideways on purpose (a table with its bar on show) may run on.
inline QStringList pastTheRightEdge(RightWindow *panel)
{
    QStringList faults;
    QWidget *area = panel->panel();
    const auto scrollsSideways = [area](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != area; p = p->parentWidget()) {
            const auto *box = qobject_cast<const QAbstractScrollArea *>(p);
            if (box && box->viewport()->isAncestorOf(w) && box->horizontalScrollBar()->isVisible())
                return true;
        }
        return false;
    };
    for (QWidget *w : area->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->size().isEmpty() || w->isWindow() || scrollsSideways(w))
            continue;
        const QRect at(w->mapTo(area, QPoint(0, 0)), w->size());
        if (at.right() >= area->width())
            faults << QStringLiteral("past the right edge of \"%1\" (%2 wide): %3 at %4")
                          .arg(nameOf(panel))
                          .arg(area->width())
                          .arg(describe(w), QDebug::toString(at));
    }
    return faults;
}

// One turn of Tab (or Shift+Tab) round the area, from the stop the focus is
// on: the stops met inside it, in order, until the first comes again.
// Faults found on the way (met twice, out of view) are added to `faults`.
struct Round
{
    QList<QPointer<QWidget>> stops;
    QList<Place> places;
    QStringList descriptions;
};

// With `events`, each press that moves the focus is told as one move (an
// item view as the keys come in, then what in it they are on, is one).
inline Round goRound(QWidget *area, bool forward, QStringList &faults, int most = 240,
    const testsupport::AccessibilityEvents *events = nullptr)
{
    Round round;
    QWidget *first = focusInside(area);
    if (!first) {
        faults << QStringLiteral("the focus is not in %1 but on %2")
                      .arg(describe(area), describe(QApplication::focusWidget()));
        return round;
    }
    QWidget *at = first;
    for (int presses = 0; presses < most; ++presses) {
        if (at && focusInside(area) == at) {
            if (round.stops.contains(at)) {
                if (at != first)
                    faults << QStringLiteral("met twice before the round closed: ") + describe(at);
                return round;
            }
            round.stops << at;
            round.places << placeOf(at);
            round.descriptions << describe(at);
            if (!inView(at))
                faults << QStringLiteral("out of view when it has the focus: %1 at %2")
                              .arg(describe(at))
                              .arg(QDebug::toString(shownRect(at)));
        }
        QWidget *before = QApplication::focusWidget();
        // A text browser goes through its links first.
        for (int links = 0; links < 100 && (links == 0 || (at == before && qobject_cast<QTextBrowser *>(at)));
             ++links) {
            const qsizetype toldBefore = events ? events->moves().size() : 0;
            if (!testsupport::key(area, forward ? Qt::Key_Tab : Qt::Key_Backtab)) {
                faults << QStringLiteral("a key did not reach the window");
                return round;
            }
            at = QApplication::focusWidget();
            const qsizetype told = events ? events->moves().size() - toldBefore : 1;
            if (at != before && told != 1)
                faults << QStringLiteral("%1 moves told for one move to %2").arg(told).arg(describe(at));
        }
        if (at == before && at && focusInside(area)) {
            // A layer that holds nothing to act on but its close button (text
            // that shows whole) is a round of that one stop.
            const QList<QWidget *> inside = area->findChildren<QWidget *>();
            const bool alone = std::none_of(inside.cbegin(), inside.cend(), [at](const QWidget *w) {
                return w != at && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
            });
            if (!alone)
                faults << QStringLiteral("Tab stays on ") + describe(at);
            return round;
        }
    }
    faults << QStringLiteral("the round never closed: ") + describe(area);
    return round;
}

// Whether b may follow a as a reader reads: further down, or on the same
// line further right, or at the top of a column to the right.
inline bool readsAfterRect(const QRect &a, const QRect &b)
{
    // A list and the rows it holds: either may come first.
    if (a.contains(b.center()) || b.contains(a.center()))
        return true;
    const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
    const bool sameLine = overlap >= qMin(a.height(), b.height()) / 2 || qAbs(a.center().y() - b.center().y()) <= 8;
    if (sameLine)
        return b.center().x() > a.center().x();
    return b.center().y() > a.center().y() || b.left() >= a.right() - 8;
}

inline bool readsAfter(const Place &a, const Place &b)
{
    qsizetype k = 0;
    while (k < a.levels.size() && k < b.levels.size() && a.levels.at(k).first == b.levels.at(k).first)
        ++k;
    // A scroll box and a control inside it: either may come first.
    if (k == a.levels.size() || k == b.levels.size())
        return true;
    return readsAfterRect(a.levels.at(k).second, b.levels.at(k).second);
}

// The walk of an area: both rounds, every stop named and met once, in
// reading order, in view, and the rounds each other's reverse.
inline QStringList walkArea(QWidget *area)
{
    QStringList faults;
    if (!focusInside(area)) {
        // Into the area from wherever the focus is.
        for (int i = 0; i < 240 && !focusInside(area); ++i) {
            if (!testsupport::key(area, Qt::Key_Tab))
                break;
        }
    }
    if (!focusInside(area))
        return { QStringLiteral("Tab never enters %1; the focus is on %2")
                     .arg(describe(area), describe(QApplication::focusWidget())) };
    // Rounds start at the first stop in reading order, so the order holds
    // from it: Tab until the focus comes back to a stop met before.
    const testsupport::AccessibilityEvents events;
    Round forward = goRound(area, true, faults, 240, &events);
    if (forward.stops.isEmpty())
        return faults;
    // Start again from the topmost, leftmost stop (within the scroll box
    // that holds both, where one does).
    qsizetype start = 0;
    for (qsizetype i = 1; i < forward.stops.size(); ++i) {
        const Place &a = forward.places.at(i), &b = forward.places.at(start);
        qsizetype k = 0;
        while (k + 1 < a.levels.size() && k + 1 < b.levels.size() && a.levels.at(k).first == b.levels.at(k).first)
            ++k;
        const QRect at = a.levels.at(k).second, from = b.levels.at(k).second;
        if (at.top() < from.top() - 8 || (qAbs(at.top() - from.top()) <= 8 && at.left() < from.left()))
            start = i;
    }
    if (forward.stops.at(start))
        forward.stops.at(start)->setFocus(Qt::TabFocusReason);
    QStringList roundFaults;
    forward = goRound(area, true, roundFaults, 240, &events);
    faults << roundFaults;

    QStringList names;
    for (qsizetype i = 0; i < forward.stops.size(); ++i) {
        QWidget *stop = forward.stops.at(i);
        if (!stop)
            continue;
        names << nameOf(stop);
        if (nameOf(stop).isEmpty())
            faults << QStringLiteral("no name a reader can say: ") + describe(stop);
        if (i > 0 && forward.stops.at(i - 1) && !readsAfter(forward.places.at(i - 1), forward.places.at(i)))
            faults << QStringLiteral("out of reading order: %1 at %2 after %3 at %4")
                          .arg(describe(stop), QDebug::toString(forward.places.at(i).rect()),
                              describe(forward.stops.at(i - 1)), QDebug::toString(forward.places.at(i - 1).rect()));
    }
    for (QWidget *expected : expectedStops(area)) {
        if (!forward.stops.contains(expected))
            faults << QStringLiteral("never reached by Tab: ") + describe(expected);
    }
    // Shift+Tab from the same start goes the same way back.
    if (!forward.stops.isEmpty() && forward.stops.first())
        forward.stops.first()->setFocus(Qt::TabFocusReason);
    QStringList backFaults;
    const Round backward = goRound(area, false, backFaults, 240, &events);
    faults << backFaults;
    // Compared as a reader knows them: a list may make a row again as it
    // scrolls back into view.
    QStringList reversed = backward.descriptions;
    if (!reversed.isEmpty())
        std::reverse(reversed.begin() + 1, reversed.end());
    if (reversed != forward.descriptions && backFaults.isEmpty() && roundFaults.isEmpty()) {
        qsizetype at = 0;
        while (
            at < reversed.size() && at < forward.descriptions.size() && reversed.at(at) == forward.descriptions.at(at))
            ++at;
        faults << QStringLiteral("Shift+Tab does not go back the way Tab came: after %1 it meets %2, Tab had %3")
                      .arg(reversed.value(at - 1), reversed.value(at), forward.descriptions.value(at));
    }
    if (!faults.isEmpty())
        faults.prepend(QStringLiteral("stops: ") + names.join(QStringLiteral(" | ")));
    return faults;
}

} // namespace walk
