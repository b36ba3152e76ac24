#include "ui/access/line_edit_access.h"

#include "ui/access/typed_text.h"

#include <QAccessibleWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace line_edit_access {

// The edges of a text's units, from 0 to its length, each past the one
// before; {0} for no text.
using Edges = QList<int>;

// Where QTextBoundaryFinder breaks the text. Each step moves on or answers
// -1, so the walk ends at the text's end.
Edges breaks(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    Edges at { 0 };
    QTextBoundaryFinder finder(type, text);
    for (qsizetype next = finder.toNextBoundary(); next > at.last() && next <= text.size();
         next = finder.toNextBoundary())
        at << int(next);
    if (at.last() < text.size())
        at << int(text.size());
    return at;
}

bool startsWord(const QString &text, int at)
{
    const QChar first = text.at(at);
    char32_t code = first.unicode();
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(first, text.at(at + 1));
    return QChar::isLetterOrNumber(code);
}

// A word runs from where a letter or digit follows a break to the next
// such place (spaces and signs go with the word before them, as a reader
// moving word by word expects); text before the first word goes with it.
// Each Chinese character stands alone, as the finder breaks there.
Edges words(const QString &text)
{
    const Edges at = breaks(QTextBoundaryFinder::Word, text);
    Edges starts { 0 };
    for (qsizetype i = 1; i + 1 < at.size(); ++i) {
        if (startsWord(text, at.at(i)))
            starts << at.at(i);
    }
    if (!text.isEmpty())
        starts << int(text.size());
    return starts;
}

struct Span
{
    int start = 0;
    int end = 0;
};

enum class Side { Before, At, After };

// The unit on that side of the one holding the offset. At the end of the
// text the last unit holds it, except for characters: none is there.
Span unitSpan(const Edges &edges, int offset, Side side, bool noneAtEnd)
{
    const int length = edges.last();
    qsizetype i = std::upper_bound(edges.cbegin(), edges.cend(), offset) - edges.cbegin() - 1;
    if (i == edges.size() - 1 && !noneAtEnd)
        --i;
    const auto span = [&edges, length](qsizetype k) {
        if (k < 0)
            return Span {};
        if (k + 1 >= edges.size())
            return Span { length, length };
        return Span { edges.at(k), edges.at(k + 1) };
    };
    switch (side) {
    case Side::Before:
        return span(i - 1);
    case Side::After:
        return span(i + 1);
    case Side::At:
        break;
    }
    return span(i);
}

// Paragraphs: each runs past its line break.
Edges paragraphs(const QString &text)
{
    Edges at { 0 };
    for (qsizetype i = text.indexOf(u'\n'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'\n', i + 1))
        at << int(i + 1);
    if (!text.isEmpty())
        at << int(text.size());
    return at;
}

// A field's text by units of a kind: characters, words, or its paragraphs
// for a sentence, a line and a paragraph (the whole text of a one-line field).
Span boundarySpan(const QString &text, int offset, QAccessible::TextBoundaryType kind, Side side)
{
    offset = std::clamp(offset, 0, int(text.size()));
    switch (kind) {
    case QAccessible::CharBoundary:
        return unitSpan(breaks(QTextBoundaryFinder::Grapheme, text), offset, side, true);
    case QAccessible::WordBoundary:
        return unitSpan(words(text), offset, side, false);
    default:
        return unitSpan(paragraphs(text), offset, side, false);
    }
}

// One run over the text, in the font it is drawn in.
QString oneRun(const QWidget *field, Qt::Alignment alignment)
{
    const QFontInfo font(field->font());
    const Qt::Alignment align = QStyle::visualAlignment(field->layoutDirection(), alignment);
    const QString side = align & Qt::AlignRight ? QStringLiteral("right")
        : align & Qt::AlignHCenter              ? QStringLiteral("center")
                                                : QStringLiteral("left");
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                          "text-position:baseline;text-align:%5;")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
            font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"), side);
}

// What a field's node answers alike for a one-line field and a text box:
// over the text a reader is shown, units that always end within it, and
// edits as a replacement of a range (each node says where the person could
// type).
class TextFieldNode : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface
{
public:
    explicit TextFieldNode(QWidget *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString said = t == QAccessible::Value ? shown() : QString();
        if (said.isEmpty())
            said = QAccessibleWidget::text(t);
        if (said.isEmpty() && t == QAccessible::Description)
            said = placeholder();
        return said;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // Each node keeps a range within what the field holds.
        replaceText(0, std::numeric_limits<int>::max(), text);
    }

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return shown().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType kind, int *startOffset, int *endOffset) const override
    {
        return answer(offset, kind, Side::Before, startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType kind, int *startOffset, int *endOffset) const override
    {
        return answer(offset, kind, Side::After, startOffset, endOffset);
    }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType kind, int *startOffset, int *endOffset) const override
    {
        return answer(offset, kind, Side::At, startOffset, endOffset);
    }
    int characterCount() const override { return int(shown().size()); }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

protected:
    // What the field shows a reader, and its hint.
    virtual QString shown() const = 0;
    virtual QString placeholder() const = 0;
    // The unit of a kind on a side of the one holding the offset.
    virtual Span unitOf(const QString &all, int offset, QAccessible::TextBoundaryType kind, Side side) const
    {
        return boundarySpan(all, offset, kind, side);
    }

