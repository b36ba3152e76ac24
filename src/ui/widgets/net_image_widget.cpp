#include "ui/widgets/net_image_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/net_image_cache.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

QRectF fittedRect(const QSizeF &source, const QRectF &box, ImageFit fit)
{
    if (source.isEmpty())
        return box;
    QSizeF size = source;
    switch (fit) {
    case ImageFit::fill:
        return box;
    case ImageFit::contain:
        size = source.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case ImageFit::cover:
        size = source.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ImageFit::none:
        if (source.width() > box.width() || source.height() > box.height())
            size = source.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    // Centred in the box, also when larger than it. A 200x100 picture in a 100x100 box becomes
    // 100x50 at y = 25 under contain, but stays 200x100 at x = -50 under cover, its sides falling
    // outside.
    return QRectF(
        box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
}

NetImageWidget::NetImageWidget(
    ImageViewBuilder errorBuilder, ImageFit fit, const QString &address, Options options, QWidget *parent)
    : QWidget(parent)
    , m_address(address)
    , m_errorBuilder(std::move(errorBuilder))
    , m_fit(fit)
    , m_options(std::move(options))
{
    if (m_options.width > 0)
        setFixedWidth(qRound(m_options.width));
    if (m_options.height > 0)
        setFixedHeight(qRound(m_options.height));
    AppStyle::setAccessible(this, QStringLiteral("图片"), QAccessible::Graphic);
    showStandIn(m_options.placeholder);
    // Comes after the placeholder, because the load can end within this call, for a cached picture
    // or an empty address. stateChanged is then emitted before anyone can connect, so a creator
    // has to read state() too.
    fetch();
}

QCoro::Task<void> NetImageWidget::fetch()
{
    // The widget may be destroyed while the load is awaited; no member is touched after that until
    // this pointer is checked.
    QPointer self(this);
    const QString address = m_address;
    // A view of fixed size holds the picture at the pixels it is drawn with.
    QSize box;
    // A 40x40 view at a pixel ratio of 2 asks for 80x80. If either side is left open the box stays
    // empty and the picture is decoded at full size.
    if (m_options.width > 0 && m_options.height > 0)
        box = (QSizeF(m_options.width, m_options.height) * devicePixelRatioF()).toSize();
    QImage image;
    bool ok = true;
    try {
        image = co_await NetImageCache::instance().load(address, box);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    m_image = image;
    m_state = ok ? State::loaded : State::failed;
    showStandIn(ok ? ImageViewBuilder() : m_errorBuilder);
    update();
    emit stateChanged(m_state);
}

void NetImageWidget::showStandIn(const ImageViewBuilder &builder)
{
    // The old view goes first; an empty builder then leaves none, which is how a loaded picture is
    // uncovered.
    delete m_standIn.data();
    m_standIn = builder ? builder(this) : nullptr;
    if (!m_standIn)
        return;
    m_standIn->setParent(this);
    placeStandIn();
    m_standIn->show();
}

void NetImageWidget::placeStandIn()
{
    if (!m_standIn)
        return;
    // A view with no maximum size fills the widget. One limited to 24x24 in a 100x60 widget is
    // placed at (38, 18).
    const QSize size = m_standIn->maximumSize().boundedTo(this->size());
    m_standIn->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void NetImageWidget::resizeEvent(QResizeEvent *)
{
    placeStandIn();
}

void NetImageWidget::paintEvent(QPaintEvent *)
{
    if (m_state != State::loaded || m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    if (m_options.radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, m_options.radius, m_options.radius);
        painter.setClipPath(clip);
    }
    painter.drawImage(fittedRect(m_image.size(), box, m_fit), m_image);
}

NetImageWidget *buildAPPNetImageWidget(ImageViewBuilder errorBuilder, ImageFit fit, const std::optional<QString> &image,
    NetImageWidget::Options options, QWidget *parent)
{
    // An absent image ends up as an empty address, for which the load fails without a request and
    // the error view shows.
    return new NetImageWidget(
        std::move(errorBuilder), fit, NetImageCache::addressOf(image.value_or(QString())), std::move(options), parent);
}

#include "moc_net_image_widget.cpp"
