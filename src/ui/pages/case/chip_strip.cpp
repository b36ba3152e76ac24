#include "ui/pages/case/chip_strip.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/app_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

namespace chip_strip {

QWidget *build(QHBoxLayout *&row)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chips are the stops; the box scrolls to the one with the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(true);
    strip->setPalette(QPalette(Qt::white));
    row = new QHBoxLayout(strip);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(12);
    row->addStretch(1);
    scroll->setWidget(strip);
    return scroll;
}

QAbstractButton *chip(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    // Checkable, so the chosen chip reads as checked; the toolbar sets it.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(text);
    return button;
}

void add(QHBoxLayout *row, QAbstractButton *chip)
{
    row->insertWidget(row->count() - 1, chip);
    KeyboardFocus::placeStopsWhereTheyStand(chip);
}

void replace(QHBoxLayout *row, const QList<QAbstractButton *> &old, const QList<QAbstractButton *> &made)
{
    for (QAbstractButton *chip : old)
        row->removeWidget(chip);
    KeyboardFocus::replace(QList<QWidget *>(old.cbegin(), old.cend()), QList<QWidget *>(made.cbegin(), made.cend()));
}

void setChosen(QAbstractButton *chip, bool chosen)
{
    chip->setChecked(chosen);
    const QColor colour = chosen ? AppStyle::argb(0xFF3D9BDD) : AppStyle::secondaryText;
    chip->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; ")
        + AppStyle::textStyle(colour, 11) + QStringLiteral(" }"));
}

} // namespace chip_strip
