/*
 * Bridges a route's result to a coroutine: the awaiter stores its handle in the shared completion,
 * and complete() queues the resumption on the application's thread.
 */
#include "ui/router/route_completion.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace {

struct CompletionAwaiter
{
    std::shared_ptr<RouteCompletion> completion;

    bool await_ready() const noexcept { return completion->value.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter = handle; }
    QVariant await_resume() const { return *completion->value; }
};

} // namespace

void RouteCompletion::complete(const QVariant &result)
{
    if (value)
        return;
    value = result;
    // Cleared before queuing, so the handle is resumed once; a result that came before the await
    // finds none, and await_ready() then skips the suspension.
    const std::coroutine_handle<> handle = std::exchange(waiter, {});
    if (!handle)
        return;
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<QVariant> awaitRouteCompletion(std::shared_ptr<RouteCompletion> completion)
{
    CompletionAwaiter awaiter { std::move(completion) };
    co_return co_await awaiter;
}
