#pragma once

#include <QAccessible>
#include <QHash>
#include <QPointer>

#include <optional>

class QModelIndex;

class ItemButtons;

// The item views read as ItemViewAccessible, each with what answers for its
// buttons and its node while they stand.
namespace item_view_accessible {

struct Registered
{
    QPointer<QObject> owner;
    ItemButtons *buttons = nullptr;
    // The view's node (View) while it stands.
    QAccessibleInterface *node = nullptr;
};

// By the view as a QObject: a view that is going is one no more.
QHash<const QObject *, Registered> &registry();

// The registration of a view while the view and what answers for its
// buttons stand whole: the nodes read through it only then. The buttons'
// destructor ends the registration (the view's own, or its delegate's, which
// goes with the view); a view in its widget's destructor is read no more
// (Qt's node of it says so).
const Registered *standing(const QObject *view);

// Whether the item is ticked, where it is one of several the person ticks
// each on its own (its model reads a check, Qt::ItemIsUserCheckable); else
// none. A check of a model that is not the person's to give (a chosen day)
// names nothing: the model says it in its text.
std::optional<bool> tickOf(const QModelIndex &index);

} // namespace item_view_accessible
