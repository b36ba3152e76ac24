// A month of 1,000 case-index entries (50 pages of 20) in the declaration's
// card grid: each further page is appended without rebuilding the cards on
// show, and scrolling through the grid. A 1 ms timer ticks on the UI thread
// throughout; the longest gap between ticks is the longest stall a window
// would see. A small HTTP server in the process answers the pages. Reports the
// figures and the core count; asserts nothing.
#include "ui/pages/mine/view_model/case_index_register_model.h"
#include "ui/pages/mine/case_index/case_index_register_page.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui_block_timer.h"
#include "ui/widgets/ripple_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// 50 pages of 20 make the 1,000 entries. The server uses the same limit to decide when the pages
// run out.
constexpr int kPages = 50;

QByteArray pageOf(int pageNumber)
{
    QJsonArray rows;
    for (int i = 0; i < 20; ++i) {
        // Numbers run on across pages, so ids do not repeat: page 1 holds 0 to 19 and page 3 holds
        // 40 to 59.
        const int n = (pageNumber - 1) * 20 + i;
        rows.append(QJsonObject { { QStringLiteral("id"), QStringLiteral("ci-%1").arg(n) },
            { QStringLiteral("provinceId"), QStringLiteral("330000") }, { QStringLiteral("province"), QStringLiteral("浙江省") },
            { QStringLiteral("cityId"), QStringLiteral("330100") }, { QStringLiteral("city"), QStringLiteral("杭州市") },
            { QStringLiteral("county"), QStringLiteral("区%1").arg(n) }, { QStringLiteral("reportYear"), 2026 },
            { QStringLiteral("reportMonth"), 3 }, { QStringLiteral("reportNum"), n }, { QStringLiteral("assignedNum"), 1 },
            { QStringLiteral("editable"), n % 2 == 0 }, { QStringLiteral("createTime"), QStringLiteral("2026-03-02 10:00:00") } });
    }
    // A page past the last is answered with an empty list in a normal envelope, not with an error.
    const QJsonObject data { { QStringLiteral("content"), pageNumber <= kPages ? rows : QJsonArray() } };
    const QJsonObject envelope { { QStringLiteral("code"), 200 }, { QStringLiteral("msg"), QStringLiteral("ok") },
        { QStringLiteral("data"), data } };
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QHttpServer server;
    // The handler runs on the UI thread's event loop, so building and serializing a page here is
    // part of any stall measured while it is being served.
    server.route(QStringLiteral("/order-service/caseIndexReport/findPage"), [](const QHttpServerRequest &request) {
        const int pageNumber = QJsonDocument::fromJson(request.body()).object().value(QStringLiteral("pageNumber")).toInt();
        return QHttpServerResponse("application/json", pageOf(pageNumber));
    });
    // No port is given, so the system picks a free one and listen() returns it. The address can
    // only be put into the environment after this, and has to be there before the page sends a
    // request.
    const quint16 port = server.listen(QHostAddress::LocalHost);
    qputenv("CHENGXI_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));

    // The fixed date falls in the month the rows carry, March 2026, so the run does not depend on
    // the day it is made.
    CaseIndexRegisterPage page([] { return QDate(2026, 3, 15); });
    page.resize(1300, 800);
    page.show();
    CaseIndexRegisterModel *model = page.model();
    // Waits for the first page of 20; its stall is not kept, as only further pages are being
    // measured.
    benchui::longestStallUntil([model] { return model->list().size() == 20; });
    // QPointer turns null when the widget is destroyed, which is how the result line tells a kept
    // card from a rebuilt one.
    QPointer<QWidget> firstCard = page.findChild<RippleWidget *>(QStringLiteral("caseIndexCard"));

    qint64 appendStall = 0;
    QElapsedTimer appending;
    appending.start();
    for (int pageNumber = 2; pageNumber <= kPages; ++pageNumber) {
        // Each request is waited for until the list has grown past this count, so two loads never
        // overlap and a stall belongs to a single page.
        const qsizetype before = model->list().size();
        page.listView()->requestLoadMore();
        appendStall = std::max(appendStall, benchui::longestStallUntil([model, before] { return model->list().size() > before; }));
    }
    std::printf("appending %d pages (%lld entries): %lld ms in all, longest UI stall %lld ms; first card %s\n", kPages - 1,
        static_cast<long long>(model->list().size()), static_cast<long long>(appending.elapsed()),
        static_cast<long long>(appendStall), firstCard ? "kept" : "rebuilt");

    QScrollBar *bar = page.listView()->listView()->verticalScrollBar();
    qint64 scrollStall = 0;
    QElapsedTimer scrolling;
    scrolling.start();
    for (int step = 0; step <= 100; ++step) {
        // Multiplying before dividing keeps the integer steps even and lands on the exact maximum
        // at step 100: with a maximum of 5000, step 37 gives 1850. The maximum is read again each
        // time, so a change in the grid's height is followed.
        bar->setValue(bar->maximum() * step / 100);
        QElapsedTimer frame;
        frame.start();
        // Only this synchronous repaint counts towards the longest step. Moving the bar and
        // processing events fall outside the frame clock but inside the total.
        page.repaint();
        scrollStall = std::max(scrollStall, frame.elapsed());
        QCoreApplication::processEvents();
    }
    std::printf("scrolling the grid in 100 steps: %lld ms in all, longest step %lld ms; cores: %d\n",
        static_cast<long long>(scrolling.elapsed()), static_cast<long long>(scrollStall), QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(page.size());
    return 0;
}
