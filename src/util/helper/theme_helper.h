#pragma once

#include "util/theme_utils.h"

class ThemeHelper
{
public:
    // Underlined fields in the base theme's colours, widths and hint size
    // adapted to the screen (ScreenUtil::init must have run).
    static InputDecorationTheme inputDecorationTheme(const ThemeData &base);
};
