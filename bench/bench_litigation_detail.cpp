// The litigation case detail's large panes: the detail grid with every row
// (two debtors), the status tracking with 200 entries (as it opens, the
// first unfolded; and all 200 unfolded) and the sub-case list of 300 cards.
// Each pane is opened (built, laid out and painted) and then resized back
// and forth across column counts; in the status tracking entries on show
// are unfolded and folded again one at a time. Every step is timed from the
// change to the end of its repaint. An empty
// window goes through the same steps first: its figures are the window's own
// part (a resized window gets a new backing store, whose fresh pages fault
// in as it is painted), the floor under every pane's. The longest block of
// the panes is reported with the core count. It asserts nothing.
#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "support/full_case_detail.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench_litigation_detail {

// Steps in turn through the statuses with submitted rows and files, every review state.
QList<CaseLitigationDealTimeLine> timeline(int count, bool unfolded)
{
    const char *codes[] = { "412", "413", "420", "421", "431", "440", "494", "520" };
    const char *reviews[] = { "0", "1", "2", "3" };
    QList<CaseLitigationDealTimeLine> all;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QStringLiteral("(2026)沪0115民初%1号").arg(i).toUtf8();
        const QByteArray fileId = "f" + QByteArray::number(i);
        const Json litigation { { "caseLitigationNo", number.toStdString() },
            { "caseReceivingDate", "2026-12-01" }, { "courtFilingFee", 350 }, { "announceTime", "2026-12-02" },
            { "announceFee", 200 }, { "announceRemark", "报纸公告" }, { "trialSessionsDate", "2026-12-10 09:30:00" },
            { "trialSessionsResult", "被告未到庭" }, { "judgmentDate", "2026-12-20" }, { "judgmentAmount", 12800.5 } };
        const Json files = Json::array({ Json { { "id", fileId.toStdString() }, { "fileName", "文书" },
            { "fileSuffix", "pdf" } } });
        const Json entry { { "operateCode", codes[i % 8] }, { "operator", "林澄律师" },
            { "createTime", "2026-12-03 10:00:00" }, { "caseReviewStatus", reviews[i % 4] },
            { "caseReviewDate", "2026-12-04 09:30:00" }, { "litigationEntity", litigation }, { "fileIds", files },
            { "repaymentInfoEntity", Json { { "agreedRepaymentAmount", 6000 }, { "agreedRepaymentDate", "2027-01-01" } } } };
        CaseLitigationDealTimeLine one = CaseLitigationDealTimeLine::fromJson(entry);
        one.isExpanded = unfolded;
        all.append(one);
    }
    return all;
}

QList<CaseInfo> subCases(int count)
{
    QList<CaseInfo> all;
    for (int i = 0; i < count; ++i) {
        CaseInfo one;
        one.caseId = QStringLiteral("s") + QString::number(i);
        one.partyACoName = QStringLiteral("溪源消费金融有限公司");
        one.debtorName = QStringLiteral("债务人") + QString::number(i);
        one.debtorDomicileArea = QStringLiteral("浙江省杭州市西湖区");
        one.litigationStatus = LitigationStatus::register_;
        one.isRepayment = i % 3 == 0;
        one.sueAmount = 5000 + i;
        all.append(one);
    }
    return all;
}

using Figures = benchui::PaneFigures;

Figures measure(const std::function<QWidget *()> &make)
{
    Figures figures;
    benchui::openAndResize(make, figures);
    return figures;
}

void report(const char *pane, const Figures &figures)
{
    std::printf("%s: open %lld ms, resize median %lld ms, worst %lld ms\n", pane,
        static_cast<long long>(figures.open), static_cast<long long>(figures.median()),
        static_cast<long long>(figures.worst()));
}

} // namespace bench_litigation_detail

int main(int argc, char **argv)
{
    using namespace bench_litigation_detail;
    QApplication app(argc, argv);
    const auto empty = [] { return new QWidget; };
    measure(empty);
    report("empty window", measure(empty));
    // Each pane once to load its fonts, styles and icons, as the client has
    // after the first case it showed; then measured.
    const CaseInfoDetail detail = CaseInfoDetail::fromJson(testsupport::fullCaseDetailJson(2));
    const auto makeGrid = [&detail] { return new LitigationInfoDetailPage(detail); };
    measure(makeGrid);
    const Figures grid = measure(makeGrid);
    report("detail grid, every row", grid);
    QList<CaseLitigationDealTimeLine> steps = timeline(200, false);
    const auto makeProcess = [&steps] { return new LitigationInfoProcessPage(steps); };
    measure(makeProcess);
    const Figures process = measure(makeProcess);
    report("status tracking, 200 entries", process);
    qint64 unfold = 0;
    {
        steps = timeline(200, false);
        std::unique_ptr<LitigationInfoProcessPage> page(new LitigationInfoProcessPage(steps));
        page->resize(1200, 800);
        page->show();
        benchui::repaintNow(page.get());
        unfold = benchui::unfoldsAndFolds(page.get(), [&page](int entry) { page->toggle(entry); });
        std::printf("status tracking, 200 entries: unfold or fold one, worst %lld ms\n", static_cast<long long>(unfold));
    }
    QList<CaseLitigationDealTimeLine> unfoldedSteps = timeline(200, true);
    const auto makeUnfolded = [&unfoldedSteps] { return new LitigationInfoProcessPage(unfoldedSteps); };
    measure(makeUnfolded);
    const Figures unfolded = measure(makeUnfolded);
    report("status tracking, 200 unfolded", unfolded);
    const QList<CaseInfo> children = subCases(300);
    const auto makeChildList = [&children] { return new LitigationInfoChildListPage(children); };
    measure(makeChildList);
    const Figures childList = measure(makeChildList);
    report("sub-cases, 300 cards", childList);
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ grid.open, grid.worst(), process.open, process.worst(), unfold,
            unfolded.open, unfolded.worst(), childList.open, childList.worst() })),
        QThread::idealThreadCount());
    return 0;
}
