#include "ui/widgets/ripple_widget.h"

#include "ui/access/press_action.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

RippleWidget::RippleWidget(QWidget *child, QWidget *parent)
    : QAbstractButton(parent)
    , m_timer(new QTimer(this))
    , m_splash(AppStyle::splash)
{
    PressAction::install();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_timer->setSingleShot(true);
    m_timer->setInterval(tapDelayMs);
    connect(m_timer, &QTimer::timeout, this, &RippleWidget::runTap);
    tapChanged();
    if (child)
        setChild(child);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!hasTap() || m_pending)
            return;
        m_pending = true;
        m_timer->start();
    });
}

void RippleWidget::setChild(QWidget *child)
{
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void RippleWidget::setOnTap(Tap tap)
{
    m_tap = std::move(tap);
    m_tapTask = nullptr;
    tapChanged();
}

void RippleWidget::setOnTapTask(TapTask tap)
{
    m_tapTask = std::move(tap);
    m_tap = nullptr;
    tapChanged();
}

void RippleWidget::tapChanged()
{
    // Without a tap the area is only a background: no hand cursor, no focus.
    // A click leaves the keys where they are: what the tap opens or closes
    // takes them next, as after Enter, so a reader hears that alone.
    if (hasTap()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
    update();
}

bool RippleWidget::hitButton(const QPoint &pos) const
{
    return hasTap() && QAbstractButton::hitButton(pos);
}

void RippleWidget::mousePressEvent(QMouseEvent *event)
{
    // A press while a tap is pending is dropped here, not handed on to
    // whatever lies beneath.
    if (m_pending && hitButton(event->position().toPoint())) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void RippleWidget::runTap()
{
    if (m_tapTask) {
        const QPointer<RippleWidget> self(this);
        TapTask tap = m_tapTask;
        startDetached(awaitTap(self, std::move(tap)));
        return;
    }
    m_pending = false;
    // A copy: the tap may replace it or delete this area.
    if (Tap tap = m_tap)
        tap();
}

QCoro::Task<void> RippleWidget::awaitTap(QPointer<RippleWidget> area, TapTask tap)
{
    QCoro::Task<void> task = tap();
    try {
        co_await std::move(task);
    } catch (...) {
        detail::logDetachedFailure(std::current_exception());
    }
    if (area)
        area->m_pending = false;
}

void RippleWidget::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void RippleWidget::setSplashColor(const QColor &color)
{
    m_splash = color;
    update();
}

void RippleWidget::setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    m_radii[0] = topLeft;
    m_radii[1] = topRight;
    m_radii[2] = bottomRight;
    m_radii[3] = bottomLeft;
    update();
}

QSize RippleWidget::sizeHint() const
{
    return m_child ? layout()->sizeHint() : QSize(0, 0);
}

QSize RippleWidget::minimumSizeHint() const
{
    return m_child ? layout()->minimumSize() : QSize(0, 0);
}

void RippleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = roundedCornersPath(QRectF(rect()), m_radii);
    painter.fillPath(path, m_background);
    if (isDown() && hasTap())
        painter.fillPath(path, m_splash);
}

#include "moc_ripple_widget.cpp"
