#include "ui/widgets/my_image_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/net_image_cache.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>

MyImageWidget::MyImageWidget(qreal height, const QString &image, qreal width, Options options, QWidget *parent)
    : QWidget(parent)
    , m_address(NetImageCache::addressOf(image))
    , m_options(std::move(options))
{
    if (width > 0)
        setFixedWidth(qRound(width));
    if (height > 0)
        setFixedHeight(qRound(height));
    if (m_options.onImageClick)
        setCursor(Qt::PointingHandCursor);
    AppStyle::setAccessible(this, QStringLiteral("图片"), QAccessible::Graphic);
    fetch();
}

QCoro::Task<void> MyImageWidget::fetch()
{
    QPointer self(this);
    const QString address = m_address;
    QImage image;
    bool ok = true;
    try {
        image = co_await NetImageCache::instance().load(address);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    m_image = image;
    m_state = ok ? State::loaded : State::failed;
    update();
    emit stateChanged(m_state);
}

static QRectF fitted(const QSizeF &source, const QRectF &box, ImageFit fit)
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
        // Shrinks to fit when larger, never grows.
        if (source.width() > box.width() || source.height() > box.height())
            size = source.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    return QRectF(
        box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
}

void MyImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal inset = m_options.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath clip;
    clip.addRoundedRect(box, m_options.radius, m_options.radius);
    painter.save();
    painter.setClipPath(clip);
    if (m_state == State::loaded) {
        painter.drawImage(fitted(m_image.size(), box, m_options.fit), m_image);
    } else if (m_state == State::failed) {
        QSvgRenderer fallback(QStringLiteral(":/assets/images/icon_avatar_def.svg"));
        fallback.render(&painter,
            fitted(fallback.defaultSize(), box, m_options.fit == ImageFit::none ? ImageFit::contain : m_options.fit));
    }
    painter.restore();
    if (m_options.borderWidth > 0) {
        painter.setPen(QPen(m_options.borderColor, m_options.borderWidth));
        painter.drawPath(clip);
    }
}

void MyImageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_options.onImageClick && rect().contains(event->position().toPoint()))
        m_options.onImageClick();
}
