// The pending mediation list with 2,000 cards: how long the window is
// blocked by the first load, a tick (which remakes only the cards whose tick
// changed), a page appended and a resize that changes the column count.
// Each turn of the loop a step takes is timed from its start to the end of
// its repaint, several times; the longest block is reported with the core
// count, and for the first load also the time until every card on show is
// made. An empty window is resized the same way first: its figure is the
// window's own part of a resize, the floor under the page's. It asserts
// nothing.
#include "ui/pages/case/mediate/mediate_list_model.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/case_views.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

MediateInfo mediateCase(int index)
{
    MediateInfo info;
    info.caseId = QStringLiteral("c") + QString::number(index);
    info.mediateId = QStringLiteral("md") + QString::number(index);
    info.creditorName = QStringLiteral("溪源消费金融有限公司");
    info.debtorName = QStringLiteral("债务人") + QString::number(index);
    info.jurisdictions = QStringLiteral("杭州市西湖区人民法院");
    info.disposalAmount = 5000 + index;
    return info;
}

} // namespace

int main(int argc, char **argv)
{
    using benchui::report;
    // Without an app-wide organisation the page's own first load sends
    // nothing; the rows are put in by hand.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    const qint64 emptyResize = benchui::emptyWindowResizes(700, 1200, 800);
    CaseTabListHost host;
    host.caseStatus = CaseStatus::pending;
    MediateListPage page(host);
    benchui::showSettled(&page);
    MediateListModel *model = page.model();
    const auto settled = [&page] { return !page.grid()->isMakingCards(); };
    const auto timed = [&page, &settled](const std::function<void()> &change) {
        return benchui::untilSettled(&page, change, settled).longestBlock;
    };
    // The answer is read before it arrives: the grid's work is timed, not
    // the decoding.
    QList<MediateInfo> answer;
    for (int i = 0; i < 2000; ++i)
        answer.append(mediateCase(i));
    const benchui::Settled first = benchui::untilSettled(&page, [model, &answer] {
        model->list() = std::move(answer);
        model->setIdle();
    }, settled);
    qint64 longestTick = 0;
    qint64 longestAppend = 0;
    qint64 longestResize = 0;
    for (int round = 0; round < 10; ++round) {
        longestTick = std::max(longestTick, timed([&page, round] {
            // Alternate between the first two cards: each tick clears the other.
            if (QWidget *card = page.grid()->card(round % 2)) {
                if (auto *tick = card->findChild<NoStateRoundCheckBox *>())
                    tick->click();
            }
        }));
        longestAppend = std::max(longestAppend, timed([model, round] {
            for (int i = 0; i < 20; ++i)
                model->list().append(mediateCase(2000 + round * 20 + i));
            model->notifyListeners();
        }));
        longestResize = std::max(longestResize,
            timed([&page, round] { page.resize(round % 2 == 0 ? 700 : 1200, 800); }));
    }
    report("first 2000 cards: longest block", first.longestBlock);
    report("first 2000 cards: all on show", first.allDone);
    report("tick: longest block", longestTick);
    report("appended page: longest block", longestAppend);
    report("resize: longest block", longestResize);
    report("empty window resize: longest block", emptyResize);
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ first.longestBlock, longestTick, longestAppend, longestResize })), QThread::idealThreadCount());
    return 0;
}
