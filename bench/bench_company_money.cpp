// The organisation money pages under load: a ranking of 2,000 members opened
// and scrolled end to end (longest block of the loop), and "全选" over 1,000
// payables, each measured up to the repainted list.
#include "support/fake_service.h"
#include "ui/pages/mine/company/company_payable_page.h"
#include "ui/pages/mine/company/view_model/payable_model.h"
#include "ui/pages/mine/organ_bill_page.h"
#include "ui/pages/mine/view_model/organ_bill_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One company whose members come already sorted by falling amount: each gets 37.5 less than the
// one before, from 100000 for the first to 100000 - 1999 * 37.5 = 25037.5 for the last of 2,000,
// so no amount reaches zero.
Json ranking(int members)
{
    Json list = Json::array();
    for (int i = 0; i < members; ++i)
        list.push_back(Json { { "employeeName", std::string("成员").append(std::to_string(i + 1)) },
            { "totalAmount", 100000.0 - i * 37.5 } });
    return Json::array({ Json { { "companyName", "澄溪演示律师事务所" }, { "list", list } } });
}

// Only the id and the amount differ between rows: p0 asks for 100, p999 for 1099. The distinct ids
// keep the rows apart.
Json payables(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(Json { { "id", std::string("p").append(std::to_string(i)) }, { "applierName", "林澄" },
            { "applyAmount", 100.0 + i }, { "applyTime", "2026-12-01" }, { "bankCardNo", "6222021202001231234" },
            { "bankName", "招商银行" }, { "payerCoName", "澄溪" }, { "status", "0" }, { "billType", "1" },
            { "billList", Json::array() } });
    return Json { { "content", rows } };
}

// Runs the event loop in passes of about 50 ms at most and tests ready() before each. It returns
// after 30 s even if ready() still fails, and the caller isn't told which of the two ended it.
template<typename Ready> void waitFor(Ready ready)
{
    QElapsedTimer wait;
    wait.start();
    while (!ready() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more pass for events queued by the very change that made ready() true.
    QCoreApplication::processEvents();
}

// Scrolls a list end to end a screen at a time; answers the longest gap
// between two turns of the loop and how many turns took over 16 ms.
std::pair<qint64, int> scrollThrough(RefreshListView *list)
{
    QElapsedTimer beat;
    qint64 longest = 0;
    int over = 0;
    QTimer heart;
    heart.setInterval(0);
    // A zero-interval timer fires once per turn of the loop, so the gap between two beats is the
    // time the turn's other work took. A gap of 16 ms is within budget, 17 ms counts as over.
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const qint64 gap = beat.restart();
        longest = std::max(longest, gap);
        over += gap > 16 ? 1 : 0;
    });
    QScrollBar *bar = list->listView()->verticalScrollBar();
    QEventLoop loop;
    QTimer step;
    step.setInterval(0);
    QObject::connect(&step, &QTimer::timeout, [&] {
        // Tested before the move, so the last screen is painted in one turn and the loop quits in
        // the next. The maximum is read afresh each time, which follows a range that changes while
        // scrolling.
        if (bar->value() >= bar->maximum()) {
            loop.quit();
            return;
        }
        bar->setValue(bar->value() + list->listView()->viewport()->height());
        // repaint() paints at once, so the cost falls inside this turn; update() would leave it
        // for later.
        list->listView()->viewport()->repaint();
    });
    // Must run before the heart starts, as restart() needs a timer that is already running.
    beat.start();
    heart.start();
    step.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return { longest, over };
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is built, so this comes first. A platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::FakeService service;
    service.installAsBaseUrl();
    service.replyData("GET", QStringLiteral("/order-service/withdrawalApply/getCompanyBill"), ranking(2000));
    service.replyData("POST", QStringLiteral("/order-service/withdrawalApply/findByPayerCoId"), payables(1000));

    OrganBillPage rankingPage;
    rankingPage.resize(760, 720);
    QElapsedTimer open;
    open.start();
    rankingPage.show();
    waitFor([&] { return !rankingPage.model()->list().isEmpty(); });
    QElapsedTimer paint;
    paint.start();
    rankingPage.list()->listView()->viewport()->repaint();
    const double firstPaint = double(paint.nsecsElapsed()) / 1e6;
    // Read after the repaint, so it spans showing, loading and first paint, but not the page's
    // construction.
    const qint64 openMs = open.elapsed();
    const auto [rankLongest, rankOver] = scrollThrough(rankingPage.list());

    PayableCourtPage payablePage;
    payablePage.resize(760, 720);
    payablePage.show();
    // The number must match payables(1000) above; with another count the wait would last its full
    // 30 s.
    waitFor([&] { return payablePage.model()->list().size() == 1000; });
    std::vector<double> selectAll;
    for (int round = 0; round < 20; ++round) {
        QElapsedTimer clock;
        clock.start();
        payablePage.allCheck()->click();
        // Delivers what the click posted, so that the repaint below shows it and the time includes
        // it.
        QCoreApplication::sendPostedEvents();
        payablePage.list()->listView()->viewport()->repaint();
        selectAll.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Sorted for the report: of 20 values index 10 is the upper of the two middle ones, and the
    // last is the worst.
    std::sort(selectAll.begin(), selectAll.end());
    std::printf("ranking of 2,000 members: on show after %lld ms (first paint %.2f ms), scrolled end to end with the"
                " longest block %lld ms (%d turns over 16 ms)\n",
        static_cast<long long>(openMs), firstPaint, static_cast<long long>(rankLongest), rankOver);
    std::printf("select-all over 1,000 payables, 20 toggles: median %.2f ms, worst %.2f ms (up to the repainted list)\n",
        selectAll.at(selectAll.size() / 2), selectAll.back());
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(rankingPage.size());
    return 0;
}
