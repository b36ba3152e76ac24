#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace benchui {

// How long the window is blocked by a change: from the change to the end of
// the page's repaint, with the events it posted handled.
inline qint64 blockedMs(QWidget *page, const std::function<void()> &change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    QCoreApplication::processEvents();
    page->repaint();
    return timer.elapsed();
}

// Shows the page at 1200 x 800 and lets its first layout and load settle.
inline void showSettled(QWidget *page)
{
    page->resize(1200, 800);
    page->show();
    QThread::msleep(200);
    QCoreApplication::processEvents();
}

// One result line: "what: N ms".
inline void report(const char *what, qint64 ms)
{
    std::printf("%s: %lld ms\n", what, static_cast<long long>(ms));
}

} // namespace benchui
