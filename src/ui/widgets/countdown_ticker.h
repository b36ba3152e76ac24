#pragma once

#include <functional>
#include <memory>

// The one-second ticks of an SMS code countdown. Views make theirs with
// create(); tests install a factory of their own to step through the count.
class CountdownTicker
{
public:
    using Factory = std::function<std::unique_ptr<CountdownTicker>()>;

    virtual ~CountdownTicker() = default;
    // Calls onTick with 0, 1, ... count - 1, one call per interval.
    virtual void start(int count, std::function<void(int)> onTick) = 0;
    virtual void cancel() = 0;

    // A ticker of the installed factory, else one on a one-second timer.
    static std::unique_ptr<CountdownTicker> create();
    // None: the timer again.
    static void setFactory(Factory factory);
};
