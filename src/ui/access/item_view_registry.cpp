#include "ui/access/item_view_registry.h"

#include "ui/access/item_button_accessible.h"

#include <QAbstractItemView>

#include <iterator>

namespace item_view_accessible {

QHash<const QObject *, Registered> &registry()
{
    static QHash<const QObject *, Registered> views;
    return views;
}

const Registered *standing(const QObject *view)
{
    const auto found = view ? registry().constFind(view) : registry().cend();
    if (found == registry().cend() || !found->owner || !found->node)
        return nullptr;
    return found->node->isValid() ? &*found : nullptr;
}

} // namespace item_view_accessible

bool ItemViewAccessible::keysOnDestructive(const QAbstractItemView *view)
{
    const auto found = item_view_accessible::registry().constFind(view);
    if (found == item_view_accessible::registry().cend() || !found->owner || !view->model())
        return false;
    const ItemButtons *buttons = found->buttons;
    const QModelIndex current = view->currentIndex();
    const QModelIndex index = current.isValid() ? current : view->model()->index(0, 0, view->rootIndex());
    // The keys arrive on an item's own press, else on its first button.
    for (int button = ItemButtons::kItem;; ++button) {
        const std::optional<ItemButtons::State> state = buttons->itemButton(index, button);
        if (!state && button == ItemButtons::kItem)
            continue;
        if (!state)
            return false;
        if (!current.isValid() || buttons->isKeyOn(index, button))
            return buttons->isDestructive(index, button);
    }
}

ItemButtons::~ItemButtons()
{
    // The view may already be going (its own members before this base): its
    // nodes turn invalid at once, and Qt drops them as the view goes.
    auto &views = item_view_accessible::registry();
    for (auto it = views.begin(); it != views.end();)
        it = it->buttons == this ? views.erase(it) : std::next(it);
}
