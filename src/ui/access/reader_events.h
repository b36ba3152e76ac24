#pragma once

class QAccessibleEvent;
class QWidget;

// What a reader is told, for the whole application: one focus event for
// each move of the keys. Qt tells of every widget the focus passed through
// on its way (a dialog's opener, then the control made again in its place)
// and of an item view before or after its current item; within one turn of
// the event loop only the last focus stands, told before anything else the
// reader hears, and an item view is told as the item (or the button in it)
// that has the keys.
namespace ReaderEvents {

// Once per application; later calls do nothing.
void install();

// The focus goes next to `control`, made again in the place of the one last
// told (a part rebuilt around the keys): it is told only where a reader
// would hear something new, its name or its state.
void madeAgain(QWidget *control);

// Tests hear what a reader would (null: the platform's bridge again).
using Listener = void (*)(QAccessibleEvent *event);
void setListener(Listener listener);
// Tells the focus move of this turn now, not at its end.
void flush();

} // namespace ReaderEvents
