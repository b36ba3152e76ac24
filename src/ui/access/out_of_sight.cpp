#include "ui/access/out_of_sight.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QList>
#include <QWidget>

#include <utility>

namespace out_of_sight {

// A change held: of which node, what, and of a state change which states.
struct Change
{
    QAccessible::Id node = 0;
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::State states;
};

// The changes held, by the widget that does not show. A widget keeps its
// entry once it has one (emptied as it shows), so that it is watched for
// its end once.
QHash<QWidget *, QList<Change>> &held()
{
    static QHash<QWidget *, QList<Change>> changes;
    return changes;
}

// The handler that was installed before this filter, if any.
QAccessible::UpdateHandler &below()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

bool holdable(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::StateChanged: {
        // The focus leaving a widget as it hides is no change out of sight.
        QAccessible::State states = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        states.focused = false;
        return !(states == QAccessible::State());
    }
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
        return true;
    default:
        return false;
    }
}

// The widget a node is, or is painted by (an item's view).
QWidget *widgetOf(QObject *object)
{
    while (object && !object->isWidgetType())
        object = object->parent();
    return static_cast<QWidget *>(object);
}

// Set on a widget that showed while a reader was on: one may have read it.
constexpr char metProperty[] = "outOfSightMet";

bool met(const QWidget *widget)
{
    return widget->property(metProperty).toBool();
}

void markMet(QWidget *widget)
{
    if (!met(widget))
        widget->setProperty(metProperty, true);
}

// What a reader may have read of a widget that showed is told again as it
// shows; a widget that never showed it has not read, and it reads it afresh.
void hold(QWidget *widget, QAccessibleEvent *event)
{
    if (!met(widget))
        return;
    QAccessibleInterface *node = event->accessibleInterface();
    if (!node)
        return;
    QAccessible::State states;
    if (event->type() == QAccessible::StateChanged)
        states = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    const Change change { QAccessible::uniqueId(node), event->type(), states };
    auto found = held().find(widget);
    if (found == held().end()) {
        found = held().insert(widget, {});
        QObject::connect(widget, &QObject::destroyed, [widget] { held().remove(widget); });
    }
    // Nodes gone meanwhile (items of a model since reset) are told nothing;
    // each change once: what it is told reads the node as it is then.
    found->removeIf([](const Change &was) { return !QAccessible::accessibleInterface(was.node); });
    for (const Change &was : std::as_const(*found)) {
        if (was.node == change.node && was.type == change.type && was.states == change.states)
            return;
    }
    found->append(change);
}

// What was held of the widget, told as it shows.
void tellHeld(QWidget *widget)
{
    const auto found = held().find(widget);
    if (found == held().end() || found->isEmpty())
        return;
    const QList<Change> changes = std::exchange(*found, {});
    for (const Change &change : changes) {
        // Gone meanwhile (an item of a model since reset).
        QAccessibleInterface *node = QAccessible::accessibleInterface(change.node);
        if (!node || !node->isValid())
            continue;
        if (change.type == QAccessible::StateChanged) {
            QAccessibleStateChangeEvent told(node, change.states);
            QAccessible::updateAccessibility(&told);
        } else {
            QAccessibleEvent told(node, change.type);
            QAccessible::updateAccessibility(&told);
        }
    }
}

// The event on to the handler below, else to the platform's bridge, which
// Qt hands an event only while no handler is installed: the filter steps
// aside for it.
void pass(QAccessibleEvent *event)
{
    if (QAccessible::UpdateHandler next = below()) {
        next(event);
        return;
    }
    // Qt has applied a model change to the table's node before any handler,
    // and would again; Qt 6.4's bridge sends nothing of one.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler top = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(top);
}

void filter(QAccessibleEvent *event)
{
    // Qt calls the filter while a reader is on: what shows as one comes on
    // it may read.
    static const bool cameOn = [] {
        for (QWidget *shown : QApplication::allWidgets()) {
            if (shown->isVisible())
                markMet(shown);
        }
        return true;
    }();
    Q_UNUSED(cameOn);
    QWidget *widget = widgetOf(event->object());
    if (widget && !widget->isVisible() && holdable(event)) {
        hold(widget, event);
        return;
    }
    // Qt tells each widget's showing, its children's first: what the
    // widget changed meanwhile is told before it.
    if (widget && event->type() == QAccessible::ObjectShow && event->object() == widget) {
        tellHeld(widget);
        markMet(widget);
    }
    pass(event);
}

} // namespace out_of_sight

void OutOfSight::install()
{
    static const bool installed = [] {
        out_of_sight::below() = QAccessible::installUpdateHandler(out_of_sight::filter);
        return true;
    }();
    Q_UNUSED(installed);
}
