#pragma once

#include <QDateTime>
#include <QString>

// Reads the service's date-time texts and formats date-times by pattern.
// An invalid QDateTime stands for "no date-time".
class DateUtil
{
public:
    // ISO 8601: a date, optionally a time after "T" or a blank (minutes,
    // seconds and a fraction optional), optionally "Z" or an offset. Without a
    // zone the time is local; with one it is in universal time, and stays so
    // for formatting. Answers an invalid date-time when the text does not parse.
    static QDateTime getDateTime(const QString &text);
    // Plain text replacement of the pattern letters yyyy/yy, M/MM, d/dd,
    // H/HH, m/mm, s/ss and S/SSS, in that order; everything else stays.
    static QString formatDate(const QDateTime &dateTime, const QString &pattern);
    static QString formatDateStr(const QString &text, const QString &pattern);
};
