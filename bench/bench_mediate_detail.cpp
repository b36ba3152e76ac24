// The mediation case detail's timeline pane with 200 entries, the first
// unfolded as the detail loads them: opened (built, laid out and painted),
// resized back and forth across column counts, and entries on show
// unfolded and folded again one at a time. Every step is timed from the
// change to the end of its repaint. An empty window goes through the same
// opening and resizes first: its figures are the window's own part, the
// floor under the pane's. The longest block is reported with the core
// count. It asserts nothing.
#include "model/entity/mediate_info_detail.h"
#include "ui/pages/case/mediate/mediate_info_process_page.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench_mediate_detail {

// Steps in turn through the outcomes, every review state, with files.
QList<CaseMediateDealTimeLine> timeline(int count)
{
    const char *codes[] = { "310", "380", "391", "392", "370", "398" };
    const char *reviews[] = { "0", "1", "2", "3" };
    QList<CaseMediateDealTimeLine> all;
    for (int i = 0; i < count; ++i) {
        const QByteArray fileId = "f" + QByteArray::number(i);
        const Json files = Json::array({ Json { { "id", fileId.toStdString() }, { "fileName", "调解协议" },
            { "fileSuffix", "pdf" } } });
        const Json entry { { "mediationStatus", codes[i % 6] }, { "createTime", "2026-12-03 10:00:00" },
            { "approved", reviews[i % 4] }, { "reviewDate", "2026-12-04 09:00:00" }, { "mediatorName", "林澄" },
            { "mediationDate", "2026-12-03" }, { "note", "债务人同意分期还款，首期于月底前支付" }, { "fileIds", files },
            { "repaymentInfoEntity",
                Json { { "agreedRepaymentAmount", 6000 }, { "agreedRepaymentDate", "2027-01-01" } } } };
        all.append(CaseMediateDealTimeLine::fromJson(entry));
    }
    if (!all.isEmpty())
        all.first().isExpanded = true;
    return all;
}

struct Figures : benchui::PaneFigures
{
    qint64 unfold = 0;
};

// The pane opened and resized, then entries unfolded and folded.
Figures measure(const std::function<QWidget *()> &make, const std::function<void(QWidget *, int)> &toggle)
{
    Figures figures;
    const std::unique_ptr<QWidget> page = benchui::openAndResize(make, figures);
    if (toggle)
        figures.unfold = benchui::unfoldsAndFolds(page.get(), [&page, &toggle](int entry) { toggle(page.get(), entry); });
    return figures;
}

} // namespace bench_mediate_detail

int main(int argc, char **argv)
{
    using namespace bench_mediate_detail;
    QApplication app(argc, argv);
    const auto empty = [] { return new QWidget; };
    measure(empty, {});
    const Figures floor = measure(empty, {});
    std::printf("empty window: open %lld ms, resize worst %lld ms\n", static_cast<long long>(floor.open),
        static_cast<long long>(floor.worst()));
    QList<CaseMediateDealTimeLine> steps;
    const auto make = [&steps] {
        steps = timeline(200);
        return new MediateInfoProcessPage(&steps);
    };
    const auto toggle = [](QWidget *page, int entry) { static_cast<MediateInfoProcessPage *>(page)->toggle(entry); };
    // Once to load fonts, styles and icons, as the client has after the first case it showed; then measured.
    measure(make, toggle);
    const Figures pane = measure(make, toggle);
    std::printf("mediation timeline, 200 entries: open %lld ms, resize worst %lld ms, unfold or fold one worst %lld ms\n",
        static_cast<long long>(pane.open), static_cast<long long>(pane.worst()), static_cast<long long>(pane.unfold));
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ pane.open, pane.worst(), pane.unfold })), QThread::idealThreadCount());
    return 0;
}
