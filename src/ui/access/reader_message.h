#pragma once

class QObject;
class QString;
class QWidget;

// A message a person sees without the keys going to it (a toast, a load
// that failed or came back empty, a success, a list's footer), told to a
// screen reader the one way readers speak it: a node of role Notification,
// named by its text, that shows. Qt's bridge gives it the bus's
// notification role and tells its showing, and Orca speaks a notification
// as it shows. Qt 6.4's bridge drops QAccessible::Alert, and Orca speaks a
// node of the alert role only when it takes the focus: no message goes
// either way.
namespace ReaderMessage {

// The widget made a message from the start (a reader caches a node's role
// at its first look), named by its text: a reader is told it as it shows,
// each time it shows. `drawn`, the message or a part of it, is where it is
// drawn: its node's box, which a magnifier follows (the message's own
// where it covers more than it draws, as the loading overlay does).
void make(QWidget *message, const QString &text, QWidget *drawn = nullptr);

// Whether make() made it a message: a factory that reads plain widgets
// leaves it be.
bool isMessage(const QObject *object);

// The message shown with this text, and told to a reader also where it
// already shows (a footer's message asked again, a loading message that
// stays for another). One whose parent is hidden is told as it shows.
void show(QWidget *message, const QString &text);

// What a reader hears with nothing of its own to see (the month a month
// button brought, a choice made where the keys are): told from one message
// of the window `near` stands in, which paints nothing and takes no click.
// As a toast, it shows for its time and then hides, so no reader finds it
// on show later; it keeps its text meanwhile, as a reader may come to read
// it only after it hid.
void tell(QWidget *near, const QString &text);
constexpr int toldMs = 2000;

// Ends the window's told message at once, text and all (the person signs
// out: nothing of theirs stays for the next).
void clearTold(QWidget *window);

} // namespace ReaderMessage
