/*
 * Groups text in fours, either appending a blank after each full block or joining the blocks with
 * blanks.
 */
#include "util/string_split_util.h"

#include <QStringList>

namespace {
constexpr qsizetype kBlock = 4;
}

QString StringSplitUtil::getPayCodeStyleStr(const QString &text)
{
    if (text.size() < kBlock)
        return text;
    QString result;
    result.reserve(text.size() + text.size() / kBlock);
    qsizetype i = 0;
    for (; i + kBlock <= text.size(); i += kBlock)
        result.append(QStringView(text).sliced(i, kBlock)).append(u' ');
    // Appends the 0 to 3 characters left over.
    result.append(QStringView(text).sliced(i));
    return result;
}

QString StringSplitUtil::splitStr(const QString &text)
{
    if (text.size() <= kBlock)
        return text;
    QString digits = text;
    // Earlier blanks go first, so regrouping is repeatable: "1234 56789" becomes "1234 5678 9".
    digits.remove(u' ');
    QStringList blocks;
    for (qsizetype i = 0; i < digits.size(); i += kBlock)
        blocks.append(digits.mid(i, kBlock));
    return blocks.join(u' ');
}
