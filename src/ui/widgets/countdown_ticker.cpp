/*
 * Supplies the ticks of a countdown, either from an installed factory or from a one-second timer.
 * The factory sits in one static shared by the whole program and is looked up at each create(), so
 * tickers made earlier keep their kind.
 */
#include "ui/widgets/countdown_ticker.h"

#include <QTimer>

namespace countdown_ticker {

CountdownTicker::Factory &factory()
{
    static CountdownTicker::Factory installed;
    return installed;
}

class TimerTicker final : public CountdownTicker
{
public:
    void start(int count, std::function<void(int)> onTick) override
    {
        m_index = 0;
        m_timer.setInterval(1000);
        // Without this a second start() would leave the earlier callback connected beside the new
        // one.
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, count, onTick] {
            const int index = m_index++;
            // Stopped before the callback runs, so a start() made from inside it is not undone.
            // With count 3 the calls are 0, 1, 2, and the timer stops just before the call with 2.
            if (m_index >= count)
                m_timer.stop();
            onTick(index);
        });
        m_timer.start();
    }
    void cancel() override { m_timer.stop(); }

private:
    QTimer m_timer;
    int m_index = 0;
};

} // namespace countdown_ticker

std::unique_ptr<CountdownTicker> CountdownTicker::create()
{
    if (countdown_ticker::factory())
        return countdown_ticker::factory()();
    return std::make_unique<countdown_ticker::TimerTicker>();
}

void CountdownTicker::setFactory(Factory factory)
{
    countdown_ticker::factory() = std::move(factory);
}
