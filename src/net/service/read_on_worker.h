#pragma once

#include "net/api/http_reply.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <utility>

namespace ServiceReading {

// Reads a reply's data into records on a worker, as its text was decoded
// there: a page of thousands of cases read on the main thread would hold the
// window for more than a frame. A reading failure is thrown here, as a
// reading on the main thread would throw it.
template<typename R, typename Read> QCoro::Task<R> readOnWorker(HttpReply reply, Read read)
{
    struct Outcome
    {
        std::optional<R> value;
        std::exception_ptr failure;
    };
    QFuture<Outcome> reading = QtConcurrent::run([reply = std::move(reply), read = std::move(read)]() -> Outcome {
        try {
            return { read(reply.data()), nullptr };
        } catch (...) {
            return { std::nullopt, std::current_exception() };
        }
    });
    Outcome outcome = co_await reading;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

} // namespace ServiceReading
