/*
 * Calls a palette dark when its window colour has lower lightness than its text; equal counts as
 * light.
 */
#include "util/theme_utils.h"

bool ThemeUtils::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
