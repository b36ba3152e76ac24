#include "ui/widgets/svg_icon.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

QPixmap svgIcon(const QString &path, QSize size, std::optional<QColor> tint, qreal dpr)
{
    // One rendering per icon, size and tint: pages made again and again share
    // it, and with it what Qt caches for a pixmap (its scaled and disabled
    // forms), which would otherwise pile up for each new copy.
    const QString key = QStringLiteral("svgIcon|%1|%2x%3|%4|%5")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(tint ? tint->name(QColor::HexArgb) : QString())
                            .arg(dpr);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size * dpr);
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
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
