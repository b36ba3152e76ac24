// The layers' input guard: while a layer is open or a submission runs, what
// lies beneath or is held takes no focus and no input.
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay_parts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace modal_overlay {

Holds &holds()
{
    static Holds held;
    return held;
}

// The child of `host` that holds `widget`, or null when the host does not
// hold it (a window of its own, a menu say, is no part of its host).
const QWidget *childOf(const QWidget *host, const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->parentWidget() == host)
            return w;
    }
    return nullptr;
}

// Whether a widget lies beneath an open layer: inside the layer's host, in
// a child stacked under the layer.
bool liesBeneath(const QWidget *widget, const ModalOverlay *layer)
{
    const QWidget *host = layer ? layer->host() : nullptr;
    const QWidget *child = host ? childOf(host, widget) : nullptr;
    if (!child || child == layer)
        return false;
    const QObjectList &stack = host->children();
    return stack.indexOf(child) < stack.indexOf(layer);
}

// Where the highest open layer over a host stands among its children, or -1.
qsizetype topLayerIndex(const QWidget *host)
{
    qsizetype top = -1;
    for (const QPointer<ModalOverlay> &layer : std::as_const(holds().layers)) {
        if (layer && layer->host() == host)
            top = std::max(top, host->children().indexOf(layer.data()));
    }
    return top;
}

bool onSpinner(const QWidget *area, const QWidget *widget)
{
    for (const QWidget *w = widget; w && w != area; w = w->parentWidget()) {
        if (qobject_cast<const LoadingOverlay *>(w))
            return true;
    }
    return false;
}

bool inHeldArea(const QWidget *widget)
{
    for (const QPointer<QWidget> &area : std::as_const(holds().areas)) {
        if (area && (area == widget || area->isAncestorOf(widget)) && !onSpinner(area, widget))
            return true;
    }
    return false;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// The open layer under which the stop lies that Tab (or Shift+Tab) moves to
// from the focus, as Qt's chain finds it; null for any other key, for a
// focus inside a layer (which keeps Tab inside) or a stop in the open.
ModalOverlay *layerTabLeadsUnder(QWidget *focus, const QKeyEvent *key, bool &backward)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return nullptr;
    backward = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backward && key->key() != Qt::Key_Tab)
        return nullptr;
    for (const QWidget *w = focus; w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<const ModalOverlay *>(w); layer && !layer->isFinished())
            return nullptr;
    }
    for (QWidget *w = backward ? focus->previousInFocusChain() : focus->nextInFocusChain(); w && w != focus;
         w = backward ? w->previousInFocusChain() : w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisible() && w->isEnabled())
            return ModalOverlay::covering(w);
    }
    return nullptr;
}

// One watcher on the application while anything is held: what lies beneath
// a layer takes no focus, no key, no click and no shortcut, and a held area
// no input. Nothing beneath is touched, so opening and closing a layer costs
// the same however much the window holds.
class InputGuard final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType()) {
            if (ModalOverlay *layer = ModalOverlay::enclosing(static_cast<QWidget *>(watched)))
                ModalOverlayAccess::contentShown(layer);
            return false;
        }
        const bool focus = type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange;
        if (!focus && !isInput(type))
            return false;
        // A shortcut goes to its QShortcut, a child of the widget it serves.
        QObject *target = type == QEvent::Shortcut && !watched->isWidgetType() ? watched->parent() : watched;
        if (!target || !target->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(target);
        if (!focus && inHeldArea(widget)) {
            event->accept();
            return true;
        }
        // Tab from outside toward a stop beneath a layer goes into the layer
        // at once: Qt would tell a reader of that stop after the layer took
        // the focus back from it, the last thing a reader heard.
        bool backward = false;
        if (type == QEvent::KeyPress && widget == QApplication::focusWidget()) {
            if (ModalOverlay *under = layerTabLeadsUnder(widget, static_cast<QKeyEvent *>(event), backward)) {
                ModalOverlayAccess::takeFocusBack(under, backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                event->accept();
                return true;
            }
        }
        ModalOverlay *layer = ModalOverlay::covering(widget);
        if (!layer)
            return false;
        if (type == QEvent::FocusIn)
            ModalOverlayAccess::takeFocusBack(layer, static_cast<QFocusEvent *>(event)->reason());
        event->accept();
        return true;
    }
};

// Watches while something is held, and only then. The watcher stays made:
// a layer may close from within an event the watcher is looking at.
void watch()
{
    static QPointer<InputGuard> guard;
    static bool watching = false;
    const bool held = !holds().layers.isEmpty() || !holds().areas.isEmpty();
    if (!qApp || held == (watching && guard))
        return;
    if (!guard) {
        guard = new InputGuard(qApp);
        watching = false;
    }
    if (held)
        qApp->installEventFilter(guard);
    else
        qApp->removeEventFilter(guard);
    watching = held;
}

void dropGone()
{
    holds().layers.removeAll(QPointer<ModalOverlay>());
    holds().areas.removeAll(QPointer<QWidget>());
}

} // namespace modal_overlay

ModalOverlay *ModalOverlay::covering(const QWidget *widget)
{
    using namespace modal_overlay;
    const QList<QPointer<ModalOverlay>> &layers = holds().layers;
    for (qsizetype i = layers.size(); widget && i-- > 0;) {
        ModalOverlay *layer = layers.at(i);
        if (!layer || !liesBeneath(widget, layer))
            continue;
        // A layer beneath another gives way to the one above.
        ModalOverlay *above = covering(layer);
        return above ? above : layer;
    }
    return nullptr;
}

void ModalOverlay::holdInput(QWidget *area)
{
    if (!area)
        return;
    modal_overlay::holds().areas.append(area);
    modal_overlay::watch();
}

void ModalOverlay::releaseInput(QWidget *area)
{
    modal_overlay::holds().areas.removeOne(area);
    modal_overlay::dropGone();
    modal_overlay::watch();
}
