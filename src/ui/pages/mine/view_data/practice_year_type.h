#pragma once

#include <QList>
#include <QString>

// A lawyer's years of practice, as the user record's practiceYear code.
enum class PracticeYearType { one, three, five, ten };

namespace PracticeYearTypeExtension {
// The request code: "0", "1", "2", "3".
QString value(PracticeYearType type);
// "1-3年", "3-5年", "5-10年", "10年以上".
QString disPlayDesc(PracticeYearType type);
} // namespace PracticeYearTypeExtension

// The order in which pickers offer the ranges.
inline const QList<PracticeYearType> practiceYearTypeList
    = { PracticeYearType::one, PracticeYearType::three, PracticeYearType::five, PracticeYearType::ten };

// "3" ten, "2" five, "1" three; any other code (the empty text included) one.
// Callers test for a missing code first.
PracticeYearType getPracticeYearType(const QString &code);
