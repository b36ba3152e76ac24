// The pending mediation list with 2,000 cards: how long the window is
// blocked by the first load, a tick (which repaints only the cards whose
// tick changed), a page appended and a resize that changes the column count
// (card_grid_bench.h). It asserts nothing.
#include "card_grid_bench.h"
#include "ui/pages/case/view_model/mediate_list_model.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/widgets/card_delegate.h"

#include <QApplication>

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
    // Without an app-wide organisation the page's own first load sends
    // nothing; the rows are put in by hand.
    qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    const qint64 emptyResize = benchui::emptyWindowResizes(700, 1200, 800);
    CaseTabListHost host;
    host.caseStatus = CaseStatus::pending;
    MediateListPage page(host);
    MediateListModel *model = page.model();
    // The answer is read before it arrives: the grid's work is timed, not
    // the decoding.
    QList<MediateInfo> answer;
    for (int i = 0; i < 2000; ++i)
        answer.append(mediateCase(i));
    const auto firstLoad = [model, &answer] {
        model->setList(std::move(answer));
        model->setIdle();
    };
    // Alternate between the first two cards: each tick clears the other.
    const benchui::GridStep tick { "tick", [&page](int round) {
        for (const CardDelegate::Button &button : page.grid()->buttons(round % 2))
            button.press();
    } };
    const benchui::GridStep append { "appended page", [model](int round) {
        QList<MediateInfo> page;
        for (int i = 0; i < 20; ++i)
            page.append(mediateCase(2000 + round * 20 + i));
        model->appendList(page);
        model->notifyListeners();
    } };
    return benchui::cardGridBench(&page, emptyResize, firstLoad, { tick, append });
}
