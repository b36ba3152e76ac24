#include "util/theme_utils.h"

namespace {

QString css(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Style sheet borders are whole pixels; a hairline stays visible.
int pixels(qreal width)
{
    return qMax(1, qRound(width));
}

} // namespace

QString InputDecorationTheme::styleSheet() const
{
    const QString edits = QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit");
    const auto each
        = [](const QString &state) { return QStringLiteral("QLineEdit%1, QTextEdit%1, QPlainTextEdit%1").arg(state); };
    QString sheet;
    sheet += edits
        + QStringLiteral(" { border: none; border-bottom: %1px solid %2; border-top-left-radius: %3px;"
                         " border-top-right-radius: %3px; }\n")
              .arg(pixels(borderWidth))
              .arg(css(borderColor))
              .arg(pixels(borderRadius));
    sheet += each(QStringLiteral(":focus"))
        + QStringLiteral(" { border-bottom-color: %1; }\n").arg(css(focusedBorderColor));
    sheet += each(QStringLiteral("[error=\"true\"]"))
        + QStringLiteral(" { border-bottom-color: %1; }\n").arg(css(errorBorderColor));
    sheet += each(QStringLiteral("[error=\"true\"]:focus"))
        + QStringLiteral(" { border-bottom: %1px solid %2; }\n")
              .arg(pixels(focusedErrorBorderWidth))
              .arg(css(errorBorderColor));
    sheet += each(QStringLiteral(":disabled"))
        + QStringLiteral(" { border-bottom-color: %1; }\n").arg(css(disabledBorderColor));
    return sheet;
}

bool ThemeUtils::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
