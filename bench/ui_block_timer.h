#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace benchui {

// Handles what is posted, repaints what is dirty in the page's window and,
// on a real display (xcb), waits until the display server has taken the
// frame: the platform's part of a frame is counted, as a person sees it.
inline void repaintNow(QWidget *page)
{
    QCoreApplication::processEvents();
    QEvent paintDirty(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(page->window(), &paintDirty);
    QGuiApplication::sync();
}

// How long the window is blocked by a change: from the change to the end of
// the window's repaint of what the change made dirty, with the events it
// posted handled (as the window would, not a repaint of the whole page).
inline qint64 blockedMs(QWidget *page, const std::function<void()> &change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    repaintNow(page);
    return timer.elapsed();
}

// The platform's floor under a step that repaints the whole page: an empty
// window of that size repainted in full, longest of ten.
inline qint64 emptyWindowRepaints(int width, int height)
{
    QWidget empty;
    empty.resize(width, height);
    empty.show();
    repaintNow(&empty);
    qint64 longest = 0;
    for (int round = 0; round < 10; ++round)
        longest = std::max(longest, blockedMs(&empty, [&empty] { empty.update(); }));
    return longest;
}

// An empty window resized between the two widths a page will be: its
// longest block is the window's own part of a resize (a new backing store,
// whose fresh pages fault in as it is painted), the floor under the page's.
inline qint64 emptyWindowResizes(int narrow, int wide, int height)
{
    QWidget empty;
    empty.resize(wide, height);
    empty.show();
    QCoreApplication::processEvents();
    qint64 longest = 0;
    for (int round = 0; round < 10; ++round) {
        const int width = round % 2 == 0 ? narrow : wide;
        longest = std::max(longest, blockedMs(&empty, [&empty, width, height] { empty.resize(width, height); }));
    }
    return longest;
}

// Shows the page at 1200 x 800 and lets its first layout and load settle.
inline void showSettled(QWidget *page)
{
    page->resize(1200, 800);
    page->show();
    QThread::msleep(200);
    QCoreApplication::processEvents();
}

// Runs the loop until the condition holds; answers the longest gap between
// the ticks of a 1 ms timer meanwhile (the longest stall a window would see).
inline qint64 longestStallUntil(const std::function<bool()> &done)
{
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return longest;
}

// The calling thread's own CPU time in microseconds: what it ran, not what
// it waited for a CPU or for the display server.
inline qint64 threadCpuUs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The longest block of the event loop while it runs (the gap between two
// ticks of a 1 ms timer), as wall time and as the main thread's own work
// within one gap. On a machine busy with other work the wall time also holds
// the waits for a CPU; the own work does not.
class BlockMeter
{
public:
    BlockMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_wall = m_own = 0;
        m_since.start();
        m_cpu = threadCpuUs();
        m_ticker.start();
    }
    void stop()
    {
        tick();
        m_ticker.stop();
    }
    qint64 wallMs() const { return m_wall; }
    qint64 ownMs() const { return (m_own + 500) / 1000; }

    // Runs the loop until the condition holds, then for quietMs more.
    void runUntil(const std::function<bool()> &done, int quietMs, int limitMs = 20000)
    {
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < quietMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

private:
    void tick()
    {
        m_wall = std::max(m_wall, m_since.restart());
        const qint64 cpu = threadCpuUs();
        m_own = std::max(m_own, cpu - m_cpu);
        m_cpu = cpu;
    }

    QTimer m_ticker;
    QElapsedTimer m_since;
    qint64 m_cpu = 0;
    qint64 m_wall = 0;
    qint64 m_own = 0;
};

// A pane's opening and its resizes, each timed to the end of its repaint.
struct PaneFigures
{
    qint64 open = 0;
    QList<qint64> resizes;

    qint64 worst() const { return *std::max_element(resizes.cbegin(), resizes.cend()); }
    qint64 median() const
    {
        QList<qint64> sorted = resizes;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() / 2);
    }
};

// Makes the pane and opens it at 1200 x 800, then resizes it through four
// to one columns and back, five rounds (BENCH_STEPS prints every step). The
// pane is handed back at 1200 x 800, repainted.
inline std::unique_ptr<QWidget> openAndResize(const std::function<QWidget *()> &make, PaneFigures &figures)
{
    QElapsedTimer opening;
    opening.start();
    std::unique_ptr<QWidget> page(make());
    page->resize(1200, 800);
    page->show();
    // The show is painted as its expose is handled; then whatever that left dirty.
    repaintNow(page.get());
    figures.open = opening.elapsed();
    const int widths[] = { 1200, 1000, 900, 600, 300, 600, 900, 1000 };
    for (int round = 0; round < 5; ++round) {
        for (int width : widths)
            figures.resizes.append(blockedMs(page.get(), [&page, width] { page->resize(width, 800); }));
    }
    if (qEnvironmentVariableIsSet("BENCH_STEPS")) {
        for (qint64 one : std::as_const(figures.resizes))
            std::printf("%lld ", static_cast<long long>(one));
        std::printf("\n");
    }
    page->resize(1200, 800);
    repaintNow(page.get());
    return page;
}

// Unfolds and folds again, one at a time, entries 1 to 4 (on show under the
// first), five rounds: the longest step.
inline qint64 unfoldsAndFolds(QWidget *page, const std::function<void(int)> &toggle)
{
    qint64 longest = 0;
    for (int round = 0; round < 5; ++round) {
        for (int entry = 1; entry <= 4; ++entry) {
            for (int twice = 0; twice < 2; ++twice)
                longest = std::max(longest, blockedMs(page, [&toggle, entry] { toggle(entry); }));
        }
    }
    return longest;
}

// Printed beside a page's steps: the same window size repainted empty.
inline void reportEmptyWindowFloor(QSize size)
{
    std::printf("empty window repaint (%d x %d), the floor: %lld ms\n", size.width(), size.height(),
        static_cast<long long>(emptyWindowRepaints(size.width(), size.height())));
}

// Printed beside a page's first opening: an empty window of that size shown
// for the first time (a new native window and backing store, its first frame
// painted and taken), timed as the page's opening is, from the show on.
inline void reportEmptyWindowFirstShow(QSize size)
{
    QWidget empty;
    empty.resize(size);
    empty.show();
    BlockMeter meter;
    meter.start();
    meter.runUntil([] { return true; }, 300);
    meter.stop();
    std::printf("empty window's first show (%d x %d), the floor: longest block of own work %lld ms, as wall time %lld "
                "ms\n",
        size.width(), size.height(), static_cast<long long>(meter.ownMs()), static_cast<long long>(meter.wallMs()));
}

// One result line: "what: N ms".
inline void report(const char *what, qint64 ms)
{
    std::printf("%s: %lld ms\n", what, static_cast<long long>(ms));
}

} // namespace benchui
