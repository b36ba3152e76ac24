/*
 * Takes its colours straight from the base theme, while sp() and w() scale the hint size and
 * border widths to the current window, throwing std::logic_error before ScreenUtil::init. The
 * radius stays unscaled.
 */
#include "util/helper/theme_helper.h"

#include "util/sys/screen_util.h"

using namespace SizeExtension;

InputDecorationTheme ThemeHelper::inputDecorationTheme(const ThemeData &base)
{
    InputDecorationTheme theme;
    theme.hintFontSize = sp(14);
    theme.borderWidth = w(0.5);
    theme.focusedErrorBorderWidth = w(0.7);
    theme.borderRadius = 4;
    theme.hintColor = base.hintColor;
    theme.borderColor = base.dividerColor;
    theme.focusedBorderColor = base.primarySwatch.primary;
    theme.errorBorderColor = base.errorColor;
    theme.disabledBorderColor = base.disabledColor;
    return theme;
}
