/*
 * Holds input back over one area for the lifetime of the object, finding that area by walking
 * outward from a widget.
 */
#include "ui/widgets/input_lock.h"

#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"

InputLock::InputLock(QWidget *widget)
    : m_area(area(widget))
{
    ModalOverlay::holdInput(m_area);
}

InputLock::~InputLock()
{
    ModalOverlay::releaseInput(m_area);
}

QWidget *InputLock::area(QWidget *widget)
{
    if (!widget)
        return nullptr;
    // Overlays can nest, so the walk continues outward past those that are not a RightWindow with
    // a page.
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

