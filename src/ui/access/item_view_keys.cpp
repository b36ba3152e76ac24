#include "ui/access/item_view_keys.h"

#include "ui/access/item_button_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>

ItemViewKeys *ItemViewKeys::of(QAbstractItemView *view)
{
    if (auto *keys = view->findChild<ItemViewKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return keys;
    return new ItemViewKeys(view);
}

ItemViewKeys::ItemViewKeys(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool ItemViewKeys::movesOrPresses(const QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

bool ItemViewKeys::rings(const QModelIndex &index) const
{
    return m_ring && m_view->hasFocus() && index.isValid() && index == m_view->currentIndex();
}

void ItemViewKeys::keyPressed(const QKeyEvent *event)
{
    if (movesOrPresses(event))
        setRing(true);
}

void ItemViewKeys::setRing(bool shown)
{
    if (m_ring == shown)
        return;
    m_ring = shown;
    // A view may ring more than the item (a table its row).
    if (m_viewport)
        m_viewport->update();
}

bool ItemViewKeys::tellsMove() const
{
    return QAccessible::isActive() && m_view->hasFocus() && !m_comingIn && m_quiet == 0;
}

void ItemViewKeys::tellMove() const
{
    if (!tellsMove())
        return;
    if (QAccessibleInterface *node = ItemViewAccessible::keysNode(m_view)) {
        QAccessibleEvent focus(node, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ItemViewKeys::quietly(const std::function<void()> &change)
{
    ++m_quiet;
    change();
    --m_quiet;
}

void ItemViewKeys::cameIn()
{
    m_comingIn = false;
    tellMove();
}

bool ItemViewKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Events come also while the view is being destroyed: only the kinds a
    // living view gets are looked into, and only the viewport is touched.
    const QEvent::Type type = event->type();
    if (watched == m_view && type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            setRing(true);
        else if (reason == Qt::MouseFocusReason)
            setRing(false);
        // Qt tells the view itself once the focus has come, after this
        // event: what in it has the keys is told next.
        if (!m_comingIn) {
            m_comingIn = true;
            QMetaObject::invokeMethod(this, &ItemViewKeys::cameIn, Qt::QueuedConnection);
        }
    }
    if (watched == m_view && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        // The ring shows only while the view holds the keys.
        if (m_viewport)
            m_viewport->update();
    } else if (watched == m_viewport && type == QEvent::MouseButtonPress) {
        setRing(false);
    }
    return false;
}

#include "moc_item_view_keys.cpp"
