#include "ui/access/tab_order.h"

#include "ui/access/keyboard_focus.h"

#include <QHash>
#include <QWidget>

namespace keyboard_focus {

QWidget *stopStandingBefore(QWidget *anchor, const std::function<bool(const QWidget *)> &takes)
{
    QWidget *window = anchor->window();
    QWidget *before = nullptr;
    bool reached = false;
    const std::function<void(QWidget *)> visit = [&](QWidget *w) {
        if (w == anchor) {
            reached = true;
            return;
        }
        if (w != window && w->focusPolicy() != Qt::NoFocus && takes(w))
            before = w;
        for (QObject *child : w->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow())
                visit(widget);
            if (reached)
                return;
        }
    };
    visit(window);
    return reached ? before : nullptr;
}

} // namespace keyboard_focus

void KeyboardFocus::placeStopsBefore(QWidget *part, QWidget *anchor)
{
    placeStopsBefore(QList<QWidget *> { part }, anchor);
}

void KeyboardFocus::placeStopsWhereTheyStand(QWidget *part)
{
    placeStopsBefore(QList<QWidget *> { part }, part);
}

void KeyboardFocus::placeStopsBefore(const QList<QWidget *> &parts, QWidget *anchor)
{
    if (parts.isEmpty() || !anchor)
        return;
    QWidget *window = anchor->window();
    QHash<const QWidget *, int> partIndex;
    for (qsizetype i = 0; i < parts.size(); ++i)
        partIndex.insert(parts.at(i), int(i));
    // The part a widget is in, or -1.
    const auto partOf = [&partIndex](const QWidget *w) {
        for (; w; w = w->parentWidget()) {
            if (const auto found = partIndex.constFind(w); found != partIndex.cend())
                return *found;
        }
        return -1;
    };
    QList<QList<QWidget *>> stops(parts.size());
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        const int part = partOf(w);
        // A part that is a stop itself comes before what it holds.
        if (part >= 0 && w == parts.at(part))
            stops[part].prepend(w);
        else if (part >= 0)
            stops[part].append(w);
    }
    // The last stop standing before the anchor in the window's tree of
    // widgets: where the anchor stands on the page. Its place in the Tab
    // chain may be stale: moving a part's stops leaves its plain containers
    // (no stops themselves) where they were.
    QWidget *before = keyboard_focus::stopStandingBefore(anchor, [&partOf](const QWidget *w) { return partOf(w) < 0; });
    if (!before) {
        // None before it on the page: after the last stop before it in the chain.
        before = anchor->previousInFocusChain();
        while (before != anchor && (before->focusPolicy() == Qt::NoFocus || partOf(before) >= 0))
            before = before->previousInFocusChain();
        if (before == anchor)
            return;
    }
    // The stop that Tab reaches after `from` now.
    const auto nextStop = [window](QWidget *from) {
        QWidget *w = from->nextInFocusChain();
        while (w != window && w != from && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        return w;
    };
    for (const QList<QWidget *> &partStops : std::as_const(stops)) {
        for (QWidget *stop : partStops) {
            // Moving a stop is costly; most already stand where they go.
            if (nextStop(before) != stop)
                QWidget::setTabOrder(before, stop);
            before = stop;
        }
    }
}
