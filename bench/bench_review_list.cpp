// The review list with 2,000 cards: how long the window is blocked by the
// first load, a page appended, a counts answer and a resize that changes the
// column count (card_grid_bench.h). It asserts nothing.
#include "card_grid_bench.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/view_model/case_review_list_model.h"
#include "ui/pages/case/review/case_review_list_page.h"

#include <QApplication>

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
    CaseReviewListModel *model = page.model();
    // The answer is read before it arrives: the grid's work is timed, not
    // the decoding.
    QList<CaseReviewItemData> answer;
    for (int i = 0; i < 2000; ++i)
        answer.append(item(i));
    const auto firstLoad = [model, &answer] {
        model->setList(std::move(answer));
        model->setIdle();
    };
    const benchui::GridStep append { "appended page", [model](int round) {
        QList<CaseReviewItemData> page;
        for (int i = 0; i < 20; ++i)
            page.append(item(2000 + round * 20 + i));
        model->appendList(page);
        model->notifyListeners();
    } };
    const benchui::GridStep counts { "counts answer", [&page, model](int round) {
        QList<CaseReviewCountInfo> counts;
        for (int state = 0; state < 4; ++state)
            counts.append({ CaseReviewStatus(state), qint64(round * 30 + state) });
        page.toolbar()->setCountList(counts);
        model->notifyListeners();
    } };
    return benchui::cardGridBench(&page, emptyResize, firstLoad, { append, counts });
}
