#include "ui/pages/addressList/view_model/address_model.h"

#include "net/service/address_service.h"

#include <QPointer>

#include <algorithm>

#include <stdexcept>

namespace address_model {

QCoro::Task<QList<AddressInfo>> serviceTree()
{
    co_return co_await addressService().getAddressData();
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
    QPointer<AddressModel> self(this);
    setBusy();
    try {
        QList<AddressInfo> tree = co_await m_loader();
        if (!self)
            co_return false;
        if (tree.isEmpty())
            throw std::runtime_error("the area tree is empty");
        m_list = std::move(tree.first().nodes);
        setIdle();
        co_return true;
    } catch (...) {
        if (!self)
            co_return false;
        setError(std::current_exception());
        co_return false;
    }
}

void AddressModel::toggleSelection(const QList<int> &path)
{
    AddressInfo &target = node(path);
    target.isSelect = !target.isSelect;
    address_model::selectAllChildNode(target);
    for (qsizetype depth = path.size() - 1; depth > 0; --depth) {
        AddressInfo &parent = node(path.first(depth));
        parent.isSelect = std::all_of(
            parent.nodes.cbegin(), parent.nodes.cend(), [](const AddressInfo &child) { return child.isSelect; });
    }
}
