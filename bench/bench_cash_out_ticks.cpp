// "提现申请" with one open group of 1,000 bills: a single tick, "全选" and
// clearing "全选", each measured on the UI thread up to the repainted list.
#include "support/fake_service.h"
#include "ui/pages/mine/cash_out_page.h"
#include "ui/pages/mine/view_model/cash_out_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui_block_timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBills = 1000;

Json groups()
{
    Json bills = Json::array();
    // Bills differ in type and amount: sub-types cycle through 1 to 4 and amounts grow by 10.01,
    // so bill 5 has sub-type 2 and 60.06, and the last bill 10010.
    for (int i = 0; i < kBills; ++i)
        bills.push_back(Json { { "id", std::string("b").append(std::to_string(i)) },
            { "debtorName", std::string("债务人").append(std::to_string(i)) },
            { "billType", "1" }, { "subBillType", std::to_string(1 + i % 4) }, { "costName", "诉讼费" },
            { "payableAmount", 10.01 * (i + 1) } });
    return Json::array({ Json { { "id", "g1" }, { "payerCoName", "溪源消费金融有限公司" }, { "projectName", "项目" },
        { "billList", bills } } });
}

// Runs an action, then paints what it changed; answers the milliseconds.
template<typename Action> double timed(CashOutListPage &page, Action action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    // Delivers the layout and update requests the action has queued, without waiting for timers or
    // the network. The two repaints then paint at once, so the clock covers everything up to the
    // finished picture.
    QCoreApplication::sendPostedEvents();
    page.list()->listView()->viewport()->repaint();
    page.repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::FakeService service;
    service.installAsBaseUrl();
    service.replyData("POST", QStringLiteral("/order-service/expenditureBill/getBills"), groups());

    CashOutCourtPage page;
    page.resize(560, 720);
    page.show();
    QElapsedTimer wait;
    wait.start();
    // The list holds groups, not bills, so a single entry means the whole answer has arrived. The
    // wait gives up after 30 seconds.
    while (page.model()->list().isEmpty() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more pass lets pending layout and painting finish, so they are not charged to the first
    // tick.
    QCoreApplication::processEvents();

    std::vector<double> tick;
    std::vector<double> selectAll;
    std::vector<double> clearAll;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        // Stepping by 37 spreads the ticks over the list instead of staying on neighbouring bills:
        // rounds 0, 1 and 2 take bills 0, 37 and 74, and round 28 wraps around to 36.
        const int row = page.items()->rowOf(0, (round * 37) % kBills);
        tick.push_back(timed(page, [&] { page.items()->tapRow(row); }));
        // The second tap takes the tick off again, so select-all starts from an unticked group in
        // each round. Both taps are samples, giving 80 ticks against 40 for each of the other
        // actions.
        tick.push_back(timed(page, [&] { page.items()->tapRow(row); }));
        selectAll.push_back(timed(page, [&] { page.allCheck()->click(); }));
        // The same check box clicked again clears the selection, which leaves the page as the next
        // round expects it.
        clearAll.push_back(timed(page, [&] { page.allCheck()->click(); }));
    }
    // Takes a copy, so sorting leaves the samples in order. The counts are even, so this is the
    // upper of the two middle values: index 20 of 40, or 40 of 80.
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    auto worst = [](const std::vector<double> &values) { return *std::max_element(values.begin(), values.end()); };
    std::printf("1,000 bills in the open group, %d rounds (median / worst, ms, each up to the repainted page):"
                " tick %.2f / %.2f, select-all %.2f / %.2f, deselect-all %.2f / %.2f\n",
        kRounds, median(tick), worst(tick), median(selectAll), worst(selectAll), median(clearAll), worst(clearAll));
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(page.size());
    return 0;
}
