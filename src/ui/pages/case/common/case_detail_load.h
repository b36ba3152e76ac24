#pragma once

#include "net/api/http_error.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QList>

#include <exception>
#include <optional>
#include <utility>

// A case's detail and its timeline, as one answer of a case page's load.
template<typename Detail, typename Entry> struct CaseDetailAnswer
{
    Detail detail;
    QList<Entry> timeline;
};

// Awaits a case's detail and its timeline; both requests are running before
// either is awaited (the caller makes both tasks first). A failed timeline
// reads as no entries; a failed detail is the answer's failure, thrown once
// the timeline has ended too.
template<typename Detail, typename Entry>
[[nodiscard]] QCoro::Task<CaseDetailAnswer<Detail, Entry>> detailWithTimeline(
    QCoro::Task<Detail> detail, QCoro::Task<QList<Entry>> timeline)
{
    std::exception_ptr failure;
    std::optional<Detail> record;
    try {
        record = co_await std::move(detail);
    } catch (...) {
        failure = std::current_exception();
    }
    QList<Entry> entries;
    try {
        entries = co_await std::move(timeline);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("timeline--->") << failureText(std::current_exception());
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return CaseDetailAnswer<Detail, Entry> { std::move(*record), std::move(entries) };
}
