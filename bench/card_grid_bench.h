#pragma once

// What the card grid benchmarks share: a page with a grid of cards shown at
// 1200 x 800, its first 2,000 items put in, then ten rounds of the page's
// own steps and a resize that changes the column count (700 and 1200 wide).
// Each step is timed from its start to the end of its repaint; the longest
// block of each is printed, with an empty window's resize from the same run
// (the window's own part of a resize, the floor under the page's) and the
// longest of them all.

#include "ui_block_timer.h"

#include <QList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace benchui {

struct GridStep
{
    const char *name;
    std::function<void(int round)> run;
};

inline int cardGridBench(QWidget *page, qint64 emptyResize, const std::function<void()> &firstLoad,
    QList<GridStep> steps)
{
    showSettled(page);
    const qint64 first = blockedMs(page, firstLoad);
    steps.append({ "resize", [page](int round) { page->resize(round % 2 == 0 ? 700 : 1200, 800); } });
    QList<qint64> longest(steps.size(), 0);
    for (int round = 0; round < 10; ++round) {
        for (qsizetype step = 0; step < steps.size(); ++step) {
            const auto &run = steps.at(step).run;
            longest[step] = std::max(longest.at(step), blockedMs(page, [&run, round] { run(round); }));
        }
    }
    report("first 2000 cards: longest block", first);
    qint64 all = first;
    for (qsizetype step = 0; step < steps.size(); ++step) {
        std::printf("%s: longest block: %lld ms\n", steps.at(step).name, static_cast<long long>(longest.at(step)));
        all = std::max(all, longest.at(step));
    }
    report("empty window resize: longest block", emptyResize);
    report("empty window repaint (1200 x 800): longest block", emptyWindowRepaints(1200, 800));
    std::printf("longest block: %lld ms (%d cores)\n", static_cast<long long>(all), QThread::idealThreadCount());
    return 0;
}

} // namespace benchui
