#pragma once

#include "model/entity/json_fields.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QList>

#include <chrono>

// A big decoded reply (a page of thousands of cases) is read into records
// on the UI thread a step at a time: a step of a few hundred records takes
// a millisecond or two, and between two steps the event loop handles input,
// paints and timers, so no reading holds the window for a frame. A record
// failing in any step fails the whole reading: no partial page comes back.
// Include where nlohmann/json.hpp is included.
namespace ServiceReading {

class ReadingSteps
{
public:
    static constexpr int kRecordsPerStep = 200;

    explicit ReadingSteps(int recordsPerStep = kRecordsPerStep)
        : m_perStep(recordsPerStep)
    {
    }

    // Counts the next record; true when it begins a new step: the caller
    // then awaits breathe() before reading it (none after the last record).
    bool nextRecord()
    {
        if (m_read++ < m_perStep)
            return false;
        m_read = 1;
        return true;
    }

private:
    int m_perStep;
    int m_read = 0;
};

// Lets the event loop handle what waits (input, paints, timers, other
// answers), then resumes the caller.
inline QCoro::Task<void> breathe()
{
    QCoro::Task<void> turn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(turn);
}

// Reads a list's elements (anything but a list reads as none) in order,
// each counted in `steps`. The list and the steps outlive the reading.
template<typename T> QCoro::Task<QList<T>> readListInSteps(const Json &list, ReadingSteps &steps)
{
    const Json &elements = JsonTransformUtil::transformList(list);
    QList<T> records;
    records.reserve(qsizetype(elements.size()));
    for (const Json &element : elements) {
        if (steps.nextRecord())
            co_await breathe();
        records.append(T::fromJson(element));
    }
    co_return records;
}

} // namespace ServiceReading
