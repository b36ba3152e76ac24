#pragma once

#include "util/theme_utils.h"

#include <QProxyStyle>

// The app's style. The text fields' look: instead of a frame an underline
// in the colour of the field's state (focused, in error through the dynamic
// property error=true, disabled), the field's base beneath with rounded top
// corners. Line edits, text edits and plain text edits get it; one without a
// frame shows no line, and one whose own style sheet gives it a border draws
// that. Buttons (Qt's and the app's own) take the focus from Tab only.
// A style rather than an application-wide style sheet: such a sheet makes Qt
// keep sheet rules for every widget of the window.
class UnderlineEditStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    explicit UnderlineEditStyle(const InputDecorationTheme &theme);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
        QStyleHintReturn *returnData = nullptr) const override;

private:
    int lineWidth(const QWidget *widget) const;
    int reservedWidth() const;
    void drawUnderline(QPainter *painter, const QRect &rect, const QStyleOption *option, const QWidget *widget) const;

    InputDecorationTheme m_theme;
};
