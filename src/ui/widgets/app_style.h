#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// Colours and text helpers shared by the views. Sizes are logical pixels.
namespace AppStyle {

inline QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

inline const QColor primary = argb(0xFF62B9F6);
inline const QColor rule = argb(0xFFEDEDED);
inline const QColor secondaryText = argb(0x993C3C43);
inline const QColor hint = argb(0x4D3C3C43);
inline const QColor selectedGround = argb(0xFFF7F7F7);
inline const QColor splash = argb(0x40CCCCCC);
inline const QColor starRed = argb(0xFFF44336);

// A font of the application's family at a pixel size.
QFont font(qreal pixelSize, bool bold = false);

// "color: #AARRGGBB; font-size: Npx" for style sheets that also draw a box.
QString textStyle(const QColor &color, qreal pixelSize, bool bold = false);

// A text's colour and size.
struct TextLook
{
    QColor color;
    qreal pixelSize = 13;
    bool bold = false;
};

// The look through the font and the palette, which the widget's children
// follow as they would a style sheet's colour and size. Far cheaper than a
// style sheet, so every plain text view takes its look this way; a style
// sheet above that names a colour or a size would take it over.
void setTextLook(QWidget *widget, const QColor &color, qreal pixelSize, bool bold = false);
void setTextLook(QWidget *widget, const TextLook &look);

// Debug builds keep the look asked for here (a QVariantList: colour, pixel
// size, bold), so that tests can tell when a style sheet took it over.
inline constexpr char textLookProperty[] = "chengxiTextLook";

// A view that paints its own text exposes it as Qt's widgets do: a name and a role.
void setAccessible(QWidget *widget, const QString &name, int role);
// Whether setAccessible gave the object its role.
bool hasAccessibleRole(const QObject *object);

} // namespace AppStyle
