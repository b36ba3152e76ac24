/*
 * Presents one painted button of an item view to assistive technology and presses it on request.
 * The button's name, place and state are not stored: each question goes through button(), which
 * asks the ItemButtons object again and gives none once the view, the owner or the index is gone.
 * announceFocus leaves the id of its node with the caller, and the next announcement or forget
 * uses that id to delete it.
 */
#include "ui/widgets/item_button_accessible.h"

#include "util/text_util.h"

#include <QAbstractItemView>
#include <QWidget>
#include <QWindow>

ItemButtonAccessible::ItemButtonAccessible(
    QAbstractItemView *view, QObject *owner, ItemButtons *buttons, const QModelIndex &index, int button)
    : m_view(view)
    , m_owner(owner)
    , m_buttons(buttons)
    , m_index(index)
    , m_button(button)
{
}

void ItemButtonAccessible::announceFocus(
    QAbstractItemView *view, QObject *owner, ItemButtons *buttons, const QModelIndex &index, int button, unsigned *told)
{
    // *told has room for one id, so the old node must go before the new id overwrites it.
    forget(told);
    auto *node = new ItemButtonAccessible(view, owner, buttons, index, button);
    *told = QAccessible::registerAccessibleInterface(node);
    QAccessibleEvent focus(node, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void ItemButtonAccessible::forget(unsigned *told)
{
    if (*told) {
        QAccessible::deleteAccessibleInterface(*told);
        *told = 0;
    }
}

std::optional<ItemButtons::State> ItemButtonAccessible::button() const
{
    // m_buttons is a plain pointer that cannot tell when its object is gone; the guarded m_owner
    // answers for it and must be tested first.
    if (!m_owner || !m_view || !m_index.isValid())
        return std::nullopt;
    return m_buttons->itemButton(m_index, m_button);
}

bool ItemButtonAccessible::isValid() const
{
    return button().has_value();
}

QWindow *ItemButtonAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ItemButtonAccessible::parent() const
{
    QAccessibleInterface *list = m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    // The item's row serves as its child number in the view's node. With an invalid index the
    // view's own node is the parent.
    return list && m_index.isValid() ? list->child(m_index.row()) : list;
}

QString ItemButtonAccessible::text(QAccessible::Text t) const
{
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return {};
    // A button without a name of its own is the item itself, pressed as a
    // click on the item: it reads as the item does.
    if (t == QAccessible::Description && shown->name.isEmpty())
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    const QString item = StringUtils::withoutLayoutMarks(m_index.data(Qt::AccessibleTextRole).toString());
    if (shown->name.isEmpty())
        return item;
    // A button "Open" on an item "Report" reads "Open Report".
    return item.isEmpty() ? shown->name : shown->name + u' ' + item;
}

QRect ItemButtonAccessible::rect() const
{
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return {};
    // Only the corner needs mapping from the viewport to the screen; the size stays the same.
    return QRect(m_view->viewport()->mapToGlobal(shown->rect.topLeft()), shown->rect.size());
}

QAccessible::Role ItemButtonAccessible::role() const
{
    const std::optional<ItemButtons::State> shown = button();
    // Tests whether `checked` is present, not its value: an unticked tick is still a check box.
    return shown && shown->checked ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ItemButtonAccessible::state() const
{
    QAccessible::State state;
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return state;
    state.focusable = true;
    // The key position alone is not enough: the view must have the focus and this item must be its
    // current one.
    state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index && m_buttons->isKeyOn(m_index, m_button);
    state.disabled = !shown->enabled;
    if (shown->checked) {
        state.checkable = true;
        state.checked = *shown->checked;
    }
    return state;
}

void *ItemButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The action interface is a second base with its own address, so the cast must come before the
    // pointer turns into void *.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList ItemButtonAccessible::actionNames() const
{
    if (role() == QAccessible::CheckBox)
        return { pressAction(), toggleAction() };
    return { pressAction() };
}

void ItemButtonAccessible::doAction(const QString &action)
{
    // Press and toggle lead to the same call, and other action names are ignored.
    if (isValid() && actionNames().contains(action))
        m_buttons->pressItemButton(m_index, m_button);
}
