#pragma once

#include <QCoreApplication>

#include <utility>

// A process-wide object, made on first use and deleted as the application
// object starts to go (its post routines), while events are still delivered.
// A network access manager keeps a thread of its own: left to the end of the
// process, that thread handles its sockets' events while the application is
// torn down. Call it from one place per type (the instance is per type).
template<typename T, typename Make> T &appScoped(Make make)
{
    static T *instance = nullptr;
    if (!instance) {
        instance = make();
        qAddPostRoutine([] { delete std::exchange(instance, nullptr); });
    }
    return *instance;
}
