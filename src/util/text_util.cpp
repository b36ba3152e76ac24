/*
 * Builds strings that pages show: amounts, plain numbers, badge counts, dates and wrappable codes,
 * and does the JSON comparison behind objEquals. The functions share constants but no changing
 * state, so they can be called in any order. The date shortcuts pick a pattern and leave the work
 * to DateUtil. getOverflow inserts the zero-width mark that withoutLayoutMarks takes out again.
 */
#include "util/text_util.h"

#include "util/date_util.h"

#include <QTextBoundaryFinder>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {
const QString kYMD = QStringLiteral("yyyy-MM-dd");
const QString kYM = QStringLiteral("yyyy-MM");
const QString kYMDHM = QStringLiteral("yyyy-MM-dd HH:mm");
constexpr QChar kZeroWidthSpace(0x200B);
} // namespace

QString StringUtils::formatAmount(double amount)
{
    // Non-finite values leave here: infinity minus its own whole part is NaN, and converting NaN
    // to int is undefined.
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    if (std::isinf(amount))
        return amount < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // Whole part and cents apart, like the number formatter the pages were
    // drawn with: 1.005 is stored just below itself and shows as 1.00.
    const double magnitude = std::fabs(amount);
    double whole = std::trunc(magnitude);
    double cents = std::round((magnitude - whole) * 100);
    // Rounding can fill the cents: 1.999 gives whole 1 and cents 100, which carries to 2.00.
    if (cents >= 100) {
        whole += 1;
        cents -= 100;
    }
    const QString digits = QString::number(whole, 'f', 0);
    QString text;
    text.reserve(digits.size() + digits.size() / 3 + 4);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts from the right: seven digits get a comma before index 1 and index 4, as in
        // 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.append(u',');
        text.append(digits.at(i));
    }
    text.append(u'.');
    const int c = int(cents);
    text.append(QChar(u'0' + c / 10)).append(QChar(u'0' + c % 10));
    // A value that rounds to zero shows no sign.
    if (amount < 0 && (whole > 0 || c > 0))
        text.prepend(u'-');
    return text;
}

QString StringUtils::plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Large enough for a finite double in fixed form, which needs at most some 330 characters, so
    // the conversion can't run out of space.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString StringUtils::countText(qint64 count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString StringUtils::getYMDDayFromDate(const QDateTime &dateTime)
{
    return DateUtil::formatDate(dateTime, kYMD);
}

QString StringUtils::getYMFromDate(const QDateTime &dateTime)
{
    return DateUtil::formatDate(dateTime, kYM);
}

QString StringUtils::getYMDHMFromDate(const QDateTime &dateTime)
{
    return DateUtil::formatDate(dateTime, kYMDHM);
}

QString StringUtils::getYMDDay(const std::optional<QString> &text)
{
    // A missing text gives a null string without reaching the formatter.
    return text ? DateUtil::formatDateStr(*text, kYMD) : QString();
}

QString StringUtils::getYMDHMDateString(const std::optional<QString> &text)
{
    return text ? DateUtil::formatDateStr(*text, kYMDHM) : QString();
}

QString StringUtils::getOverflow(const std::optional<QString> &text)
{
    const QString source = text.value_or(QString());
    QString result;
    result.reserve(source.size() * 2 + 1);
    result.append(kZeroWidthSpace);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, source);
    qsizetype start = 0;
    // The finder starts at 0 and answers -1 past the end, so an empty text yields just the leading
    // mark, while "ab" yields five characters.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        result.append(QStringView(source).sliced(start, next - start)).append(kZeroWidthSpace);
        start = next;
    }
    return result;
}

QString StringUtils::withoutLayoutMarks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != kZeroWidthSpace && c.category() != QChar::Other_Format)
            result.append(c);
    }
    return result;
}

bool StringUtils::sameJsonText(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b)
{
    // ordered_json keeps insertion order, so the same members in another order count as different,
    // as do 1 and 1.0.
    return a.dump() == b.dump();
}
