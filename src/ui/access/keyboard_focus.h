#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The desktop's keyboard rules, for the whole application:
// - the widget that took the focus from the keyboard (Tab, Shift+Tab, an
//   arrow, a shortcut, a panel a key opened or closed), the widget an arrow
//   or Tab moves within, and any text input however it got the focus, shows
//   a ring that stands out on any background;
// - Enter and Return on a focused button press it, as Space does, at once.
namespace KeyboardFocus {

// Once per application; later calls do nothing.
void install();

// The widget the ring is drawn around now, or null.
QWidget *ringedWidget();

// A painted control whose text starts at its edge (a field without a frame)
// is ringed as a text input is: just outside it.
void ringOutside(QWidget *control);

// Whether Tab stops on the widget: it takes Tab, shows and is enabled, and
// is no scroll box around controls of its own (Tab goes to those).
bool isTabStop(const QWidget *widget);

// Enter or Return typed in any line input inside the form presses its
// submit button, as a click on it would (nothing while it is disabled or
// hidden). Line inputs pass the key on to their parents, so one watcher on
// the form serves every field, also ones made later.
void submitOnEnter(QWidget *form, QAbstractButton *submit);

// Tab goes as a person reads, but a widget made later (a body built on
// first show, a row made again) comes last in the window's Tab order. This
// puts the stops inside `part`, in their order (the part itself first when
// it is one), right before `anchor`'s place (after the last stop in front
// of it). Once the part stands in its
// window; calling it again changes nothing.
void placeStopsBefore(QWidget *part, QWidget *anchor);
// The same for several parts, one after the other (a list's rows, in row order).
void placeStopsBefore(const QList<QWidget *> &parts, QWidget *anchor);
// The stops inside `part` where the part stands among its window's widgets:
// after the last stop before it (a chip added to its strip after the others).
void placeStopsWhereTheyStand(QWidget *part);

// A control as a person knows it, to find the one that takes its place
// when its part is made again: its kind, its key (object name), its name
// and where it stood in its window.
struct ControlTrace
{
    QByteArray className;
    QString key;
    QString name;
    QPoint at;
    bool isNull() const { return className.isEmpty(); }
};
ControlTrace trace(QWidget *control);
// The shown, enabled control inside `within` that stands for the traced one:
// of its kind, with its key (else its name), the nearest to where it stood.
QWidget *counterpart(const ControlTrace &trace, QWidget *within);

// `coming` takes the place of `going` (a view made again, the view of a
// state put up in place of the content). Keys held in `going` go, before
// it hides, to the stop the last click chose (the kind, the day, the entry
// clicked), else to coming's stop nearest to where they were, else to
// `coming` itself (a busy view holds them until what follows it), else,
// with nothing in its place that takes them (none, or a button greyed), to
// the stop before `going`: hidden first, `going` would pass them along the
// window's chain, to the rail. A hidden `coming` shows where `going` stands. Call it also where `going`
// holds no keys: a layer above may give them back there (standIn).
void handOver(QWidget *going, QWidget *coming);
// What took the place of `gone` (or of the part it was in) by handOver and
// shows now: its stop nearest to where `gone` stood, else itself; null
// where nothing did.
QWidget *standIn(QWidget *gone);
// What opens while `open` runs (a layer, a pushed page) takes `opener` as
// what held the keys before it, and gives them back there as it closes,
// wherever they are now: a reader's press on a painted button, which leaves
// the keys where they are, opens as if the keys had been on that button.
void openFrom(QWidget *opener, const std::function<void()> &open);
// What held the keys before what opens now: openFrom's opener, else the
// focus widget.
QWidget *openerNow();

// The last Tab stop standing before `control` on its page: where the keys
// go when the control hides with nothing in its place (Shift+Tab's from it).
QWidget *stopBefore(QWidget *control);

// Whether the focus of `part`'s window rests on `part` or inside it, also
// while another window (a file dialog it opened) is active: a part made
// again hands the focus to its replacement, or the window would wake with
// the focus on its first stop.
bool holdsFocus(const QWidget *part);
// Where a key moves in a column of `count` entries from entry `at`: ↑ and ↓
// one entry (no wrap), Home and End to the ends. Empty for any other key or
// a key with a modifier (the keypad's aside), which the caller leaves be.
std::optional<int> columnStep(const QKeyEvent *key, int at, int count);

} // namespace KeyboardFocus
