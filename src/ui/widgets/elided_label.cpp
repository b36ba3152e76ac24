/*
 * Keeps the full text apart from the text the label shows and cuts the shown one anew whenever the
 * text, width, font, style or line limit changes. Every such path ends in elide(), the one place
 * that calls setText().
 */
#include "ui/widgets/elided_label.h"

#include <QEvent>
#include <QTextLayout>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Markup in the text shows as typed, and the newlines that elide() joins with break the lines.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    // Qt tells a reader of every name set, the same one too.
    if (text == m_fullText)
        return;
    m_fullText = text;
    setAccessibleName(text);
    elide();
}

// The width of zero lets a layout squeeze the label below its text.
QSize ElidedLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

QSize ElidedLabel::sizeHint() const
{
    // Measured on the full text: the shown one may already be cut, and a label asking only for
    // that width would not grow back.
    return { fontMetrics().horizontalAdvance(m_fullText), QLabel::sizeHint().height() };
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    elide();
}

void ElidedLabel::elide()
{
    const int width = std::max(0, contentsRect().width());
    if (m_maxLines == 1) {
        setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, width));
        return;
    }
    // Wrapped as the label would wrap it; the last line takes the rest, cut.
    QStringList lines;
    QTextLayout layout(m_fullText, font());
    layout.beginLayout();
    for (int i = 0; i < m_maxLines; ++i) {
        QTextLine line = layout.createLine();
        // A text shorter than the limit runs out of lines here.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (i == m_maxLines - 1)
            lines << fontMetrics().elidedText(m_fullText.mid(line.textStart()), Qt::ElideRight, width);
        else
            lines << m_fullText.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    setText(lines.join(u'\n'));
}

#include "moc_elided_label.cpp"
