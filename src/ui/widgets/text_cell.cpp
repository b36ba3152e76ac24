/*
 * Lays out a title and a value side by side, where the value is either a widget from the caller or
 * a label made here. For a label the full text is kept apart from what is shown, and each resize
 * cuts it anew to the allowed number of lines. Cutting from the full text lets the value grow back
 * when the cell widens.
 */
#include "ui/widgets/text_cell.h"

#include "ui/widgets/app_style.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>

TextCell::TextCell(const QString &title, QWidget *parent)
    : TextCell(title, Options(), parent)
{
}

TextCell::TextCell(const QString &title, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_maxLines(options.contentTextMaxLines)
{
    const qreal size = options.small ? 12 : 13;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(options.padding);
    layout->setSpacing(0);
    setMinimumHeight(qRound(options.minHeight));
    AppStyle::setTextLook(m_title, options.titleTextStyle.value_or(AppStyle::TextLook { AppStyle::secondaryText, size }));
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_title);
    const Qt::Alignment side = options.expand ? Qt::AlignRight : Qt::AlignLeft;
    // A given widget replaces the text altogether: m_content stays null, which also makes elide()
    // return at once.
    if (options.contentWidget) {
        if (options.expand)
            layout->addStretch(1);
        layout->addWidget(options.contentWidget, options.expand ? 0 : 1, Qt::AlignVCenter | side);
        return;
    }
    m_fullText = contentText(options.content);
    m_content = new QLabel(m_fullText, this);
    AppStyle::setTextLook(m_content,
        options.contentTextStyle.value_or(AppStyle::TextLook { options.contentColor.value_or(QColor(Qt::black)), size }));
    m_content->setAlignment(Qt::AlignVCenter | side);
    m_content->setWordWrap(m_maxLines.value_or(2) > 1);
    // Ignored keeps the text's own width out of the layout, so a long value cannot widen the cell
    // and setting a cut text does not change the width it was cut for.
    m_content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Set from the full text, so a reader still hears the whole value after elide() has shortened
    // the visible one.
    m_content->setAccessibleName(StringUtils::withoutLayoutMarks(m_fullText));
    layout->addWidget(m_content, 1);
}

QString TextCell::contentText(const QVariant &content)
{
    if (!content.isValid() || content.isNull())
        return {};
    if (content.typeId() == QMetaType::Double || content.typeId() == QMetaType::Float)
        return StringUtils::plainNumber(content.toDouble());
    return content.toString();
}

void TextCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void TextCell::elide()
{
    // Without a line limit the label keeps the full text from the constructor and wraps freely.
    if (!m_content || !m_maxLines)
        return;
    const int lines = qMax(1, *m_maxLines);
    m_content->ensurePolished();
    const QFontMetrics metrics(m_content->font());
    const int width = qMax(1, m_content->width());
    if (lines == 1) {
        m_content->setText(metrics.elidedText(m_fullText, Qt::ElideRight, width));
        return;
    }
    // Keep as many lines as allowed; the last one ends with an ellipsis when cut.
    const QRect whole = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWrapAnywhere, m_fullText);
    if (whole.height() <= metrics.lineSpacing() * lines) {
        m_content->setText(m_fullText);
        return;
    }
    // The longest prefix that still fits with the ellipsis, found by halving.
    const auto fits = [&](qsizetype length) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWrapAnywhere,
                   m_fullText.left(length) + QChar(0x2026)).height()
            <= metrics.lineSpacing() * lines;
    };
    // low is the longest prefix accepted so far and high the longest still possible; the full text
    // is already known not to fit, hence size - 1. The middle is rounded up so that the range
    // shrinks each time: with low 4 and high 5, rounding down would test 4 again and never end.
    qsizetype low = 0;
    qsizetype high = m_fullText.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    m_content->setText(m_fullText.left(low) + QChar(0x2026));
}

#include "moc_text_cell.cpp"
