#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;

// State changes of a node as a reader hears them. Qt's AT-SPI bridge (6.4)
// passes on a change of checked, enabled and focused only, and drops one of
// expanded: what a row's arrow opens or closes would reach no reader. Here
// such a change goes out as Qt's event (for any bridge that carries it) and
// as the bus's own message for that node, sent on the bridge's connection
// so that a reader finds the node it knows. Nothing while no reader is on.
namespace ReaderStates {

// The node opened or closed: told with its expanded state as it is now.
void tellExpanded(QAccessibleInterface *node);

// The name of one choice of several (a step, a day, a month, a package) as
// a reader hears it: the chosen one says so after its name. Orca speaks no
// push button's check and only "checked" of an item's, so the mark is in
// the name, which it speaks whole as it changes on the control it is on.
QString chosenName(const QString &name, bool chosen);

// The name of a tick among several, each ticked on its own (an area, a
// card, a bill), as a reader hears it: ticked or not, it says which after
// its name. Orca speaks no item's tick, and drops a tick's change on a row
// that opens and closes.
QString tickedName(const QString &name, bool ticked);

// A choice made where the keys already are (Enter or Space on a step, on
// the day they are on) told as it is chosen: its name with the chosen mark,
// as a message (Orca speaks no change of a name). A choice the keys come
// onto with (a reader's press) is heard as they come: its caller tells only
// the other. Nothing where the keys are not on `holder`.
void tellChosen(QWidget *holder, const QString &name);

// A tick changed where the keys already are (Space on an area's row or on
// a card, a click there, a reader's toggle of it): told as a message, its
// name with its new mark (tickedName). Nothing where the keys are not on
// `holder`.
void tellTicked(QWidget *holder, const QString &name, bool ticked);

} // namespace ReaderStates
