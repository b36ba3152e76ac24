/*
 * Turns an image source into a fixed-size widget with rounded corners. buildImage() returns the
 * view at once and picks the way by the source's text: an empty one gives the default avatar,
 * bundled assets and local files are set before it returns, and other addresses are loaded by a
 * coroutine that fills the view later. The view holds either a bitmap or the path of an SVG, and
 * paintEvent() draws whichever is set.
 */
#include "ui/util/helper/image_helper.h"

#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/net_image_cache.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

namespace {

const QString defaultAvatar = QStringLiteral("assets/images/icon_avatar_def.png");

// The picture scaled to cover the box (what overflows is cut), clipped to
// rounded corners.
class RoundedImageView final : public QWidget
{
public:
    RoundedImageView(int width, int height, qreal radius, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
    {
        setFixedSize(width, height);
    }

    void setImage(const QImage &image)
    {
        m_image = image;
        m_svg.clear();
        update();
    }
    void setSvg(const QString &path)
    {
        m_svg = path;
        m_image = QImage();
        update();
    }
    void setFailed(bool failed)
    {
        m_failed = failed;
        update();
    }

    // The source is taken by value because a reference could dangle across the suspension.
    [[nodiscard]] QCoro::Task<void> load(QString source)
    {
        // The view can be deleted during the wait, so no member is touched after it until this
        // pointer has been checked.
        QPointer<RoundedImageView> self(this);
        // A small grey ring of radius 10.
        auto *spinner = new ButtonProgressIndicator(20, QColor(0x99, 0x99, 0x99), 2, this);
        spinner->setFixedSize(20, 20);
        spinner->move((width() - 20) / 2, (height() - 20) / 2);
        spinner->show();
        QPointer<QWidget> indicator(spinner);
        QImage image;
        bool failed = false;
        // An exception from the load becomes the failure mark, since the detached caller is not
        // there to catch it.
        try {
            image = co_await NetImageCache::instance().load(NetImageCache::addressOf(source));
        } catch (...) {
            failed = true;
        }
        if (!self)
            co_return;
        delete indicator.data();
        if (failed)
            setFailed(true);
        else
            setImage(image);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
        if (!m_image.isNull()) {
            // The picture covers the box and the overflow is centred: 200 x 100 in a 50 x 50 box
            // becomes 100 x 50 at x = -25, so 25 pixels are cut on each side.
            const QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
            painter.drawImage(target, m_image);
        } else if (!m_svg.isEmpty()) {
            QSvgRenderer renderer(m_svg);
            renderer.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
            renderer.render(&painter, QRectF(rect()));
        } else if (m_failed) {
            // A small grey mark in place of the picture.
            const qreal side = qMin(16, qMin(width(), height()));
            // At the full side of 16 the stroke runs from 4 to 9.6 below the top and the dot sits
            // at 12; a smaller view shrinks the mark with it.
            const QRectF mark((width() - side) / 2, (height() - side) / 2, side, side);
            painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.5));
            painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
            painter.drawLine(QPointF(mark.center().x(), mark.top() + side * 0.25),
                QPointF(mark.center().x(), mark.top() + side * 0.6));
            painter.drawPoint(QPointF(mark.center().x(), mark.top() + side * 0.75));
        }
    }

private:
    qreal m_radius;
    QImage m_image;
    QString m_svg;
    bool m_failed = false;
};

// "assets/images/x.png" is a resource; pictures drawn for this app are SVGs,
// so an SVG of the same name stands in for a missing bitmap.
QString assetResource(const QString &asset)
{
    const QString path = QStringLiteral(":/") + asset;
    if (QFileInfo::exists(path))
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString svg = (dot > 0 ? path.left(dot) : path) + QStringLiteral(".svg");
    return QFileInfo::exists(svg) ? svg : QString();
}

void showAsset(RoundedImageView *view, const QString &asset)
{
    // With neither the file nor an SVG the name is empty and the view stays blank.
    const QString resource = assetResource(asset);
    if (resource.endsWith(QLatin1String(".svg")))
        view->setSvg(resource);
    else if (!resource.isEmpty())
        view->setImage(QImage(resource));
}

} // namespace

QWidget *ImageHelper::buildImage(
    const std::optional<QString> &source, int height, int width, qreal radius, QWidget *parent)
{
    // The view takes width before height, the reverse of this function.
    auto *view = new RoundedImageView(width, height, radius, parent);
    const QString text = source.value_or(QString());
    // The order matters: an asset name is caught before the address tests. A text without a slash
    // or starting with "http" goes to the cache, even if a local file has that name; a path that
    // is not a file leaves the view blank.
    if (text.isEmpty()) {
        showAsset(view, defaultAvatar);
    } else if (text.startsWith(QLatin1String("assets"))) {
        showAsset(view, text);
    } else if (!text.contains(QLatin1Char('/')) || text.startsWith(QLatin1String("http"))) {
        // Runs on by itself; the view checks that it still exists.
        static_cast<void>(view->load(text));
    } else if (QFileInfo(text).isFile()) {
        view->setImage(QImage(text));
    }
    return view;
}
