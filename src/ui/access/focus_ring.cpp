/*
 * Draws a two-coloured ring around one widget and keeps it in place. follow decides whether the
 * ring lies inside the widget or around it, makes it a child of the matching host and watches the
 * widgets whose moves or sizes matter; eventFilter then places it again or starts follow anew. The
 * choice rests on where the widget paints its text, found by rendering it onto a device that
 * records text rectangles and draws nothing. place does the positioning for both cases and relies
 * on m_target, m_outside and the parent set by follow.
 */
#include "ui/access/focus_ring.h"

#include "ui/access/keyboard_focus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace keyboard_focus {

namespace {

// A paint device that draws nothing and keeps where text was drawn on it,
// with every transform the painting went through (a part's place in its
// control included).
class TextPlaces final : public QPaintDevice
{
public:
    // The widget is not owned and must outlive this object. Rectangles add up and are not cleared,
    // so each measurement needs a new object.
    explicit TextPlaces(const QWidget *measured)
        : m_measured(measured)
    {
    }
    Q_DISABLE_COPY_MOVE(TextPlaces)

    const QList<QRectF> &places() const { return m_engine.places; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_measured->width();
        case PdmHeight:
            return m_measured->height();
        case PdmWidthMM:
            return m_measured->widthMM();
        case PdmHeightMM:
            return m_measured->heightMM();
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        // The text measured in the widget's own fonts, as it draws them.
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_measured->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_measured->logicalDpiY();
        // A ratio of 1 keeps the recorded rectangles in the widget's own units, which
        // standsOutside compares with the widget's rect.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        // With all features claimed, QPainter leaves transforms to the engine, so drawTextItem has
        // to apply them itself.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState &) override { }
        void drawTextItem(const QPointF &at, const QTextItem &text) override
        {
            // The point given is on the baseline, so the box starts above it: baseline 20, ascent
            // 12 and descent 4 give a box from 8 to 24.
            const QRectF line(at.x(), at.y() - text.ascent(), text.width(), text.ascent() + text.descent());
            places.append(state->transform().mapRect(line));
        }
        // Everything else is not text: drawn nowhere.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { }
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawRects(const QRectF *, int) override { }
        void drawLines(const QLineF *, int) override { }
        void drawEllipse(const QRectF &) override { }
        void drawPoints(const QPointF *, int) override { }

        QList<QRectF> places;
    };

    const QWidget *m_measured;
    // Mutable because paintEngine() is const but has to hand out a pointer that can be changed.
    mutable Engine m_engine;
};

} // namespace

// Subclasses count too, and a null widget gives false.
bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

