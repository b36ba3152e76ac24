#pragma once

#include <QCoro/QCoroTask>
#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

// The result of a route, shared by the route and the task of its pusher. The
// first result wins; the waiting task resumes on the next turn of the event
// loop, so a page that closes itself finishes its own handler first.
struct RouteCompletion
{
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;

    void complete(const QVariant &result);
};

[[nodiscard]] QCoro::Task<QVariant> awaitRouteCompletion(std::shared_ptr<RouteCompletion> completion);
