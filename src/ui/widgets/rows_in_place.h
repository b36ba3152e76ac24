#pragma once

#include <QList>
#include <QWidget>

// Keeps `rows` at `count` by position, so that the rows that stay keep
// their widgets (and the focus inside them): rows past `count` go from the
// end, and `make(at)` makes (and places) each missing row at the end. The
// caller then shows row i's data in row i.
template<typename Row, typename Make> void keepRowsInPlace(QList<Row *> &rows, qsizetype count, Make make)
{
    while (rows.size() > count) {
        Row *row = rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    while (rows.size() < count)
        rows.append(make(rows.size()));
}
