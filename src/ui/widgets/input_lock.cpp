#include "ui/widgets/input_lock.h"

#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/right_window.h"

#include <QApplication>
#include <QEvent>

namespace input_lock {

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
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool inside(const QWidget *area, const QWidget *widget)
{
    return area && widget && (area == widget || area->isAncestorOf(widget));
}

// The spinner over the area is no part of what is sent: a tap closes it.
bool onSpinner(const QWidget *area, const QWidget *widget)
{
    for (const QWidget *w = widget; w && w != area; w = w->parentWidget()) {
        if (qobject_cast<const LoadingOverlay *>(w))
            return true;
    }
    return false;
}

} // namespace input_lock

InputLock::InputLock(QWidget *widget)
    : m_area(area(widget))
{
    // Installed on the application: an event for any widget of the area,
    // however deep, passes here first.
    qApp->installEventFilter(this);
}

InputLock::~InputLock() = default;

QWidget *InputLock::area(QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (ModalOverlay *overlay = ModalOverlay::enclosing(widget); overlay; overlay = ModalOverlay::enclosing(overlay)) {
        if (auto *panel = qobject_cast<RightWindow *>(overlay); panel && panel->page())
            return panel->page();
    }
    for (QWidget *w = widget; w->parentWidget(); w = w->parentWidget()) {
        if (qobject_cast<Navigator *>(w->parentWidget()))
            return w;
    }
    return widget->window();
}

bool InputLock::eventFilter(QObject *watched, QEvent *event)
{
    if (input_lock::isInput(event->type()) && watched->isWidgetType()
        && input_lock::inside(m_area, static_cast<QWidget *>(watched))
        && !input_lock::onSpinner(m_area, static_cast<QWidget *>(watched))) {
        event->accept();
        return true;
    }
    return false;
}
