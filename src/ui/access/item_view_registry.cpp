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

std::optional<bool> tickOf(const QModelIndex &index)
{
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsUserCheckable))
        return std::nullopt;
    const QVariant tick = index.data(Qt::CheckStateRole);
    if (!tick.isValid())
        return std::nullopt;
    return tick.toInt() == Qt::Checked;
}

} // namespace item_view_accessible

ItemButtons::~ItemButtons()
{
    // The view may already be going (its own members before this base): its
    // nodes turn invalid at once, and Qt drops them as the view goes.
    auto &views = item_view_accessible::registry();
    for (auto it = views.begin(); it != views.end();)
        it = it->buttons == this ? views.erase(it) : std::next(it);
}
