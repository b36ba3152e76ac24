#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace testsupport {

// Spins the event loop until the task ends or the time runs out; then returns
// its value or rethrows its failure. QCoro::waitFor hangs on a task that ends
// in an exception, so the task is awaited inside a coroutine that catches.
void spinUntil(const bool &done, int timeoutMs);

namespace detail {
template<typename T>
struct Outcome
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

template<typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, Outcome<T> *outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome->value = co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}
} // namespace detail

template<typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 15000)
{
    detail::Outcome<T> outcome;
    auto runner = detail::capture<T>(std::move(task), &outcome);
    spinUntil(outcome.done, timeoutMs);
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

} // namespace testsupport
