#pragma once

#include <QColor>

class RoundedCard;
class QWidget;

// A box's look: fill, corner radius and an optional outline.
struct BoxDecoration
{
    QColor color = Qt::white;
    qreal radius = 0;
    QColor borderColor = Qt::transparent;
    qreal borderWidth = 0;

    // Gives a card this look.
    void applyTo(RoundedCard *card) const;
};

// The common card background: a filled box with all corners rounded.
BoxDecoration getCardBoxDecoration(QColor color = Qt::white, qreal radius = 5);
// A white box with a 0.5 outline and rounded corners.
BoxDecoration getOutLineDecoration(QColor borderColor = QColor::fromRgba(0xFF62B9F6), qreal radius = 8);
