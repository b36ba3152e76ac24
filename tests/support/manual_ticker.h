#pragma once

#include "ui/widgets/countdown_ticker.h"

#include <functional>

namespace testsupport {

// Steps a countdown by hand: install with
// CountdownTicker::setFactory([] { return std::make_unique<ManualTicker>(); })
// and call ManualTicker::last->fire() for each second.
class ManualTicker final : public CountdownTicker
{
public:
    static inline ManualTicker *last = nullptr;
    ~ManualTicker() override
    {
        if (last == this)
            last = nullptr;
    }
    void start(int count, std::function<void(int)> onTick) override
    {
        m_count = count;
        m_onTick = std::move(onTick);
        last = this;
    }
    void cancel() override { m_onTick = {}; }
    void fire()
    {
        if (m_onTick && m_next < m_count)
            m_onTick(m_next++);
    }
    bool isRunning() const { return bool(m_onTick) && m_next < m_count; }

private:
    int m_count = 0;
    int m_next = 0;
    std::function<void(int)> m_onTick;
};

} // namespace testsupport
