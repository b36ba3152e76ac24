#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QWidget;

// The scrolling row of text chips above the case lists (status and review
// state chips): a white strip with 20 px ends and chips 12 px apart.
namespace chip_strip {
// The strip; `row` receives its layout, which ends in a stretch (insert chips before it).
QWidget *build(QHBoxLayout *&row);
// Shows `texts` on the row's chips, changed in place: chip i keeps its
// widget (and the focus, if it has it) and takes text i; chips are added
// after the last one, or go from the end, as the number changes. `made`
// connects a new chip, given its place.
void setTexts(QHBoxLayout *row, QList<QAbstractButton *> &chips, const QStringList &texts,
    const std::function<void(QAbstractButton *chip, int index)> &made);
// The chosen chip in 0xFF3D9BDD and checked (a reader hears it chosen),
// the others grey.
void setChosen(QAbstractButton *chip, bool chosen);
} // namespace chip_strip
