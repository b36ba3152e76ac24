// "选择开户行" over 5,000 banks: the list arrives, then each search is
// submitted and the filtered list scrolled end to end a screen at a time.
// Reports the longest time the event loop was held between two turns.
#include "support/fake_service.h"
#include "ui/pages/mine/bank_organ_choose_page.h"
#include "ui/pages/mine/view_model/bank_organ_choose_model.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// Both the number of banks served and the row count the load waits for, so the two stay in step.
// The result line spells out 5,000 as text and has to be changed along with it.
constexpr int kBanks = 5000;

Json banks()
{
    static const char *const kinds[] = { "银行", "农村商业银行", "村镇银行", "信用合作联社" };
    static const char *const places[] = { "杭州", "宁波", "温州", "嘉兴", "湖州", "绍兴", "金华", "台州" };
    Json list = Json::array();
    for (int i = 0; i < kBanks; ++i) {
        // Because 4 divides 8, a place is paired with the same kind throughout: i = 49 gives 宁波
        // and 农村商业银行, so "宁波49农村商业银行". Three of the four kinds contain 银行, which puts that search
        // term in 3,750 of the names.
        const std::string name = std::string(places[i % 8]) + std::to_string(i) + kinds[i % 4];
        list.push_back(Json { { "bankCodeId", std::to_string(100000 + i) }, { "bankName", name } });
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::FakeService service;
    service.installAsBaseUrl();
    service.replyData("GET", QStringLiteral("/transfer-service/bankInfo/all"), banks());

    BankOrganChoosePage page;
    page.resize(480, 720);
    page.show();
    QElapsedTimer clock;
    clock.start();
    // Stops at the full row count or after 30 seconds, whichever comes first. The clock starts
    // after show(), so building the page is left out of the load figure.
    while (page.list()->rowCount() < kBanks && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 loadMs = clock.elapsed();

    QElapsedTimer beat;
    qint64 longest = 0;
    int turns = 0;
    int overBudget = 0;
    QTimer heart;
    // A zero interval fires on each turn of the event loop, so the time between two timeouts is
    // how long that turn held it.
    heart.setInterval(0);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const qint64 gap = beat.restart();
        longest = std::max(longest, gap);
        ++turns;
        if (gap > 16)
            ++overBudget;
    });

    // The empty string submits a search with no text, and none of the generated names contains the
    // last term.
    const QStringList keys = { QStringLiteral("杭州"), QStringLiteral("银行"), QStringLiteral("49"), QString(),
        QStringLiteral("无此银行") };
    qsizetype key = 0;
    QScrollBar *bar = page.list()->listView()->verticalScrollBar();
    QTimer step;
    step.setInterval(0);
    QEventLoop loop;
    bool submitted = false;
    // One action for each timeout: submit a term, or scroll one screen. Returning after each hands
    // control back to the loop, so the heart timer can measure that action alone instead of a
    // whole search.
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (!submitted) {
            if (key == keys.size()) {
                loop.quit();
                return;
            }
            page.searchView()->edit()->setText(keys.at(key++));
            emit page.searchView()->edit()->returnPressed();
            submitted = true;
            return;
        }
        // setValue() clamps to the maximum, which ends the scroll: with a maximum of 1000 and a
        // height of 300 the values run 300, 600, 900, 1000. A list too short to scroll has a
        // maximum of 0 and goes straight to the next term.
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + page.list()->listView()->viewport()->height());
            // repaint() paints at once, so the cost falls in this turn and is not merged into a
            // later update.
            page.list()->listView()->viewport()->repaint();
            return;
        }
        submitted = false;
    });
    // Has to run before the heart timer does, since the first timeout calls restart() and measures
    // from this point.
    beat.start();
    heart.start();
    step.start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("5,000 banks: list on show after %lld ms; %lld searches submitted, each list scrolled end to end;"
                " longest block: %lld ms (%d of %d loop turns over 16 ms)\n",
        static_cast<long long>(loadMs), static_cast<long long>(keys.size()), static_cast<long long>(longest),
        overBudget, turns);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(page.size());
    return 0;
}
