#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>

namespace testsupport {

// Spins the event loop until `done` or the time runs out; answers `done`.
bool spinUntil(const bool &done, int timeoutMs);

namespace detail {
template<typename T>
struct Outcome
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

// Shared with the coroutine, which may outlive a wait that ran out of time.
template<typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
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

template<typename T>
std::shared_ptr<Outcome<T>> wait(QCoro::Task<T> task, int timeoutMs, bool &inTime)
{
    auto outcome = std::make_shared<Outcome<T>>();
    // QCoro::waitFor hangs on a task that ends in an exception, so the task
    // is awaited inside a coroutine that catches.
    [[maybe_unused]] auto runner = capture<T>(std::move(task), outcome);
    inTime = spinUntil(outcome->done, timeoutMs);
    return outcome;
}

void failTimedOut(int timeoutMs, const std::source_location &where);
void failThrew(const std::exception_ptr &error, const std::source_location &where);
} // namespace detail

// Runs the task to its end and returns its value. A task that fails, or does
// not end within the time, fails the running test (as QFAIL would, with the
// failure's text) and gives a value-initialised T: the caller's later checks
// go on, and the test program runs its remaining test functions.
template<typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 15000, std::source_location where = std::source_location::current())
{
    bool inTime = false;
    const auto outcome = detail::wait(std::move(task), timeoutMs, inTime);
    if (!inTime)
        detail::failTimedOut(timeoutMs, where);
    else if (outcome->error)
        detail::failThrew(outcome->error, where);
    if constexpr (!std::is_void_v<T>) {
        if (!inTime || outcome->error)
            return T {};
        return std::move(*outcome->value);
    }
}

// As runTask, for tests of failures: the task's failure reaches the caller.
// Running out of time still fails the test, and then throws as well.
template<typename T>
T runTaskThrowing(
    QCoro::Task<T> task, int timeoutMs = 15000, std::source_location where = std::source_location::current())
{
    bool inTime = false;
    const auto outcome = detail::wait(std::move(task), timeoutMs, inTime);
    if (!inTime) {
        detail::failTimedOut(timeoutMs, where);
        throw std::runtime_error("task did not finish in time");
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

} // namespace testsupport
