#pragma once

#include <QString>

class RandomUtil
{
public:
    // 20 characters drawn uniformly from the 62 letters and digits, from the
    // system's cryptographic generator: the text stands in for a hardware id.
    static QString randomBit();
};
