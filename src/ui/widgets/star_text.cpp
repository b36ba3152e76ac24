/*
 * Builds a label's rich text from a coloured star and a plain caption.
 */
#include "ui/widgets/star_text.h"

#include "ui/widgets/app_style.h"

StarText::StarText(const QString &text, QColor color, qreal fontSize, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    AppStyle::setTextLook(this, color, fontSize);
    setStarText(text);
}

void StarText::setStarText(const QString &text)
{
    // Escaped because the label parses rich text: a "<" in the caption would otherwise start a
    // tag.
    setText(QStringLiteral("<span style=\"color:%1\">* </span>%2").arg(AppStyle::starRed.name(), text.toHtmlEscaped()));
    setAccessibleName(QStringLiteral("* ") + text);
}

#include "moc_star_text.cpp"
