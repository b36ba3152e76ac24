#include "ui/widgets/underline_edit_style.h"

#include "ui/widgets/rounded_card.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace underline_edit_style {

bool inError(const QWidget *widget)
{
    return widget->property("error").toBool();
}

// Lines are whole pixels; a hairline stays visible.
int pixels(qreal width)
{
    return qMax(1, qRound(width));
}

// Line edits with their frame, and text areas whose frame shape is not none;
// a field without a frame shows no line at all.
bool drawsUnderline(const QStyleOption *option, const QWidget *widget)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame)
        return false;
    if (qobject_cast<const QLineEdit *>(widget))
        return frame->lineWidth > 0;
    const bool area = qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
    return area && frame->frameShape != QFrame::NoFrame;
}

} // namespace underline_edit_style

using underline_edit_style::drawsUnderline;

UnderlineEditStyle::UnderlineEditStyle(const InputDecorationTheme &theme)
    : m_theme(theme)
{
}

int UnderlineEditStyle::lineWidth(const QWidget *widget) const
{
    const bool errorFocused = underline_edit_style::inError(widget) && widget->hasFocus();
    return underline_edit_style::pixels(errorFocused ? m_theme.focusedErrorBorderWidth : m_theme.borderWidth);
}

// The room under a field's contents: the widest its line gets, so the
// contents stay put as the state changes.
int UnderlineEditStyle::reservedWidth() const
{
    return qMax(underline_edit_style::pixels(m_theme.borderWidth),
        underline_edit_style::pixels(m_theme.focusedErrorBorderWidth));
}

void UnderlineEditStyle::drawUnderline(
    QPainter *painter, const QRect &rect, const QStyleOption *option, const QWidget *widget) const
{
    QColor colour = m_theme.borderColor;
    if (!(option->state & State_Enabled))
        colour = m_theme.disabledBorderColor;
    else if (underline_edit_style::inError(widget))
        colour = m_theme.errorBorderColor;
    else if (widget->hasFocus())
        colour = m_theme.focusedBorderColor;
    const int width = lineWidth(widget);
    painter->fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
}

void UnderlineEditStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (drawsUnderline(option, widget) && element == PE_PanelLineEdit) {
        const qreal radius = m_theme.borderRadius;
        const qreal radii[4] = { radius, radius, 0, 0 };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(roundedCornersPath(QRectF(option->rect), radii), option->palette.base());
        painter->restore();
        drawUnderline(painter, option->rect, option, widget);
        return;
    }
    if (drawsUnderline(option, widget) && element == PE_FrameLineEdit)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void UnderlineEditStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (drawsUnderline(option, widget) && element == CE_ShapedFrame) {
        drawUnderline(painter, option->rect, option, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect UnderlineEditStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (drawsUnderline(option, widget) && (element == SE_LineEditContents || element == SE_ShapedFrameContents))
        return option->rect.adjusted(0, 0, 0, -reservedWidth());
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize UnderlineEditStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    if (drawsUnderline(option, widget) && type == CT_LineEdit)
        return size + QSize(0, reservedWidth());
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int UnderlineEditStyle::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const
{
    // Every button takes the focus from Tab only, as a tap area does: a click
    // leaves the keys where they were, and what the click opens takes them
    // next, as after Enter, so a reader hears that move alone; closing it
    // gives them back where they were. Read as each button is made.
    if (hint == SH_Button_FocusPolicy)
        return Qt::TabFocus;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

#include "moc_underline_edit_style.cpp"
