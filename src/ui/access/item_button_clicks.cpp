#include "ui/access/item_button_accessible.h"

#include <QMouseEvent>

bool ItemButtonClicks::takeClick(QEvent *event, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int part = partAt(index, mouse->position().toPoint());
    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressed = index;
        m_pressedPart = part;
        m_held = true;
        updateItem(index);
        // The view makes the item current.
        return false;
    case QEvent::MouseButtonRelease: {
        // The view hands on only a click: a press and this release on the
        // same item; the part must be the same too.
        const bool same = m_pressed == index && m_pressedPart == part;
        m_pressed = QPersistentModelIndex();
        m_held = false;
        updateItem(index);
        if (same && part != kNothing)
            pressItemButton(index, part);
        return true;
    }
    default:
        // The second click of a double click: nothing, and no activation.
        return true;
    }
}

void ItemButtonClicks::letGo()
{
    if (!m_held)
        return;
    m_held = false;
    updateItem(m_pressed);
}

void ItemButtonClicks::forgetPress()
{
    m_pressed = QPersistentModelIndex();
    m_held = false;
}

int ItemButtonClicks::heldPart(const QModelIndex &index) const
{
    return m_held && index.isValid() && m_pressed == index ? m_pressedPart : kNothing;
}
