/*
 * Tests text one UTF-16 unit at a time against fixed ranges and keeps the accepted units in their
 * order; "a", tab, "é" comes out as "a", since U+0009 and U+00E9 lie in no range.
 */
#include "config/input_config.h"

namespace {

bool allowed(char16_t unit)
{
    return (unit >= 0x0020 && unit <= 0x007E) || (unit >= 0x00A0 && unit <= 0x00BE)
        || (unit >= 0x2E80 && unit <= 0xA4CF) || (unit >= 0xF900 && unit <= 0xFAFF)
        || (unit >= 0xFE30 && unit <= 0xFE4F) || (unit >= 0xFF00 && unit <= 0xFFEF)
        || (unit >= 0x0080 && unit <= 0x009F) || (unit >= 0x2000 && unit <= 0x201F) || unit == u'\r' || unit == u'\n';
}

} // namespace

QString inputDenys(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (allowed(c.unicode()))
            result.append(c);
    }
    return result;
}
