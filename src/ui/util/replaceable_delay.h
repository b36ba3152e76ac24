#pragma once

#include "ui/util/page_life.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

// A single-shot delay that tests can take over, so a page's delayed step runs
// when the test says instead of after real time.
class ReplaceableDelay
{
public:
    // Runs action after ms unless context is gone or its page was left
    // meanwhile (a prompt scheduled by an answer the person walked away from).
    using Starter = std::function<void(int ms, QObject *context, std::function<void()> action)>;

    // An empty starter restores the timer.
    void replace(Starter starter) { m_starter = std::move(starter); }

    void start(int ms, QObject *context, std::function<void()> action) const
    {
        std::function<void()> unlessLeft = [context = QPointer<QObject>(context), action = std::move(action)] {
            if (!PageLife::hasLeft(context))
                action();
        };
        if (m_starter)
            m_starter(ms, context, std::move(unlessLeft));
        else
            QTimer::singleShot(ms, context, std::move(unlessLeft));
    }

private:
    Starter m_starter;
};
