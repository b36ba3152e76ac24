// The pull-to-refresh list under a long list: 10,000 rows are scrolled from
// end to end a screen at a time, the end takes one more page of 20, and the
// longest time the event loop was held between two turns is reported.
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/base/base_refresh_list_model.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kRows = 10000;

// Page 1 holds every row; page 2 the 20 more that the end asks for.
class LongList final : public BaseRefreshListModel<QString>
{
public:
    QCoro::Task<QList<QString>> loadData(int pageNum) override
    {
        QList<QString> rows;
        const int count = pageNum == 1 ? kRows : 20;
        const int first = pageNum == 1 ? 0 : kRows;
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows.append(QStringLiteral("第 %1 行 · 演示案件").arg(first + i + 1));
        co_return rows;
    }
};

struct Result {
    qint64 longestMs = 0;
    int turns = 0;
    int overBudget = 0;
    qint64 firstLoadMs = 0;
    int rows = 0;
};

const QSize kViewSize(420, 640);

Result run(bool widgetRows)
{
    LongList model;
    RefreshListView view;
    if (widgetRows) {
        RefreshListView::RowWidgets rows;
        rows.create = [&model](int row) {
            auto *label = new QLabel(model.list().at(row));
            label->setContentsMargins(15, 0, 15, 0);
            return label;
        };
        rows.height = [](int, int) { return 44; };
        view.setRows(rows);
    } else {
        RefreshListView::RowPainter rows;
        rows.height = [](int row, int) { return row % 7 == 0 ? 60 : 44; };
        rows.paint = [&model](QPainter &p, const QRect &rect, int row, bool) {
            p.fillRect(rect.adjusted(0, 0, 0, -1), Qt::white);
            p.drawText(rect.adjusted(15, 0, -15, 0), Qt::AlignVCenter, model.list().at(row));
        };
        rows.text = [&model](int row) { return model.list().at(row); };
        view.setRows(rows);
    }
    bindRefreshList(&view, &model);
    view.resize(kViewSize);
    view.show();
    QCoreApplication::processEvents();

    Result result;
    QElapsedTimer clock;
    clock.start();
    auto first = model.initData();
    view.listView()->viewport()->repaint();
    QCoreApplication::processEvents();
    result.firstLoadMs = clock.elapsed();

    // A heartbeat on the loop: the longest gap between two beats is the
    // longest time the window could not answer.
    QElapsedTimer beat;
    qint64 longest = 0;
    int turns = 0;
    int overBudget = 0;
    QTimer heart;
    heart.setInterval(0);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const qint64 gap = beat.restart();
        longest = std::max(longest, gap);
        ++turns;
        if (gap > 16)
            ++overBudget;
    });
    QScrollBar *bar = view.listView()->verticalScrollBar();
    QTimer step;
    step.setInterval(0);
    bool appended = false;
    QEventLoop loop;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + view.listView()->viewport()->height());
            view.listView()->viewport()->repaint();
            return;
        }
        if (!appended && view.rowCount() == kRows + 20) {
            appended = true;
            // Scroll on into the appended page and stop.
            bar->setValue(bar->maximum());
            view.listView()->viewport()->repaint();
            loop.quit();
        }
    });
    beat.start();
    heart.start();
    step.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    result.longestMs = longest;
    result.turns = turns;
    result.overBudget = overBudget;
    result.rows = view.rowCount();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const bool widgets : { false, true }) {
        const Result result = run(widgets);
        std::printf("%s rows: first load of %d rows %lld ms; scrolled end to end to %d rows, longest block: %lld ms"
                    " (%d of %d loop turns over 16 ms)\n",
            widgets ? "widget" : "painted", kRows, static_cast<long long>(result.firstLoadMs), result.rows,
            static_cast<long long>(result.longestMs), result.overBudget, result.turns);
    }
    // Figures depend on the machine and on what else runs on it.
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(kViewSize);
    return 0;
}
