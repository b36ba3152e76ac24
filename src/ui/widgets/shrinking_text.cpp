/*
 * Finds the largest tried font size at which a text, wrapped to a width, keeps within its line
 * limit, and paints the result line by line. Heights, shown lines and painting all come from
 * fit(), which has breakLines wrap the text at one size after another. Nothing is cached, so a
 * layout's height and the painted lines agree as long as both use the same width.
 */
#include "ui/widgets/shrinking_text.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace shrinking_text {

// Breaks the text into lines of the width; answers at most maxLines + 1 of
// them, enough to tell whether it fits.
QStringList breakLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    // QTextLayout does not end a paragraph at a line feed, so each paragraph is laid out by
    // itself.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        // With maxLines 2 this stops after the third line, so a long text is not laid out to its
        // end.
        while (lines.size() <= maxLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines.append(QString());
        if (lines.size() > maxLines)
            break;
    }
    return lines;
}

} // namespace shrinking_text

ShrinkingText::ShrinkingText(const QString &text, qreal fontSize, int maxLines, QColor color, qreal minFontSize,
    bool bold, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_fontSize(fontSize)
    , m_maxLines(qMax(1, maxLines))
    , m_color(color)
    , m_minFontSize(qMin(minFontSize, fontSize))
    , m_bold(bold)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    AppStyle::setAccessible(this, m_text, QAccessible::StaticText);
}

void ShrinkingText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // The number of lines, and with it the height, may change, so the layout has to ask again.
    updateGeometry();
    update();
}

ShrinkingText::Fit ShrinkingText::fit(int width) const
{
    width = qMax(1, width);
    for (qreal size = m_fontSize;; size -= 1) {
        // From 14.5 with a minimum of 12 the sizes are 14.5, 13.5 and 12.5; the next, 11.5, would
        // be below the minimum, so 12.5 is the last.
        const bool smallest = size - 1 < m_minFontSize;
        const QFont font = AppStyle::font(size, m_bold);
        QStringList lines = shrinking_text::breakLines(m_text, font, width, m_maxLines);
        // breakLines goes at most one line past the limit, so a longer list only says that the
        // text does not fit, not by how much.
        if (lines.size() <= m_maxLines)
            return Fit { size, lines };
        if (!smallest)
            continue;
        // Still too long at the smallest size: the last line ends in an ellipsis.
        lines = lines.mid(0, m_maxLines);
        const int lastStart = [&] {
            int taken = 0;
            for (int i = 0; i < m_maxLines - 1; ++i)
                taken += int(lines.at(i).size());
            return taken;
        }();
        QString rest = m_text;
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        rest = rest.mid(lastStart);
        // The rest needs more than the line, so the cut adds the ellipsis.
        lines.last() = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
        return Fit { size, lines };
    }
}

QStringList ShrinkingText::shownLines(int width) const
{
    return fit(width).lines;
}

qreal ShrinkingText::fittedFontSize(int width) const
{
    return fit(width).fontSize;
}

int ShrinkingText::heightForWidth(int width) const
{
    const Fit shown = fit(width);
    const QFontMetricsF metrics(AppStyle::font(shown.fontSize, m_bold));
    // Rounded up so that the last line is not clipped: two lines of 18.4 need 37, not 36.
    return int(std::ceil(metrics.lineSpacing() * qMax<qsizetype>(1, shown.lines.size())));
}

QSize ShrinkingText::sizeHint() const
{
    const int width = qMax(40, int(QFontMetricsF(AppStyle::font(m_fontSize, m_bold)).horizontalAdvance(m_text)) + 1);
    // When the widget is narrower than the text on one line, the height is that of the wrapped
    // text at the width it has.
    const int shownWidth = this->width() > 0 ? qMin(width, this->width()) : width;
    return QSize(width, heightForWidth(shownWidth));
}

QSize ShrinkingText::minimumSizeHint() const
{
    return QSize(20, heightForWidth(qMax(20, width())));
}

void ShrinkingText::paintEvent(QPaintEvent *)
{
    const Fit shown = fit(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = AppStyle::font(shown.fontSize, m_bold);
    painter.setFont(font);
    painter.setPen(m_color);
    const QFontMetricsF metrics(font);
    qreal y = 0;
    for (const QString &line : shown.lines) {
        // The step from line to line is the same spacing that heightForWidth multiplies.
        painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

#include "moc_shrinking_text.cpp"
