#pragma once

#include <QList>
#include <QString>

class QScrollArea;
class QStackedLayout;
class QWidget;

// Small pieces the address book's pages share.

// A stack for swapView, laid out in `holder`: the view going shows until
// the one coming is current, so a focus held in it goes straight to the
// new one, handed over by the stack (a view hidden first would pass it
// along the window on the way).
QStackedLayout *viewStack(QWidget *holder);
// Shows `next` in the stack in place of `current` (which leaves at once and
// is deleted at the next turn of the event loop, since a signal of its own
// may be running), and makes `next` the current view. A focus held in
// `current` goes to `next`: its first stop, else `next` itself. A null
// `next` leaves no view.
void swapView(QStackedLayout *host, QWidget *&current, QWidget *next);

// A frameless, vertically scrolling area on white for a list of rows.
QScrollArea *whiteListArea(const QString &objectName);

// The cards with 12 px between them, as the card pages space them.
QList<QWidget *> spacedCards(const QList<QWidget *> &cards);
