/*
 * Shows one picture inside a rounded border and makes it clickable when a handler is given. The
 * constructor settles size, cursor and focus, then has buildAPPNetImageWidget make the picture,
 * with a factory for the fallback drawing. Each resize lays the picture inside the border, which
 * this widget paints itself.
 */
#include "ui/widgets/my_image_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

namespace {

// The default avatar under the picture's fit, clipped to its corners.
class FallbackPicture final : public QWidget
{
public:
    FallbackPicture(ImageFit fit, qreal radius, QWidget *parent)
        : QWidget(parent)
        , m_fit(fit == ImageFit::none ? ImageFit::contain : fit)
        , m_radius(radius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
        QSvgRenderer avatar(QStringLiteral(":/assets/images/icon_avatar_def.svg"));
        avatar.render(&painter, fittedRect(avatar.defaultSize(), QRectF(rect()), m_fit));
    }

private:
    ImageFit m_fit;
    qreal m_radius;
};

} // namespace

MyImageWidget::MyImageWidget(qreal height, const QString &image, qreal width, Options options, QWidget *parent)
    : QAbstractButton(parent)
    , m_options(std::move(options))
{
    if (width > 0)
        setFixedWidth(qRound(width));
    if (height > 0)
        setFixedHeight(qRound(height));
    if (m_options.onImageClick) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [this] { m_options.onImageClick(); });
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
    // The picture sits inside the border, its corners following the border's inner edge.
    const ImageFit fit = m_options.fit;
    // Radius 8 with border 2 gives the picture 6; a border wider than the radius gives square
    // corners, not a negative radius.
    const qreal innerRadius = qMax<qreal>(0, m_options.radius - m_options.borderWidth);
    NetImageWidget::Options named;
    named.radius = innerRadius;
    m_picture = buildAPPNetImageWidget(
        [fit, innerRadius](QWidget *parent) { return new FallbackPicture(fit, innerRadius, parent); }, fit, image,
        named, this);
    // Presses fall through the picture to this button, which would otherwise miss them.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_picture, &NetImageWidget::stateChanged, this, &MyImageWidget::stateChanged);
}

void MyImageWidget::resizeEvent(QResizeEvent *)
{
    // Rounded up, so a border of 1.5 keeps 2 whole pixels and the picture does not cover it.
    const int inset = qCeil(m_options.borderWidth);
    m_picture->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

void MyImageWidget::paintEvent(QPaintEvent *)
{
    if (m_options.borderWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen paints half its width on either side of its line. Moving the line in by half keeps the
    // stroke within the widget: border 2 and radius 8 draw at inset 1 with radius 7.
    const qreal inset = m_options.borderWidth / 2;
    painter.setPen(QPen(m_options.borderColor, m_options.borderWidth));
    const qreal radius = qMax<qreal>(0, m_options.radius - inset);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

bool MyImageWidget::hitButton(const QPoint &pos) const
{
    // Without a tap of its own the press goes on to the parent (a tap area).
    return m_options.onImageClick && QAbstractButton::hitButton(pos);
}

#include "moc_my_image_widget.cpp"
