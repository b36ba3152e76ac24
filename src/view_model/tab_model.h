#pragma once

#include "view_model/base/base_model.h"

#include <QPointer>

#include <functional>
#include <map>

// The selected root tab: 0 home, 1 cases, 2 address book, 3 messages, 4 mine.
// Changing it notifies the model's listeners (the root page shows the tab),
// then calls every page-changed callback with the new index.
class TabModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabModel)
public:
    using PageChangedListener = std::function<void(int)>;

    explicit TabModel(QObject *parent = nullptr);
    ~TabModel() override;

    int selectedIndex() const { return m_selectedIndex; }

    // Answers a handle for removing the callback; an empty callback is
    // ignored (handle 0). With an owner, the callback goes when it does.
    int addPageChangedListener(PageChangedListener listener, QObject *owner = nullptr);
    void removePageChangedListener(int handle);
    int pageChangedListenerCount() const { return int(m_listeners.size()); }

    void changeSelectPage(int index);
    void dispose() override;

private:
    struct Entry
    {
        PageChangedListener listener;
        QPointer<QObject> owner;
        bool owned = false;
    };
    std::map<int, Entry> m_listeners;
    int m_nextHandle = 1;
    int m_selectedIndex = 0;
};
