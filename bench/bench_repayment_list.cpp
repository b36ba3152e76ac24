// The repayment list with 2,000 cards: how long the window is blocked by a
// page appended, a counters answer and a resize that changes the column
// count. Each step is timed from the change to the end of its repaint,
// several times; the longest block is reported with the core count. It
// asserts nothing.
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/repayment/repayment_list_model.h"
#include "ui/pages/case/repayment/repayment_list_page.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

CaseRepaymentInfo repayment(int index)
{
    static const CaseRepaymentStatus states[] = { CaseRepaymentStatus::unRepay, CaseRepaymentStatus::inRepayment,
        CaseRepaymentStatus::repaid, CaseRepaymentStatus::timedOut, CaseRepaymentStatus::abolished };
    CaseRepaymentInfo info;
    info.caseId = QStringLiteral("c") + QString::number(index);
    info.repaymentStatus = states[index % 5];
    info.creditorName = QStringLiteral("溪源消费金融有限公司");
    info.debtorName = QStringLiteral("债务人") + QString::number(index);
    info.agreedRepaymentAmount = 1000 + index;
    info.agreedRepaymentDate = QStringLiteral("2026-12-20");
    info.sourceType = RepaymentSourceType::mediation;
    return info;
}

} // namespace

int main(int argc, char **argv)
{
    using benchui::blockedMs;
    using benchui::report;
    // Without an organisation the page's own first load sends nothing; the
    // rows are put in by hand.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    RepaymentListPage page([] { return std::optional<Company>(); });
    benchui::showSettled(&page);
    RepaymentListModel *model = page.model();
    const qint64 first = blockedMs(&page, [model] {
        for (int i = 0; i < 2000; ++i)
            model->list().append(repayment(i));
        model->setIdle();
    });
    qint64 longestAppend = 0;
    qint64 longestCounters = 0;
    qint64 longestResize = 0;
    for (int round = 0; round < 10; ++round) {
        longestAppend = std::max(longestAppend, blockedMs(&page, [model, round] {
            for (int i = 0; i < 20; ++i)
                model->list().append(repayment(2000 + round * 20 + i));
            model->notifyListeners();
        }));
        longestCounters = std::max(longestCounters, blockedMs(&page, [&page, model, round] {
            CaseRepaymentSearchCondition counters;
            counters.totalElements = 2000 + round * 20;
            for (int state = 0; state < 5; ++state)
                counters.statusNumbers.append({ CaseRepaymentStatus(state), qint64(round * 30 + state) });
            page.toolbar()->setCondition(counters);
            model->notifyListeners();
        }));
        longestResize = std::max(longestResize,
            blockedMs(&page, [&page, round] { page.resize(round % 2 == 0 ? 700 : 1200, 800); }));
    }
    report("first 2000 cards", first);
    report("appended page: longest block", longestAppend);
    report("counters answer: longest block", longestCounters);
    report("resize: longest block", longestResize);
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ longestAppend, longestCounters, longestResize })),
        QThread::idealThreadCount());
    return 0;
}
