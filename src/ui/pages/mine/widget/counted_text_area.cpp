/*
 * Builds a text field over a right-aligned counter and keeps the field's height in step with its
 * text. Each text change runs one handler, which rewrites the count and then refits the height,
 * clamped between the least and most lines of the options. Beyond the most lines the height stays
 * put and the field scrolls.
 */
#include "ui/pages/mine/widget/counted_text_area.h"

#include "ui/widgets/app_style.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace counted_text_area {

// Chinese text (and the hint) is laid out in the CJK face, whose lines are
// taller than the field font's own spacing.
qreal chineseLineHeight(const QFont &font)
{
    // One laid-out character is enough to get the line height of the face that really draws it;
    // the larger of the two heights is taken so neither script is clipped.
    QTextLayout layout(QStringLiteral("中"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return std::max<qreal>(line.height(), QFontMetricsF(font).lineSpacing());
}

} // namespace counted_text_area

CountedTextArea::CountedTextArea(const QString &text, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_input(new QPlainTextEdit(this))
    , m_counter(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_input->setObjectName(QStringLiteral("textArea"));
    m_input->setPlaceholderText(m_options.hint);
    m_input->setAccessibleName(m_options.hint);
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setFont(AppStyle::font(14));
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; }"));
    // The starting text is cut here by hand, before the formatters are attached below. Lengths are
    // UTF-16 units, so an emoji may count as two.
    m_input->setPlainText(text.left(m_options.maxLength));
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes on to the next control, as from any other field.
    m_input->setTabChangesFocus(true);
    applyInputFormatters(m_input, m_options.formatters);
    column->addWidget(m_input);
    m_counter->setObjectName(QStringLiteral("counter"));
    AppStyle::setTextLook(m_counter, AppStyle::secondaryText, 12);
    column->addWidget(m_counter, 0, Qt::AlignRight);
    connect(m_input, &QPlainTextEdit::textChanged, this, [this] {
        m_counter->setText(QStringLiteral("%1/%2").arg(m_input->toPlainText().size()).arg(m_options.maxLength));
        fitHeight();
    });
    // The text was set before the handler was connected, so the first count and height are filled
    // in here.
    m_counter->setText(QStringLiteral("%1/%2").arg(m_input->toPlainText().size()).arg(m_options.maxLength));
    fitHeight();
}

QString CountedTextArea::text() const
{
    return m_input->toPlainText();
}

void CountedTextArea::fitHeight()
{
    // A plain text edit's document reports its height in lines, wrapped ones included, not in
    // pixels. With limits 1 and 6, nine lines give 6 and an empty field gives 1.
    const int lines = qBound(m_options.minLines, int(m_input->document()->size().height()), m_options.maxLines);
    const int frame = int(std::ceil(m_input->document()->documentMargin() * 2)) + 4;
    m_input->setFixedHeight(int(std::ceil(lines * counted_text_area::chineseLineHeight(m_input->font()))) + frame);
}

#include "moc_counted_text_area.cpp"