FocusRing::FocusRing()
{
    setObjectName(QStringLiteral("focusRing"));
    // The ring lies over its widget, so clicks must pass through it, and without a background the
    // widget stays visible inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Undoes all ties to the former target before making new ones; a null target leaves the ring
// hidden. m_target has to be set before the host is sought, since around() reads it.
void FocusRing::follow(QWidget *target)
{
    for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    // Otherwise the end of the former target would hide the ring of the new one.
    disconnect(m_gone);
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    QWidget *host = target;
    if (standsOutside(target) && target->parentWidget()) {
        host = target->parentWidget();
        // A child is clipped to its parent, so the host climbs until the whole ring fits: a widget
        // at the left edge of its parent needs a host further up. It stops at a scroll area's
        // viewport, which keeps the ring clipped with the scrolled content.
        while (!host->rect().contains(around(host)) && !host->isWindow() && host->parentWidget()
            && !qobject_cast<QAbstractScrollArea *>(host->parentWidget()))
            host = host->parentWidget();
    }
    m_outside = host != target;
    // setParent hides the ring, hence the show() at the end. As a child of the host it is also
    // deleted with it.
    setParent(host);
    // It follows the widget's size (a text that changes resizes it) and,
    // outside it, where the widget stands in its host, through each
    // parent between.
    for (QWidget *w = target;; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
        if (w == host || w->parentWidget() == host)
            break;
    }
    // Beside its widget, it goes when the widget does.
    m_gone = connect(target, &QObject::destroyed, this, &QWidget::hide);
    place();
    show();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // A new size may bring the text to the edge, or away from it.
        if (watched == m_target && standsOutside(m_target) != m_outside)
            follow(m_target);
        else
            place();
        break;
    case QEvent::Move:
        place();
        break;
    case QEvent::Hide:
        // An inner ring is a child of the target and disappears with it; one outside has to be
        // hidden and shown by hand.
        if (m_outside && watched == m_target)
            hide();
        break;
    case QEvent::Show:
        if (m_outside && watched == m_target)
            show();
        break;
    default:
        break;
    }
    // The ring only watches; the widgets still get their events.
    return false;
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Both pens are 2 wide and centred on their lines: the white line, 3 in from the edge, covers
    // 2 to 4, and the outer one, 1 in, covers 0 to 2, so they touch without a gap.
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
    painter.setPen(QPen(outerColor(), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}

// Text inputs, labels and marked controls are decided without painting, and other scroll areas
// keep the ring inside. For the rest the ring goes outside as soon as one piece of text reaches
// into the border of kOutset.
bool FocusRing::standsOutside(QWidget *target)
{
    if (isTextInput(target) || qobject_cast<QLabel *>(target) || target->property(ringOutsideKey).toBool())
        return true;
    if (qobject_cast<QAbstractScrollArea *>(target))
        return false;
    TextPlaces texts(target);
    // A ring already inside the target is rendered too, but it paints no text and so does not sway
    // the result.
    target->render(&texts, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRectF clear = QRectF(target->rect()).adjusted(kOutset, kOutset, -kOutset, -kOutset);
    return std::any_of(texts.places().cbegin(), texts.places().cend(),
        [&clear](const QRectF &text) { return !text.isEmpty() && !clear.contains(text); });
}

// Gives the ring's rectangle in the coordinates of `host`, cut back where a visible label would be
// covered. Labels within the target, or overlapping it, are left out, as no cut could clear them.
QRect FocusRing::around(const QWidget *host) const
{
    const QRect widget(m_target->mapTo(host, QPoint(0, 0)), m_target->size());
    QRect ring = widget.adjusted(-kOutset, -kOutset, kOutset, kOutset);
    for (const QLabel *label : host->findChildren<QLabel *>()) {
        if (label == m_target || !label->isVisible() || m_target->isAncestorOf(label))
            continue;
        const QRect beside(label->mapTo(host, QPoint(0, 0)), label->size());
        if (!beside.intersects(ring) || beside.intersects(widget))
            continue;
        // bottom() is the label's last row, so the ring begins one further: a label ending at 36
        // above a widget starting at 40 moves the ring's top to 37. Above and below are tested
        // first, so a label off a corner cuts the height. After three failed tests the label can
        // only be on the right.
        if (beside.bottom() < widget.top())
            ring.setTop(qMax(ring.top(), beside.bottom() + 1));
        else if (beside.top() > widget.bottom())
            ring.setBottom(qMin(ring.bottom(), beside.top() - 1));
        else if (beside.right() < widget.left())
            ring.setLeft(qMax(ring.left(), beside.right() + 1));
        else
            ring.setRight(qMin(ring.right(), beside.left() - 1));
    }
    return ring;
}

void FocusRing::place()
{
    if (!m_target)
        return;
    // Both rectangles are in the parent's coordinates, since the parent is the host outside and
    // the target itself inside.
    setGeometry(m_outside ? around(parentWidget()) : m_target->rect());
    raise();
}

} // namespace keyboard_focus

// Only sets the mark; a ring already shown takes it up at the next follow or resize of its target.
void KeyboardFocus::ringOutside(QWidget *control)
{
    control->setProperty(keyboard_focus::ringOutsideKey, true);
}
