#pragma once

#include <QString>

// Bank-card numbers in blocks of four.
class StringSplitUtil
{
public:
    // Every complete block of four followed by a blank, then the rest:
    // "123456789012" → "1234 5678 9012 ". Shorter than four: unchanged.
    static QString getPayCodeStyleStr(const QString &text);
    // While typing: longer than four, the blanks are dropped and the rest
    // regrouped in fours joined by single blanks, none at the end.
    static QString splitStr(const QString &text);
};
