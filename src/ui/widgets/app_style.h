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

// "color: #AARRGGBB; font-size: Npx" for label style sheets.
QString textStyle(const QColor &color, qreal pixelSize, bool bold = false);

// The same look through the font and the palette: much cheaper to make than a
// style sheet, for views made many at a time (the cards of long grids).
void setTextLook(QWidget *widget, const QColor &color, qreal pixelSize, bool bold = false);

// A view that paints its own text exposes it as Qt's widgets do: a name and a role.
void setAccessible(QWidget *widget, const QString &name, int role);

} // namespace AppStyle
