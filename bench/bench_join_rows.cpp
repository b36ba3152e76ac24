// The join page's hits at 1,000 rows (50 pages of 20): one more page is
// appended without resetting the rows on show. A 1 ms timer ticks on the UI
// thread throughout; the longest gap between ticks is the longest stall a
// window would see. A small HTTP server in the process answers the search.
// Reports the figures and the core count; asserts nothing.
#include "ui/pages/addressList/join_company_page.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Pages 1 to 50 are loaded before the measurement, 50 * 20 = 1,000 rows; the timed request is for
// the page after them.
constexpr int kPagesFirst = 50;

// Numbers run on across pages: page 1 holds 0 to 19, page 51 holds 1000 to 1019 with ids 11000 to
// 11019. Each page is full, so the answers never signal an end.
QByteArray hitsPage(int pageNumber)
{
    QJsonArray rows;
    for (int i = 0; i < 20; ++i) {
        const int n = (pageNumber - 1) * 20 + i;
        rows.append(QJsonObject { { QStringLiteral("id"), QString::number(10000 + n) },
            { QStringLiteral("companyName"), QStringLiteral("澄溪演示律师事务所第%1分所").arg(n) } });
    }
    const QJsonObject envelope { { QStringLiteral("code"), 200 }, { QStringLiteral("msg"), QStringLiteral("ok") },
        { QStringLiteral("data"), QJsonObject { { QStringLiteral("content"), rows } } } };
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QHttpServer server;
    // The handler runs on the UI thread, in the same loop as the page, so building an answer
    // counts towards the measured stall.
    server.route(QStringLiteral("/user-service/companyI/searchInfoPageByCondition"), [](const QHttpServerRequest &request) {
        const int pageNumber = QJsonDocument::fromJson(request.body()).object().value(QStringLiteral("pageNumber")).toInt();
        return QHttpServerResponse("application/json", hitsPage(pageNumber));
    });
    // With no port given the system picks a free one, which then goes into the base address before
    // the page is made.
    const quint16 port = server.listen(QHostAddress::LocalHost);
    qputenv("CHENGXI_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));

    JoinCompanyPage page;
    page.resize(900, 800);
    page.show();
    SearchOrganizationModel *model = page.model();
    page.searchField()->setText(QStringLiteral("律师"));
    // Emits the field's signal directly, so no focus or key event is needed to start the search.
    QMetaObject::invokeMethod(page.searchField(), "returnPressed");
    benchui::longestStallUntil([model] { return model->list().size() == 20; });
    // Each page must arrive before the next is asked for, so requests don't overlap. The counter
    // only sets how many rounds run; the server takes the page number from the request.
    for (int pageNumber = 2; pageNumber <= kPagesFirst; ++pageNumber) {
        const qsizetype before = model->list().size();
        page.list()->requestLoadMore();
        benchui::longestStallUntil([model, before] { return model->list().size() > before; });
    }
    // Somewhere in the middle of the 1,000 rows.
    page.list()->scrollToRow(500);
    QCoreApplication::processEvents();
    // A persistent index survives rows appended below it and stays at 500, while a model reset
    // makes it invalid. That tells kept rows from rebuilt ones after the append.
    const QPersistentModelIndex shown = page.rows()->model()->index(500, 0);

    const qsizetype before = model->list().size();
    QElapsedTimer appending;
    appending.start();
    page.list()->requestLoadMore();
    // The stall is the longest single gap between ticks, while the total beside it runs from the
    // request to the new rows, including the HTTP round trip.
    const qint64 stall = benchui::longestStallUntil([model, before] { return model->list().size() > before; });
    const qint64 total = appending.elapsed();
    QElapsedTimer frame;
    frame.start();
    // Painted synchronously and timed apart, so neither figure above includes this frame.
    page.repaint();
    const qint64 repaint = frame.elapsed();
    // The row counts as kept only if its index is still valid and still at 500; rows inserted
    // above it would also print "rebuilt". The widget count takes in descendants at every depth.
    std::printf("one more page after %lld rows: %lld ms request to rows, longest UI stall %lld ms, repaint %lld ms; "
                "row on show %s; %lld widgets in the rows; cores: %d\n",
        static_cast<long long>(before), static_cast<long long>(total), static_cast<long long>(stall),
        static_cast<long long>(repaint), shown.isValid() && shown.row() == 500 ? "kept" : "rebuilt",
        static_cast<long long>(page.rows()->viewport()->findChildren<QWidget *>().size()), QThread::idealThreadCount());
    return 0;
}
