#include "ui/pages/case/chip_strip.h"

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

void setTexts(QHBoxLayout *row, QList<QAbstractButton *> &chips, const QStringList &texts,
    const std::function<void(QAbstractButton *chip, int index)> &made)
{
    while (chips.size() > texts.size()) {
        // One may be running its own click handler.
        QAbstractButton *gone = chips.takeLast();
        row->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i < chips.size()) {
            chips.at(i)->setText(texts.at(i));
            chips.at(i)->setAccessibleName(texts.at(i));
            continue;
        }
        auto *chip = new QPushButton(texts.at(i));
        chip->setFlat(true);
        // Checkable, so the chosen chip reads as checked; the toolbar sets it.
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(texts.at(i));
        row->insertWidget(row->count() - 1, chip);
        // Made after what follows the strip, Tab still meets it right after
        // the chip before it.
        if (i > 0)
            QWidget::setTabOrder(chips.at(i - 1), chip);
        chips.append(chip);
        made(chip, int(i));
    }
}

void setChosen(QAbstractButton *chip, bool chosen)
{
    chip->setChecked(chosen);
    const QColor colour = chosen ? AppStyle::argb(0xFF3D9BDD) : AppStyle::secondaryText;
    chip->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; ")
        + AppStyle::textStyle(colour, 11) + QStringLiteral(" }"));
}

} // namespace chip_strip
