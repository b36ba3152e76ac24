/*
 * Answers a reader's questions about one painted button, keeping only the view, a persistent index
 * and the button's number. Name, place, role and state are asked afresh through button(), which is
 * empty once the view's registration or the item is gone; the node then reads as invalid. A press
 * goes out through pressAsClick.
 */
#include "ui/access/item_button_accessible.h"

#include "ui/access/item_view_press.h"
#include "ui/access/item_view_registry.h"
#include "util/text_util.h"

#include <QAbstractItemView>

ItemButtonAccessible::ItemButtonAccessible(QAbstractItemView *view, const QModelIndex &index, int button)
    : m_view(view)
    , m_index(index)
    , m_button(button)
{
}

std::optional<ItemButtons::State> ItemButtonAccessible::button() const
{
    const item_view_accessible::Registered *registered = item_view_accessible::standing(m_view.data());
    // A reader may hold this node after its row is removed: the persistent index is then invalid,
    // and the delegate is not asked.
    if (!registered || !m_index.isValid())
        return std::nullopt;
    return registered->buttons->itemButton(m_index, m_button);
}

QAbstractItemView *ItemButtonAccessible::view() const
{
    // Null once the registration is gone, so rect() and state() check button() before they use the
    // view.
    return item_view_accessible::standing(m_view.data()) ? static_cast<QAbstractItemView *>(m_view.data()) : nullptr;
}

QWidget *ItemButtonAccessible::paintedBy() const
{
    return view();
}

bool ItemButtonAccessible::isValid() const
{
    return button().has_value();
}

QAccessibleInterface *ItemButtonAccessible::parent() const
{
    if (!isValid())
        return nullptr;
    QAccessibleInterface *item = ItemViewAccessible::itemNode(view(), m_index);
    // An item under a closed row has no node: the button then hangs from the view's node.
    return item ? item : QAccessible::queryAccessibleInterface(view());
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
    // A button 查看 in an item named Case 7 reads as 查看 Case 7, which tells it from the same button
    // in other items.
    return item.isEmpty() ? shown->name : shown->name + u' ' + item;
}

QRect ItemButtonAccessible::rect() const
{
    const std::optional<ItemButtons::State> shown = button();
    // Nowhere on screen while its view does not show, as a hidden widget.
    if (!shown || !view()->isVisible())
        return {};
    return QRect(view()->viewport()->mapToGlobal(shown->rect.topLeft()), shown->rect.size());
}

QAccessible::Role ItemButtonAccessible::role() const
{
    const std::optional<ItemButtons::State> shown = button();
    // Whether checked holds a value decides, not the value: an unticked tick (false) is still a
    // check box.
    return shown && shown->checked ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ItemButtonAccessible::state() const
{
    QAccessible::State state;
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return state;
    state.focusable = true;
    state.invisible = !view()->isVisible();
    // Scrolled out of sight, as Qt reads an item there.
    state.offscreen = !view()->viewport()->rect().intersects(shown->rect);
    // Not null here, as button() has just answered through the same registration.
    const item_view_accessible::Registered *registered = item_view_accessible::standing(m_view.data());
    state.focused
        = view()->hasFocus() && view()->currentIndex() == m_index && registered->buttons->isKeyOn(m_index, m_button);
    state.disabled = !shown->enabled;
    if (shown->checked) {
        state.checkable = true;
        state.checked = *shown->checked;
    }
    return state;
}

QStringList ItemButtonAccessible::actionNames() const
{
    if (role() == QAccessible::CheckBox)
        return { pressAction(), toggleAction() };
    return { pressAction() };
}

void ItemButtonAccessible::doAction(const QString &action)
{
    // Press and toggle run the same click; a name not offered for the present role, such as toggle
    // on a plain button, does nothing.
    if (isValid() && actionNames().contains(action))
        item_view_accessible::pressAsClick(view(), m_index, m_button);
}
