#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcDetached)

namespace detail {
void logDetachedFailure(std::exception_ptr failure);

template<typename T> QCoro::Task<void> runDetached(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logDetachedFailure(std::current_exception());
    }
}
} // namespace detail

// Starts a task without waiting for it. The task runs on to its end by itself;
// a failure that escapes it is logged (its kind only) instead of being lost.
template<typename T> void startDetached(QCoro::Task<T> task)
{
    static_cast<void>(detail::runDetached<T>(std::move(task)));
}
