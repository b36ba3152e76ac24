/*
 * Draws a rounded button by hand from its stored options. Whether a tap callback is set decides
 * the enabled state, and that state picks the label and fill colours, so swapping the callback
 * changes behaviour and look together. A child view takes the label's place: measuring, placing
 * and painting each check for it.
 */
#include "ui/widgets/my_button.h"

#include "ui/access/press_action.h"
#include "ui/widgets/app_style.h"
#include "util/sys/screen_util.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The content's own inset on each side: five width units of the design size
// (five pixels before the window set the screen adaptation up).
int myButtonContentInset()
{
    // Measuring and painting share this inset, so the room reserved for the label is the room it
    // is drawn in.
    return ScreenUtil::isInitialised() ? qRound(SizeExtension::w(5)) : 5;
}
} // namespace

MyButton::MyButton(Options options, QWidget *parent)
    : QAbstractButton(parent)
    , m_options(std::move(options))
{
    PressAction::install();
    if (!m_options.key.isEmpty())
        setObjectName(m_options.key);
    // The text is kept even while a child is shown, so removing the child brings the label back.
    setText(m_options.text);
    setFont(AppStyle::font(m_options.fontSize));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(m_options.width > 0 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The options already hold this pointer, and the inequality check in setChild() keeps the view
    // from being deleted here as its own predecessor.
    if (m_options.child)
        setChild(m_options.child);
    // The callback is read at click time, so setOnTap() needs no new connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_options.onTap)
            m_options.onTap();
    });
    setEnabled(bool(m_options.onTap));
}

void MyButton::setOnTap(std::function<void()> onTap)
{
    m_options.onTap = std::move(onTap);
    setEnabled(bool(m_options.onTap));
    update();
}

void MyButton::setChild(QWidget *child)
{
    // The button owns its child: a replaced view is deleted once control returns to the event
    // loop, so a caller must not keep it for later use.
    if (m_options.child && m_options.child != child)
        m_options.child->deleteLater();
    m_options.child = child;
    if (child) {
        // Reparenting hides a widget, hence the show(). Presses pass through the child to the
        // button. The direct resizeEvent() call centres the child at once, as the button's own
        // size may not change; the handler ignores its argument, so null will do.
        child->setParent(this);
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->show();
        resizeEvent(nullptr);
    }
    update();
}

QColor MyButton::labelColor() const
{
    if (!isEnabled())
        return m_options.disabledTextColor.value_or(AppStyle::argb(0xFFD4E2FA));
    // The text colour starts as white in the options, so the primary colour appears only when a
    // caller empties that optional.
    return m_options.textColor.value_or(AppStyle::primary);
}

QColor MyButton::fillColor() const
{
    if (!isEnabled())
        return m_options.disabledBackgroundColor.value_or(AppStyle::primary);
    return m_options.backgroundColor.value_or(QColor(Qt::transparent));
}

QSize MyButton::sizeHint() const
{
    const QSize content = m_options.child ? m_options.child->sizeHint() : fontMetrics().size(0, text());
    // A label 40 wide with an inset of 5 and the default padding gives 40 + 10 + 32 = 82. The
    // configured width and height act as lower bounds, so a width of 0 leaves 82 and a width of
    // 120 gives 120.
    const int w = content.width() + 2 * myButtonContentInset() + m_options.padding.left() + m_options.padding.right();
    const int h = content.height() + m_options.padding.top() + m_options.padding.bottom();
    return QSize(qMax(w, qRound(m_options.width)), qMax(h, qRound(m_options.height)));
}

QSize MyButton::minimumSizeHint() const
{
    return sizeHint();
}

void MyButton::resizeEvent(QResizeEvent *)
{
    if (!m_options.child)
        return;
    const QSize s = m_options.child->sizeHint();
    m_options.child->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void MyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts a one pixel border on whole pixels. At a height of 45 the box is
    // 44 high, which caps the radius at 22 and makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(m_options.radius, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, fillColor());
    if (isDown()) {
        QColor highlight = m_options.textColor.value_or(QColor(Qt::white));
        highlight.setAlphaF(0.12);
        painter.fillPath(path, highlight);
    }
    // An outline wins over a border side when both are set.
    if (m_options.outlined) {
        painter.setPen(QPen(m_options.borderColor.value_or(AppStyle::primary), 1));
        painter.drawPath(path);
    } else if (m_options.borderSide && m_options.borderSide->widthF() > 0) {
        painter.setPen(*m_options.borderSide);
        painter.drawPath(path);
    }
    if (m_options.child)
        return;
    painter.setPen(labelColor());
    painter.setFont(font());
    // In a button 100 wide with default padding and an inset of 5, the label has 58; a longer one
    // gets 96.
    QRect content = rect().marginsRemoved(m_options.padding).adjusted(myButtonContentInset(), 0, -myButtonContentInset(), 0);
    // A label wider than its padded room uses the whole button and wraps, as a text does in a tight box.
    if (painter.fontMetrics().horizontalAdvance(text()) > content.width())
        content = rect().adjusted(2, 0, -2, 0);
    painter.drawText(content, Qt::AlignCenter | Qt::TextWordWrap, text());
}

void MyButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler would treat this as another press, and the release after it would click
    // again.
    event->accept();
}

#include "moc_my_button.cpp"
