#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QWidget;

// The scrolling row of text chips above the case lists (status and review
// state chips): a white strip with 20 px ends and chips 12 px apart.
namespace chip_strip {
// The strip; `row` receives its layout, which ends in a stretch (insert chips before it).
QWidget *build(QHBoxLayout *&row);
// Adds the chip at the row's end, and for Tab where the strip stands, also
// when the chips are made again after the list below (the strip's own
// controls after the chips are made after them).
void add(QHBoxLayout *row, QAbstractButton *chip);
// The chips made again: `made` stand in the row already; the old ones leave
// it and go, a focus on one of them moving straight to its counterpart (a
// chip may be running its own click handler, so they are deleted later).
void replace(QHBoxLayout *row, const QList<QAbstractButton *> &old, const QList<QAbstractButton *> &made);
// A flat 11 px text chip, named by its text.
QAbstractButton *chip(const QString &text);
// The chosen chip in 0xFF3D9BDD and checked (a reader hears it chosen),
// the others grey.
void setChosen(QAbstractButton *chip, bool chosen);
} // namespace chip_strip
