// The repayment list with 2,000 cards: how long the window is blocked by the
// first load, a page appended, a counters answer and a resize that changes
// the column count (card_grid_bench.h). It asserts nothing.
#include "card_grid_bench.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/view_model/repayment_list_model.h"
#include "ui/pages/case/repayment/repayment_list_page.h"

#include <QApplication>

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
    // Without an organisation the page's own first load sends nothing; the
    // rows are put in by hand.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    const qint64 emptyResize = benchui::emptyWindowResizes(700, 1200, 800);
    RepaymentListPage page([] { return std::optional<Company>(); });
    RepaymentListModel *model = page.model();
    // The answer is read before it arrives: the grid's work is timed, not
    // the decoding.
    QList<CaseRepaymentInfo> answer;
    for (int i = 0; i < 2000; ++i)
        answer.append(repayment(i));
    const auto firstLoad = [model, &answer] {
        model->setList(std::move(answer));
        model->setIdle();
    };
    const benchui::GridStep append { "appended page", [model](int round) {
        QList<CaseRepaymentInfo> page;
        for (int i = 0; i < 20; ++i)
            page.append(repayment(2000 + round * 20 + i));
        model->appendList(page);
        model->notifyListeners();
    } };
    const benchui::GridStep counters { "counters answer", [&page, model](int round) {
        CaseRepaymentSearchCondition counters;
        counters.totalElements = 2000 + round * 20;
        for (int state = 0; state < 5; ++state)
            counters.statusNumbers.append({ CaseRepaymentStatus(state), qint64(round * 30 + state) });
        page.toolbar()->setCondition(counters);
        model->notifyListeners();
    } };
    return benchui::cardGridBench(&page, emptyResize, firstLoad, { append, counters });
}
