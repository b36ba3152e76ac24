/*
 * Lays a child widget over a tab bar and paints a half disc at the current tab. The event filter
 * keeps the overlay on the bar's own rectangle, so the box from discRect can be painted without
 * converting coordinates. A change of current tab triggers a repaint, which works out the position
 * afresh.
 */
#include "ui/widgets/shape_underline_tab_indicator.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

ShapeUnderlineTabIndicator::ShapeUnderlineTabIndicator(QColor color, QTabBar *bar)
    : QWidget(bar)
    , m_color(color)
    , m_bar(bar)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(bar->rect());
    bar->installEventFilter(this);
    connect(bar, &QTabBar::currentChanged, this, qOverload<>(&QWidget::update));
    raise();
    show();
}

QRectF ShapeUnderlineTabIndicator::discRect() const
{
    const int index = m_bar->currentIndex();
    if (index < 0)
        return {};
    // A tab at (0, 0) of 100 by 40 puts the centre at (50, 40), so the box starts at (42, 32) and
    // is 16 by 8.
    const QRect tab = m_bar->tabRect(index);
    const QPointF centre(tab.left() + tab.width() / 2.0, tab.top() + tab.height());
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, radius);
}

bool ShapeUnderlineTabIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        setGeometry(m_bar->rect());
        raise();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void ShapeUnderlineTabIndicator::paintEvent(QPaintEvent *)
{
    const QRectF box = discRect();
    if (box.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(box.bottomLeft());
    // The arc needs the full circle's rectangle, twice as high as the box; the negative sweep runs
    // clockwise from the left end over the top to the right end.
    path.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -180);
    path.closeSubpath();
    painter.fillPath(path, m_color);
}

#include "moc_shape_underline_tab_indicator.cpp"
