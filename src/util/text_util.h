#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <optional>

// Money, date shortcuts and wrap points, the same on every page.
class StringUtils
{
public:
    // "#,##0.00": groups of three, exactly two decimals (nearest value,
    // halves away from zero), "-" in front of a negative amount.
    static QString formatAmount(double amount);
    // A number as plain text: the shortest decimal form that reads back as
    // the same value, never in exponent form, always with a decimal point
    // (5000 gives "5000.0", 1234.56 stays "1234.56").
    static QString plainNumber(double value);
    // A count on a badge or chip: the number up to 99, "99+" from 100 on.
    static QString countText(qint64 count);
    static QString getYMDDayFromDate(const QDateTime &dateTime);
    static QString getYMFromDate(const QDateTime &dateTime);
    static QString getYMDHMFromDate(const QDateTime &dateTime);
    static QString getYMDDay(const std::optional<QString> &text);
    static QString getYMDHMDateString(const std::optional<QString> &text);
    // A zero-width space before, between and after every user-perceived
    // character, so long codes can wrap anywhere.
    static QString getOverflow(const std::optional<QString> &text);
    // The text as it is read aloud: without zero-width spaces, joiners and
    // other invisible layout marks (such as getOverflow's).
    static QString withoutLayoutMarks(const QString &text);

    // Equal by their own operator==, else by the text of their JSON forms
    // (records through toJson). The caller's file needs nlohmann/json.hpp.
    template<typename T> static bool objEquals(const T &a, const T &b)
    {
        if constexpr (std::equality_comparable<T>) {
            if (a == b)
                return true;
        }
        if constexpr (requires { a.toJson(); })
            return sameJsonText(a.toJson(), b.toJson());
        else
            return sameJsonText(a, b);
    }

private:
    static bool sameJsonText(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b);
};
