#pragma once

#include <QList>
#include <QString>

class QBoxLayout;
class QScrollArea;
class QWidget;

// Small pieces the address book's pages share.

// Shows `next` at the end of the host layout in place of `current` (which
// leaves at once and is deleted at the next turn of the event loop, since a
// signal of its own may be running), and makes `next` the current view.
// A null `next` leaves no view.
void swapView(QBoxLayout *host, QWidget *&current, QWidget *next, int stretch = 0);

// A frameless, vertically scrolling area on white for a list of rows.
QScrollArea *whiteListArea(const QString &objectName);

// The cards with 12 px between them, as the card pages space them.
QList<QWidget *> spacedCards(const QList<QWidget *> &cards);
