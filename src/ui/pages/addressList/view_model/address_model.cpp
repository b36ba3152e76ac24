/*
 * Loads the area tree, drops its root level and keeps the ticks consistent across what remains.
 * getAddressInfo chains m_loader, provinces and load, whose callback replaces m_list;
 * toggleSelection then finds nodes by path and edits them in place. A path such as {2, 0} means
 * the first child of the third top-level node, so it is valid only for the tree it was taken from.
 */
#include "ui/pages/addressList/view_model/address_model.h"

#include "net/service/address_service.h"

#include <algorithm>

#include <stdexcept>

namespace address_model {

QCoro::Task<QList<AddressInfo>> serviceTree()
{
    co_return co_await addressService().getAddressData();
}

// The provinces under the tree's root; an empty tree fails.
QCoro::Task<QList<AddressInfo>> provinces(QCoro::Task<QList<AddressInfo>> tree)
{
    QList<AddressInfo> roots = co_await std::move(tree);
    if (roots.isEmpty())
        throw std::runtime_error("the area tree is empty");
    // Only the first root counts; further ones are dropped with the local list.
    co_return std::move(roots.first().nodes);
}

void selectAllChildNode(AddressInfo &node)
{
    for (AddressInfo &child : node.nodes) {
        child.isSelect = node.isSelect;
        selectAllChildNode(child);
    }
}

} // namespace address_model

AddressModel::AddressModel(Loader loader, QObject *parent)
    : BaseModel(parent)
    , m_loader(loader ? std::move(loader) : Loader(&address_model::serviceTree))
{
}

AddressInfo &AddressModel::node(const QList<int> &path)
{
    // An empty path names no node, and first() below needs an element.
    Q_ASSERT(!path.isEmpty());
    AddressInfo *node = &m_list[path.first()];
    for (qsizetype i = 1; i < path.size(); ++i)
        node = &node->nodes[path.at(i)];
    return *node;
}

const AddressInfo &AddressModel::node(const QList<int> &path) const
{
    Q_ASSERT(!path.isEmpty());
    const AddressInfo *node = &m_list.at(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        node = &node->nodes.at(path.at(i));
    return *node;
}

QCoro::Task<bool> AddressModel::getAddressInfo()
{
    const auto apply = [this](QList<AddressInfo> &&provinces) { m_list = std::move(provinces); };
    QCoro::Task<QList<AddressInfo>> fetch = address_model::provinces(m_loader());
    co_return co_await load(m_listSlot, Reload::first, std::move(fetch), apply);
}

void AddressModel::toggleSelection(const QList<int> &path)
{
    AddressInfo &target = node(path);
    target.isSelect = !target.isSelect;
    // The target must be flipped first, because its descendants copy its state.
    address_model::selectAllChildNode(target);
    // Goes from the nearest ancestor upwards, since each result depends on the level below: {1, 4,
    // 2} settles {1, 4}, then {1}. A top-level path has no ancestor and skips the loop.
    for (qsizetype depth = path.size() - 1; depth > 0; --depth) {
        AddressInfo &parent = node(path.first(depth));
        parent.isSelect = std::all_of(
            parent.nodes.cbegin(), parent.nodes.cend(), [](const AddressInfo &child) { return child.isSelect; });
    }
}

#include "moc_address_model.cpp"
