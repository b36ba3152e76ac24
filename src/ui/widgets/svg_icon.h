#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

// Renders one of the app's SVG icons (":/assets/images/...") at a logical
// size, tinted in one colour when a tint is given.
QPixmap svgIcon(const QString &path, QSize size, std::optional<QColor> tint = std::nullopt, qreal dpr = 1.0);
