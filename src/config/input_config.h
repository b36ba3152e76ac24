#pragma once

#include <QString>

// The filter of the free-text fields: removes every UTF-16 unit outside
// printable ASCII, Latin-1 signs, the CJK ranges, full- and half-width forms,
// C1 controls, punctuation up to U+201F, and CR/LF. Surrogates fall outside,
// so emoji and everything beyond the basic plane go whole.
QString inputDenys(const QString &text);
