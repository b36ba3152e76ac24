/*
 * Converts practice-year ranges to codes and display texts, and codes back to ranges. value and
 * getPracticeYearType must change together: five gives "2", and "2" gives five again.
 */
#include "ui/pages/mine/view_data/practice_year_type.h"

namespace PracticeYearTypeExtension {

QString value(PracticeYearType type)
{
    switch (type) {
    case PracticeYearType::one:
        return QStringLiteral("0");
    case PracticeYearType::three:
        return QStringLiteral("1");
    case PracticeYearType::five:
        return QStringLiteral("2");
    case PracticeYearType::ten:
        return QStringLiteral("3");
    }
    // Reached only by a value outside the enumerators, which is treated as one; disPlayDesc does
    // the same.
    return QStringLiteral("0");
}

QString disPlayDesc(PracticeYearType type)
{
    switch (type) {
    case PracticeYearType::one:
        return QStringLiteral("1-3年");
    case PracticeYearType::three:
        return QStringLiteral("3-5年");
    case PracticeYearType::five:
        return QStringLiteral("5-10年");
    case PracticeYearType::ten:
        return QStringLiteral("10年以上");
    }
    return QStringLiteral("1-3年");
}

} // namespace PracticeYearTypeExtension

PracticeYearType getPracticeYearType(const QString &code)
{
    if (code == u"3")
        return PracticeYearType::ten;
    if (code == u"2")
        return PracticeYearType::five;
    if (code == u"1")
        return PracticeYearType::three;
    // "0" has no test of its own and arrives here with the unknown codes.
    return PracticeYearType::one;
}
