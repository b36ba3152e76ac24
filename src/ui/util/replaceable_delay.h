#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// A single-shot delay that tests can take over, so a page's delayed step runs
// when the test says instead of after real time.
class ReplaceableDelay
{
public:
    // Runs action after ms unless context is gone.
    using Starter = std::function<void(int ms, QObject *context, std::function<void()> action)>;

    // An empty starter restores the timer.
    void replace(Starter starter) { m_starter = std::move(starter); }

    void start(int ms, QObject *context, std::function<void()> action) const
    {
        if (m_starter)
            m_starter(ms, context, std::move(action));
        else
            QTimer::singleShot(ms, context, std::move(action));
    }

private:
    Starter m_starter;
};
