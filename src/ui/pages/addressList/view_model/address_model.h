#pragma once

#include "model/entity/address_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <functional>

// The area tree of the area selector: the top-level nodes (the provinces),
// whose selection and expansion the page changes in place.
class AddressModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressModel)
public:
    // Answers the whole tree as the area service sends it.
    using Loader = std::function<QCoro::Task<QList<AddressInfo>>()>;

    // Without a loader, the area service's tree.
    explicit AddressModel(Loader loader = {}, QObject *parent = nullptr);

    const QList<AddressInfo> &list() const { return m_list; }
    // The node at a path of child positions from the top level.
    AddressInfo &node(const QList<int> &path);
    const AddressInfo &node(const QList<int> &path) const;

    // Busy, then the first element's nodes as the top level and idle, true.
    // Any failure (an empty reply too) is recorded with setError: false.
    [[nodiscard]] QCoro::Task<bool> getAddressInfo();

    // Inverts a node's selection, gives it to every descendant, then sets each
    // ancestor exactly when all its children are selected.
    void toggleSelection(const QList<int> &path);

private:
    Loader m_loader;
    QList<AddressInfo> m_list;
    LoadSlot m_listSlot;
};
