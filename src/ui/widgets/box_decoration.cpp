/*
 * Carries a fill, radius and outline over to a RoundedCard and builds two ready looks.
 */
#include "ui/widgets/box_decoration.h"

#include "ui/widgets/rounded_card.h"

void BoxDecoration::applyTo(RoundedCard *card) const
{
    card->setColor(color);
    card->setRadius(radius);
    card->setBorder(borderColor, borderWidth);
}

BoxDecoration getCardBoxDecoration(QColor color, qreal radius)
{
    // Zero width and a transparent colour leave the fill alone visible.
    return BoxDecoration { color, radius, Qt::transparent, 0 };
}

BoxDecoration getOutLineDecoration(QColor borderColor, qreal radius)
{
    return BoxDecoration { Qt::white, radius, borderColor, 0.5 };
}
