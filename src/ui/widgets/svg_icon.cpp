#include "ui/widgets/svg_icon.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap svgIcon(const QString &path, QSize size, std::optional<QColor> tint, qreal dpr)
{
    QPixmap pixmap(size * dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    if (tint) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), *tint);
    }
    painter.end();
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
