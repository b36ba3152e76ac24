/*
 * Parses text with one anchored regular expression and formats by successive replacement in the
 * pattern; formatDateStr() joins the two. Text that does not parse gives an invalid date-time, and
 * formatDate() makes an empty string of that, so failure passes through without an exception.
 */
#include "util/date_util.h"

#include <QRegularExpression>

namespace {

// Field by field: a single letter alone is replaced by the plain value, the
// double letter (when present) by the value with a leading zero below 10.
QString applyField(QString text, QChar letter, const QString &doubled, int value)
{
    if (!text.contains(letter))
        return text;
    // Where the doubled form occurs, single letters elsewhere stay: "dd/d" on the 5th gives
    // "05/d".
    if (text.contains(doubled)) {
        const QString number = value < 10 ? u'0' + QString::number(value) : QString::number(value);
        return text.replace(doubled, number);
    }
    return text.replace(letter, QString::number(value));
}

} // namespace

QDateTime DateUtil::getDateTime(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction, 8 the whole zone, 9 to 11 an
    // offset's sign, hours and minutes.
    static const QRegularExpression iso(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return {};
    // A group that took no part reads as 0, so a date alone means midnight.
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return {};
    int millis = 0;
    // Cut or padded to three digits: "5" becomes 500, "123456" becomes 123.
    if (match.hasCaptured(7))
        millis = match.capturedView(7).left(3).toString().leftJustified(3, u'0').toInt();
    const int hour = number(4);
    const int minute = number(5);
    const int second = number(6);
    // 24:00:00 is the end of the day in ISO 8601.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && millis == 0;
    // QTime refuses hour 24, so it is read as 0 and the day added at the end: 2024-02-28 24:00
    // becomes 29 February, 00:00.
    const QTime time(endOfDay ? 0 : hour, minute, second, millis);
    if (!time.isValid())
        return {};
    QDateTime result;
    if (!match.hasCaptured(8)) {
        result = QDateTime(date, time);
    } else {
        result = QDateTime(date, time, Qt::UTC);
        if (match.hasCaptured(9)) {
            const int hours = number(10);
            const int minutes = number(11);
            if (minutes > 59)
                return {};
            const int offset = (hours * 3600 + minutes * 60) * (match.capturedView(9) == u"-" ? -1 : 1);
            // Local time ahead of universal time is moved back: 10:00+08:00 becomes 02:00.
            result = result.addSecs(-offset);
        }
    }
    return endOfDay ? result.addDays(1) : result;
}

QString DateUtil::formatDate(const QDateTime &dateTime, const QString &pattern)
{
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    QString text = pattern;
    if (text.contains(u"yy")) {
        const QString year = QString::number(date.year());
        // Tested first, since "yy" also matches inside "yyyy".
        if (text.contains(u"yyyy"))
            text.replace(QStringLiteral("yyyy"), year);
        else
            text.replace(QStringLiteral("yy"), year.right(2));
    }
    // The inserted values hold no letters, so later replacements cannot hit them.
    text = applyField(std::move(text), u'M', QStringLiteral("MM"), date.month());
    text = applyField(std::move(text), u'd', QStringLiteral("dd"), date.day());
    text = applyField(std::move(text), u'H', QStringLiteral("HH"), time.hour());
    text = applyField(std::move(text), u'm', QStringLiteral("mm"), time.minute());
    text = applyField(std::move(text), u's', QStringLiteral("ss"), time.second());
    text = applyField(std::move(text), u'S', QStringLiteral("SSS"), time.msec());
    return text;
}

QString DateUtil::formatDateStr(const QString &text, const QString &pattern)
{
    return formatDate(getDateTime(text), pattern);
}
