#include "ui/access/item_view_keys.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_ring.h"
#include "ui/access/keyboard_focus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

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
    return ItemRing::movesOrPresses(event);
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

void ItemViewKeys::watchModel()
{
    QAbstractItemModel *model = m_view->model();
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = m_view->currentIndex();
        m_rowBefore = current.row();
        m_columnBefore = std::max(0, current.column());
        QAccessibleInterface *keys
            = QAccessible::isActive() && m_view->hasFocus() ? ItemViewAccessible::keysNode(m_view) : nullptr;
        m_keysBefore = keys ? QAccessible::uniqueId(keys) : 0;
        m_nameBefore = keys ? keys->text(QAccessible::Name) : QString();
    });
    // Once the view and its delegate have done with the reset.
    connect(model, &QAbstractItemModel::modelReset, this,
        [this] { QMetaObject::invokeMethod(this, &ItemViewKeys::madeAnew, Qt::QueuedConnection); });
}

void ItemViewKeys::madeAnew()
{
    const int row = std::exchange(m_rowBefore, -1);
    QAbstractItemModel *model = m_view->model();
    if (row < 0 || !model || !m_view->hasFocus())
        return;
    const QModelIndex root = m_view->rootIndex();
    const int rows = model->rowCount(root);
    const int columns = model->columnCount(root);
    if (!m_view->currentIndex().isValid() && rows > 0 && columns > 0) {
        const QModelIndex back = model->index(std::min(row, rows - 1), std::min(m_columnBefore, columns - 1), root);
        if (back.flags() & Qt::ItemIsEnabled) {
            quietly([this, &back] { m_view->selectionModel()->setCurrentIndex(back, QItemSelectionModel::NoUpdate); });
        }
    }
    QAccessibleInterface *keys = QAccessible::isActive() ? ItemViewAccessible::keysNode(m_view) : nullptr;
    if (!keys || QAccessible::uniqueId(keys) != std::exchange(m_keysBefore, 0)) {
        tellMove();
    } else if (keys->text(QAccessible::Name) != m_nameBefore) {
        // The same node, read anew.
        QAccessibleEvent renamed(keys, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

bool ItemViewKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Events come also while the view is being destroyed: only the kinds a
    // living view gets are looked into, and only the viewport is touched.
    const QEvent::Type type = event->type();
    if (watched == m_view && type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The keys came in from the keyboard (Tab, or a layer a key opened,
        // whose rules ring the view already by now): the item they are on
        // shows it, before any arrow.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
            || KeyboardFocus::ringedWidget() == m_view)
            setRing(true);
        else if (reason == Qt::MouseFocusReason)
            setRing(false);
        watchModel();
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
