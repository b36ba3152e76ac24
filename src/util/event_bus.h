#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The app-wide named events ("Logout", "amountChanged", "userInfo"): one
// handler per name, a later registration replaces the earlier one, and
// commit() runs the handler synchronously. A handler bound to an owner is
// never called once the owner is gone.
class EventBus final
{
public:
    using Handler = std::function<void(const std::optional<QString> &argument)>;

    static EventBus &instance();

    void addListener(const QString &name, Handler handler);
    void addListener(const QString &name, QObject *owner, Handler handler);
    // Drops every handler bound to owner.
    void removeListenersOf(const QObject *owner);
    // Calls the name's handler, if any, before returning; a failure inside
    // the handler reaches the caller.
    void commit(const QString &name, const std::optional<QString> &argument = std::nullopt);

private:
    struct Entry
    {
        Handler handler;
        QPointer<QObject> owner;
        bool owned = false;
    };

    QHash<QString, Entry> m_handlers;
};
