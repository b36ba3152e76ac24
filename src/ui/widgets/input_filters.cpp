/*
 * Builds the text filters for each kind of input and runs them on line and multi-line edits.
 * formatInput passes a text through a list of filters, each working on what the one before it
 * left. A QLineEdit gets a validator, which can alter or reject the text as it is edited. A
 * QPlainTextEdit has no validator, so its change is put right afterwards from the last accepted
 * text and cursor, held in a state that two signal handlers share.
 */
#include "ui/widgets/input_filters.h"

#include "config/input_config.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

namespace {
TextInputFormatter removing(const QString &pattern)
{
    const QRegularExpression re(pattern);
    return [re](const QString &, const QString &newText) -> std::optional<QString> {
        QString text = newText;
        return text.remove(re);
    };
}

TextInputFormatter digitsOnly()
{
    return removing(QStringLiteral("[^0-9]"));
}

TextInputFormatter denyList()
{
    return [](const QString &, const QString &newText) -> std::optional<QString> { return inputDenys(newText); };
}

// Keeps at most n characters; an edit past a full field keeps the old text.
TextInputFormatter lengthLimit(int n)
{
    return [n](const QString &oldText, const QString &newText) -> std::optional<QString> {
        if (newText.size() <= n)
            return newText;
        // With n = 5, typing into the middle of a full "abcde" changes nothing, instead of pushing
        // out the "e".
        if (oldText.size() == n)
            return oldText;
        int cut = n;
        // Lengths count UTF-16 units, so a cut can fall inside a surrogate pair; the whole pair is
        // then dropped, leaving n - 1 units.
        if (cut > 0 && newText.at(cut - 1).isHighSurrogate())
            --cut;
        return newText.left(cut);
    };
}
} // namespace

Qt::InputMethodHints getTextInputType(std::optional<InputType> type)
{
    switch (type.value_or(InputType::text)) {
    case InputType::phone:
    case InputType::number:
        return Qt::ImhDigitsOnly;
    case InputType::english:
        return Qt::ImhEmailCharactersOnly;
    case InputType::decimal:
        return Qt::ImhFormattedNumbersOnly;
    case InputType::text:
        break;
    }
    return Qt::ImhNone;
}

QString decimalPattern(int wholeDigits)
{
    // For 6 the whole part is 0 or [1-9][0-9]{0,5}: "123456.78" matches and "012" does not. "12."
    // matches too, so that the decimals can be typed after it. wholeDigits must be at least 1, or
    // the repeat count goes negative.
    return QStringLiteral("^$|^(0|([1-9][0-9]{0,") + QString::number(wholeDigits - 1)
        + QStringLiteral("}))(\\.[0-9]{0,2})?$");
}

QList<TextInputFormatter> getTextInputFormatters(std::optional<InputType> type, std::optional<int> length)
{
    switch (type.value_or(InputType::text)) {
    case InputType::phone:
        // Digits are picked out before the length is cut: "123-4567-8901" keeps all 11 digits,
        // while cutting first would leave "123-4567-89" and only 9.
        return { digitsOnly(), lengthLimit(11), denyList() };
    case InputType::decimal:
        // Here the length counts digits before the point, not characters, and is 6 when none is
        // given.
        return { RegExInputFormatter::withRegex(decimalPattern(length.value_or(6))) };
    case InputType::number:
        if (length)
            return { digitsOnly(), lengthLimit(*length) };
        return { digitsOnly() };
    case InputType::english:
        if (length)
            return { lengthLimit(*length), removing(QStringLiteral("[\\x{4E00}-\\x{9FA5}]")), denyList() };
        return { denyList() };
    case InputType::text:
        break;
    }
    if (length)
        return { lengthLimit(*length), denyList() };
    return { denyList() };
}

std::optional<QString> formatInput(
    const QList<TextInputFormatter> &formatters, const QString &oldText, const QString &newText)
{
    QString text = newText;
    for (const auto &formatter : formatters) {
        // Each filter gets the same old text, but the new text as changed so far.
        const auto next = formatter(oldText, text);
        if (!next)
            return std::nullopt;
        text = *next;
    }
    return text;
}

TextInputFormatter RegExInputFormatter::withRegex(const QString &pattern)
{
    const QRegularExpression re(pattern);
    auto valid = [re](const QString &text) {
        if (!re.isValid())
            return true; // a pattern that cannot match counts every text as valid
        const auto match = re.match(text);
        // The match must span the whole text. "$" also matches before a final newline, so the
        // length check is what turns down "12\n".
        return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
    };
    return [valid](const QString &oldText, const QString &newText) -> std::optional<QString> {
        // A text that is already invalid may be edited freely; otherwise a prefilled value that
        // breaks the pattern could not be corrected step by step.
        if (valid(oldText) && !valid(newText))
            return std::nullopt;
        return newText;
    };
}

InputFormatterValidator::InputFormatterValidator(QList<TextInputFormatter> formatters, QLineEdit *edit)
    : QValidator(edit)
    , m_formatters(std::move(formatters))
    , m_last(edit->text())
{
    // validate() is const and leaves m_last alone; it moves on only here, once the edit has really
    // changed.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
}

QValidator::State InputFormatterValidator::validate(QString &input, int &pos) const
{
    // The text held last passes without running the filters.
    if (input == m_last)
        return Acceptable;
    const auto result = formatInput(m_formatters, m_last, input);
    if (!result)
        return Invalid;
    if (*result != input) {
        // Characters removed before the cursor move it left; keep it inside the text.
        const int removed = input.size() - result->size();
        // Pasting "1a2" into an empty digits field puts the cursor at 3; one character is removed,
        // so it lands at 2, after the "2".
        pos = qBound(0, pos - qMax(0, removed), int(result->size()));
        input = *result;
    }
    return Acceptable;
}

void applyInputFormatters(QLineEdit *edit, const QList<TextInputFormatter> &formatters)
{
    // setValidator does not take ownership; the validator is freed with the edit because the edit
    // is its parent.
    edit->setValidator(new InputFormatterValidator(formatters, edit));
}

void applyInputFormatters(QPlainTextEdit *edit, const QList<TextInputFormatter> &formatters)
{
    struct State
    {
        QString last;
        int lastCursor = 0;
        // Set while the handler below rewrites the text, since setPlainText emits the same signals
        // again.
        bool busy = false;
    };
    auto state = std::make_shared<State>();
    state->last = edit->toPlainText();
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, state] {
        // Once an edit has changed the text, its cursor moves are not recorded, so lastCursor
        // keeps the place from before the edit for a refusal to restore.
        if (!state->busy && edit->toPlainText() == state->last)
            state->lastCursor = edit->textCursor().position();
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, state, formatters] {
        if (state->busy)
            return;
        const QString now = edit->toPlainText();
        if (now == state->last)
            return;
        const auto result = formatInput(formatters, state->last, now);
        state->busy = true;
        if (!result) {
            edit->setPlainText(state->last);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(qMin(state->lastCursor, int(state->last.size())));
            edit->setTextCursor(cursor);
        } else if (*result != now) {
            const int removed = now.size() - result->size();
            // Worked out before setPlainText, which sends the cursor back to the start.
            const int pos = qBound(0, edit->textCursor().position() - qMax(0, removed), int(result->size()));
            edit->setPlainText(*result);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(pos);
            edit->setTextCursor(cursor);
            state->last = *result;
        } else {
            state->last = now;
        }
        // The moves made above were skipped as busy, so the final position is recorded here.
        state->lastCursor = edit->textCursor().position();
        state->busy = false;
    });
}

#include "moc_input_filters.cpp"
