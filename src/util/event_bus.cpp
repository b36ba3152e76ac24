/*
 * Keeps one entry per name in a hash and runs it in the caller's thread. There is no lock, so
 * registering and committing belong on one thread.
 */
#include "util/event_bus.h"

EventBus &EventBus::instance()
{
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const QString &name, Handler handler)
{
    m_handlers.insert(name, Entry { std::move(handler), nullptr, false });
}

void EventBus::addListener(const QString &name, QObject *owner, Handler handler)
{
    m_handlers.insert(name, Entry { std::move(handler), owner, true });
}

void EventBus::removeListenersOf(const QObject *owner)
{
    for (auto it = m_handlers.begin(); it != m_handlers.end();) {
        if (it->owned && it->owner.data() == owner)
            it = m_handlers.erase(it);
        else
            ++it;
    }
}

void EventBus::commit(const QString &name, const std::optional<QString> &argument)
{
    const auto it = m_handlers.constFind(name);
    if (it == m_handlers.cend())
        return;
    // The flag tells a handler whose owner is gone from one registered without an owner, as both
    // have a null pointer.
    if (it->owned && !it->owner) {
        m_handlers.erase(it);
        return;
    }
    // A copy: the handler may register a replacement while it runs.
    const Handler handler = it->handler;
    if (handler)
        handler(argument);
}
