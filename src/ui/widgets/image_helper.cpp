/*
 * Turns a picture source into a widget of fixed size. A source judged to be on the network goes to
 * the network image widget, with a spinner and an error mark; the rest are drawn by a local view
 * that holds either a bitmap or the path of an SVG. Asset names are first resolved to a resource
 * that exists, and an empty source takes the default avatar through the same steps.
 */
#include "ui/widgets/image_helper.h"

#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/net_image_widget.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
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
        // paintEvent looks at the bitmap first, so an old one left here would hide the SVG.
        m_image = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // Set before either picture is drawn, since scaling to cover lets both reach past the box.
        painter.setClipPath(clip);
        if (!m_image.isNull()) {
            painter.drawImage(fittedRect(m_image.size(), QRectF(rect()), ImageFit::cover), m_image);
        } else if (!m_svg.isEmpty()) {
            QSvgRenderer renderer(m_svg);
            renderer.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
            renderer.render(&painter, QRectF(rect()));
        }
    }

private:
    qreal m_radius;
    QImage m_image;
    QString m_svg;
};

// A small grey mark in place of a picture that could not be loaded.
class ErrorMark final : public QWidget
{
public:
    explicit ErrorMark(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = qMin(width(), height());
        const QRectF mark((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.5));
        // Inset by 1 because half of the 1.5 wide outline (0.75) falls outside the ellipse and
        // would be cut at the widget's edge.
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        painter.drawLine(
            QPointF(mark.center().x(), mark.top() + side * 0.25), QPointF(mark.center().x(), mark.top() + side * 0.6));
        painter.drawPoint(QPointF(mark.center().x(), mark.top() + side * 0.75));
    }
};

// "assets/images/x.png" is a resource; pictures drawn for this app are SVGs,
// so an SVG of the same name stands in for a missing bitmap.
QString assetOrSvgResource(const QString &asset)
{
    const QString path = QStringLiteral(":/") + asset;
    if (QFileInfo::exists(path))
        return path;
    // ":/assets/images/a.png" is tried again as ":/assets/images/a.svg"; a path without a dot just
    // gets the suffix. The result is null when neither exists.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString svg = (dot > 0 ? path.left(dot) : path) + QStringLiteral(".svg");
    return QFileInfo::exists(svg) ? svg : QString();
}

void showAsset(RoundedImageView *view, const QString &asset)
{
    // When nothing was found, neither setter runs and a new view stays blank.
    const QString resource = assetOrSvgResource(asset);
    if (resource.endsWith(QLatin1String(".svg")))
        view->setSvg(resource);
    else if (!resource.isEmpty())
        view->setImage(QImage(resource));
}

} // namespace

QWidget *ImageHelper::buildImage(
    const std::optional<QString> &source, int height, int width, qreal radius, QWidget *parent)
{
    // No value and an empty string are treated alike from here on.
    const QString text = source.value_or(QString());
    // A name without a slash counts as a stored id, so "a1b2" is on the network and "/tmp/a.png"
    // is not; with a slash, only a text starting with "http" is. The "assets" test comes first, so
    // such a name is local with or without a slash.
    const bool network = !text.isEmpty() && !text.startsWith(QLatin1String("assets"))
        && (!text.contains(QLatin1Char('/')) || text.startsWith(QLatin1String("http")));
    if (network) {
        // A small grey ring of radius 10 while loading.
        const ImageViewBuilder spinner = [](QWidget *parent) {
            auto *ring = new ButtonProgressIndicator(20, QColor(0x99, 0x99, 0x99), 2, parent);
            ring->setFixedSize(20, 20);
            return ring;
        };
        return buildAPPNetImageWidget([](QWidget *parent) { return new ErrorMark(parent); }, ImageFit::cover, text,
            { .height = qreal(height), .placeholder = spinner, .width = qreal(width), .radius = radius }, parent);
    }
    auto *view = new RoundedImageView(width, height, radius, parent);
    if (text.isEmpty()) {
        showAsset(view, defaultAvatar);
    } else if (text.startsWith(QLatin1String("assets"))) {
        showAsset(view, text);
    } else if (QFileInfo(text).isFile()) {
        // A file that cannot be decoded gives a null image, which paints nothing, just as a
        // missing file does.
        view->setImage(QImage(text));
    }
    return view;
}
