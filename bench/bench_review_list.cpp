// The review list with 2,000 cards: how long the window is blocked by the
// first load, a page appended, a counts answer and a resize that changes the
// column count. Each turn of the loop a step takes is timed from its start
// to the end of its repaint, several times; the longest block is reported
// with the core count, and for the first load also the time until every
// card on show is made. An empty window is resized the same way first: its
// figure is the window's own part of a resize, the floor under the page's.
// It asserts nothing.
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/review/case_review_list_model.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/widgets/card_grid.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

CaseReviewItemData item(int index)
{
    static const CaseReviewStatus states[]
        = { CaseReviewStatus::underReview, CaseReviewStatus::passed, CaseReviewStatus::rejected, CaseReviewStatus::cancelled };
    return { QStringLiteral("r") + QString::number(index), QStringLiteral("债务人") + QString::number(index),
        QStringLiteral("已立案"), states[index % 4] };
}

} // namespace

int main(int argc, char **argv)
{
    // No service answers here: the page's own first load fails at once and
    // the rows are put in by hand.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    const qint64 emptyResize = benchui::emptyWindowResizes(700, 1200, 800);
    CaseReviewListPage page(CaseHandleType::litigation);
    page.resize(1200, 800);
    page.show();
    QThread::msleep(200);
    QCoreApplication::processEvents();
    CaseReviewListModel *model = page.model();
    const auto settled = [&page] { return !page.grid()->isMakingCards(); };
    const auto timed = [&page, &settled](const std::function<void()> &change) {
        return benchui::untilSettled(&page, change, settled).longestBlock;
    };
    // The answer is read before it arrives: the grid's work is timed, not
    // the decoding.
    QList<CaseReviewItemData> answer;
    for (int i = 0; i < 2000; ++i)
        answer.append(item(i));
    const benchui::Settled first = benchui::untilSettled(&page, [model, &answer] {
        model->list() = std::move(answer);
        model->setIdle();
    }, settled);
    qint64 longestAppend = 0;
    qint64 longestCounts = 0;
    qint64 longestResize = 0;
    for (int round = 0; round < 10; ++round) {
        longestAppend = std::max(longestAppend, timed([model, round] {
            for (int i = 0; i < 20; ++i)
                model->list().append(item(2000 + round * 20 + i));
            model->notifyListeners();
        }));
        longestCounts = std::max(longestCounts, timed([&page, model, round] {
            QList<CaseReviewCountInfo> counts;
            for (int state = 0; state < 4; ++state)
                counts.append({ CaseReviewStatus(state), qint64(round * 30 + state) });
            page.toolbar()->setCountList(counts);
            model->notifyListeners();
        }));
        longestResize = std::max(longestResize,
            timed([&page, round] { page.resize(round % 2 == 0 ? 700 : 1200, 800); }));
    }
    std::printf("first 2000 cards: longest block: %lld ms\n", static_cast<long long>(first.longestBlock));
    std::printf("first 2000 cards: all on show: %lld ms\n", static_cast<long long>(first.allDone));
    std::printf("appended page: longest block: %lld ms\n", static_cast<long long>(longestAppend));
    std::printf("counts answer: longest block: %lld ms\n", static_cast<long long>(longestCounts));
    std::printf("resize: longest block: %lld ms\n", static_cast<long long>(longestResize));
    std::printf("empty window resize: longest block: %lld ms\n", static_cast<long long>(emptyResize));
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ first.longestBlock, longestAppend, longestCounts, longestResize })), QThread::idealThreadCount());
    return 0;
}
