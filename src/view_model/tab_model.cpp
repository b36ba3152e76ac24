/*
 * Keeps the selected index and reports a change twice: to the model's own listeners, then to the
 * registered callbacks in rising handle order. Handles count up from 1, so 0 can stand for nothing
 * registered.
 */
#include "view_model/tab_model.h"

#include <vector>

TabModel::TabModel(QObject *parent)
    : BaseModel(parent)
{
}

TabModel::~TabModel() = default;

int TabModel::addPageChangedListener(PageChangedListener listener, QObject *owner)
{
    if (!listener)
        return 0;
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, Entry { std::move(listener), owner, owner != nullptr });
    return handle;
}

void TabModel::removePageChangedListener(int handle)
{
    m_listeners.erase(handle);
}

void TabModel::changeSelectPage(int index)
{
    m_selectedIndex = index;
    notifyListeners();
    // A callback may add or remove callbacks: call a snapshot.
    std::vector<int> handles;
    for (const auto &[handle, entry] : m_listeners)
        handles.push_back(handle);
    for (int handle : handles) {
        auto it = m_listeners.find(handle);
        if (it == m_listeners.end())
            continue;
        // A null owner alone would not do: a callback registered without an owner has a null
        // pointer too and must stay.
        if (it->second.owned && !it->second.owner) {
            m_listeners.erase(it);
            continue;
        }
        // Copied, since the callback may remove its own entry while it runs.
        auto listener = it->second.listener;
        listener(index);
    }
}

void TabModel::dispose()
{
    m_listeners.clear();
    BaseModel::dispose();
}

#include "moc_tab_model.cpp"
