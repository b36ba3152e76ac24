/*
 * Builds a text by indexing the alphabet with one bounded random number per character.
 */
#include "util/random_util.h"

#include <QRandomGenerator>

namespace {
constexpr char16_t kAlphabet[] = u"012345qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM6789";
constexpr int kAlphabetSize = 62;
constexpr int kLength = 20;
// The array also holds the terminating zero, hence the extra 1; the check keeps the index range
// and alphabet in step.
static_assert(sizeof(kAlphabet) / sizeof(kAlphabet[0]) == kAlphabetSize + 1);
} // namespace

QString RandomUtil::randomBit()
{
    QString text;
    text.reserve(kLength);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (int i = 0; i < kLength; ++i)
        text.append(QChar(kAlphabet[generator->bounded(kAlphabetSize)]));
    return text;
}