private:
    QString answer(int offset, QAccessible::TextBoundaryType kind, Side side, int *startOffset, int *endOffset) const
    {
        const QString all = shown();
        // -2 stands for the caret, as in Qt's own node.
        const Span span = unitOf(all, std::clamp(offset == -2 ? cursorPosition() : offset, 0, int(all.size())), kind, side);
        *startOffset = span.start;
        *endOffset = span.end;
        return all.mid(span.start, span.end - span.start);
    }
};

class LineEditNode final : public TextFieldNode
{
public:
    explicit LineEditNode(QLineEdit *edit)
        : TextFieldNode(edit)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    QAccessible::State state() const override
    {
        // Editable also while read-only, as Qt's node reads it: a reader
        // names it a field either way.
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        if (edit()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = int(edit()->selectionStart());
        *endOffset = int(edit()->selectionEnd());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QRect characterRect(int offset) const override
    {
        // Where the field draws a character, measured from where it draws
        // the caret: that is all of its scrolling a caller can learn.
        QLineEdit *field = edit();
        const QString drawn = field->displayText();
        if (offset < 0 || offset >= drawn.size())
            return {};
        QTextLayout layout(drawn, field->font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal from = line.cursorToX(offset);
        const qreal to = line.cursorToX(offset + 1);
        const int left = caret.center().x() + qRound(std::min(from, to) - line.cursorToX(field->cursorPosition()));
        const QRect box(left, caret.top(), qMax(1, qRound(std::abs(to - from))), QFontMetrics(field->font()).height());
        return QRect(field->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        // The field draws its text in one font: one run over all of it.
        *startOffset = 0;
        *endOffset = characterCount();
        return oneRun(edit(), edit()->alignment());
    }

    // QAccessibleEditableTextInterface: an edit as if typed over the range,
    // so the field's length limit, validator and filters see it.
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QLineEdit *field = edit();
        if (field->isReadOnly() || !field->isEnabled())
            return;
        const TypedText::ReaderEdit byReader(field);
        const int length = int(field->text().size());
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, startOffset, length);
        if (startOffset == endOffset) {
            if (text.isEmpty())
                return;
            field->setCursorPosition(startOffset);
        } else {
            field->setSelection(startOffset, endOffset - startOffset);
        }
        // With a selection, each takes it away first.
        if (text.isEmpty())
            field->del();
        else
            field->insert(text);
    }

protected:
    // What the field shows a reader: its text, or for a field that hides
    // it its mask (nothing where it shows nothing), never what was typed.
    QString shown() const override
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return edit()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            return QString(edit()->text().size(),
                QChar(edit()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit())));
        }
    }
    QString placeholder() const override { return edit()->placeholderText(); }
};

// Where each line starts as the box draws it, and the text's end; its
// paragraphs while it is not laid out.
Edges drawnLines(const QPlainTextEdit *box)
{
    Edges at;
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            at << block.position();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i)
            at << block.position() + layout->lineAt(i).textStart();
    }
    const int length = int(box->toPlainText().size());
    if (at.isEmpty() || at.last() < length)
        at << length;
    return at;
}

// A multi-line box (QPlainTextEdit): Qt's own node edits its document for a
// reader whatever the box allows, so a reader could put any text in a
// read-only one (a picker's). This one reads it as Qt's does, lines as they
// are drawn, and takes a reader's edit only where the person could type.
class TextBoxNode final : public TextFieldNode
{
public:
    explicit TextBoxNode(QPlainTextEdit *box)
        : TextFieldNode(box)
    {
        addControllingSignal(QStringLiteral("textChanged()"));
    }

    QPlainTextEdit *box() const { return static_cast<QPlainTextEdit *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = box()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = box()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            setCursorPosition(cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(std::clamp(position, 0, characterCount()));
        box()->setTextCursor(cursor);
    }
    QRect characterRect(int offset) const override
    {
        const QString all = box()->toPlainText();
        if (offset < 0 || offset >= all.size())
            return {};
        QTextCursor at(box()->document());
        at.setPosition(offset);
        const QRect caret = box()->cursorRect(at);
        const int width = qMax(1, QFontMetrics(box()->font()).horizontalAdvance(all.at(offset)));
        return QRect(box()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        setCursorPosition(startIndex);
        box()->ensureCursorVisible();
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return oneRun(box(), box()->document()->defaultTextOption().alignment());
    }

    // QAccessibleEditableTextInterface: none while the field is read-only.
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QPlainTextEdit *field = box();
        if (field->isReadOnly() || !field->isEnabled())
            return;
        const TypedText::ReaderEdit byReader(field);
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        cursor.insertText(text);
        field->setTextCursor(cursor);
    }

protected:
    QString shown() const override { return box()->toPlainText(); }
    QString placeholder() const override { return box()->placeholderText(); }
    Span unitOf(const QString &all, int offset, QAccessible::TextBoundaryType kind, Side side) const override
    {
        return kind == QAccessible::LineBoundary ? unitSpan(drawnLines(box()), offset, side, false)
                                                 : boundarySpan(all, offset, kind, side);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(object))
        return new TextBoxNode(box);
    auto *edit = qobject_cast<QLineEdit *>(object);
    // A spin box's own field has no node of its own in Qt: the box reads it.
    if (!edit || edit->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new LineEditNode(edit);
}

} // namespace line_edit_access

void LineEditAccess::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(line_edit_access::factory);
        return true;
    }();
    Q_UNUSED(installed);
}
