#pragma once

#include <QList>
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

enum class InputType { text, decimal, phone, english, number };

// One input filter: given the text before and after an edit, the text to
// keep, or none to refuse the edit (the old text and cursor stay).
using TextInputFormatter = std::function<std::optional<QString>(const QString &oldText, const QString &newText)>;

// The keyboard of a kind of input, as input method hints.
Qt::InputMethodHints getTextInputType(std::optional<InputType> type);
// The filters of a kind of input and an optional length, in the order they run.
QList<TextInputFormatter> getTextInputFormatters(std::optional<InputType> type, std::optional<int> length = {});
// An amount: empty, or 0 or 1 to n digits without a leading zero, then at most 2 decimals.
QString decimalPattern(int wholeDigits);
// Runs the filters in turn; none when one of them refuses.
std::optional<QString> formatInput(
    const QList<TextInputFormatter> &formatters, const QString &oldText, const QString &newText);

namespace RegExInputFormatter {
// Refuses only an edit that turns a text matching the whole pattern into one that does not.
TextInputFormatter withRegex(const QString &pattern);
} // namespace RegExInputFormatter

// Filters a line input on every edit. It remembers the last accepted text,
// since the line input already holds the new text while validating.
class InputFormatterValidator final : public QValidator
{
    Q_OBJECT
public:
    InputFormatterValidator(QList<TextInputFormatter> formatters, QLineEdit *edit);
    State validate(QString &input, int &pos) const override;

private:
    QList<TextInputFormatter> m_formatters;
    QString m_last;
};

// Installs the filters on a line input.
void applyInputFormatters(QLineEdit *edit, const QList<TextInputFormatter> &formatters);
// The same rule for a multi-line input, applied on each change.
void applyInputFormatters(QPlainTextEdit *edit, const QList<TextInputFormatter> &formatters);
