// The pull-to-refresh list under a long list: 10,000 rows are scrolled from
// end to end a screen at a time, the end takes one more page of 20, and the
// longest time the event loop was held between two turns is reported; then a
// row is ticked and the window resized, each timed to its painted frame.
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "view_model/base/base_refresh_list_model.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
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
    qint64 tickMs = 0;
    bool ticked = false;
    qint64 resizeMs = 0;
};

const QSize kViewSize(420, 640);

Result run()
{
    LongList model;
    model.setItemText([](const QString &text) { return text; });
    QSet<int> ticked;
    RefreshListView view;
    QListView *rows = RowDelegate::newList(&model);
    auto *delegate = new RowDelegate(rows,
        RowDelegate::Options {
            [](const QModelIndex &index, int) { return index.row() % 7 == 0 ? 60 : 44; },
            [&ticked](QPainter &p, const QRect &rect, const QModelIndex &index, bool) {
                p.fillRect(rect.adjusted(0, 0, 0, -1), Qt::white);
                p.setPen(ticked.contains(index.row()) ? Qt::blue : Qt::gray);
                p.drawEllipse(QRect(rect.left() + 15, rect.center().y() - 8, 16, 16));
                p.setPen(Qt::black);
                p.drawText(rect.adjusted(45, 0, -15, 0), Qt::AlignVCenter, LongList::itemAt(index));
            },
            [&ticked, &model](const QModelIndex &index, const QRect &rect) {
                const int row = index.row();
                return QList<RowDelegate::Button> { { QStringLiteral("勾选"),
                    QRect(rect.left() + 10, rect.center().y() - 13, 26, 26), true, ticked.contains(row),
                    [&ticked, &model, row] {
                        if (!ticked.remove(row))
                            ticked.insert(row);
                        model.itemChanged(row);
                    } } };
            } });
    view.setView(rows);
    bindRefreshList(&view, &model);
    view.resize(kViewSize);
    view.show();
    QCoreApplication::processEvents();

    Result result;
    QElapsedTimer clock;
    clock.start();
    auto first = model.initData();
    rows->viewport()->repaint();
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
    QScrollBar *bar = rows->verticalScrollBar();
    QTimer step;
    step.setInterval(0);
    bool appended = false;
    QEventLoop loop;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + rows->viewport()->height());
            rows->viewport()->repaint();
            return;
        }
        if (!appended && view.rowCount() == kRows + 20) {
            appended = true;
            // Scroll on into the appended page and stop.
            bar->setValue(bar->maximum());
            rows->viewport()->repaint();
            loop.quit();
        }
    });
    beat.start();
    heart.start();
    step.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    heart.stop();
    step.stop();
    result.longestMs = longest;
    result.turns = turns;
    result.overBudget = overBudget;
    result.rows = view.rowCount();

    // A tick on a row on show, as its button's press does it, painted.
    const int shownRow = rows->indexAt(rows->viewport()->rect().center()).row();
    const QList<RowDelegate::Button> buttons = delegate->buttons(shownRow);
    clock.restart();
    if (!buttons.isEmpty() && buttons.first().press)
        buttons.first().press();
    rows->viewport()->repaint();
    QCoreApplication::processEvents();
    result.tickMs = clock.elapsed();
    result.ticked = ticked.contains(shownRow);

    // The window made wider and back, each laid out and painted.
    clock.restart();
    for (const QSize size : { QSize(kViewSize.width() + 300, kViewSize.height()), kViewSize }) {
        view.resize(size);
        QCoreApplication::processEvents();
        view.repaint();
    }
    result.resizeMs = clock.elapsed() / 2;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Result result = run();
    std::printf("painted rows over the model: first load of %d rows %lld ms; scrolled end to end to %d rows,"
                " longest block: %lld ms (%d of %d loop turns over 16 ms); a tick %lld ms (%s); a resize %lld ms\n",
        kRows, static_cast<long long>(result.firstLoadMs), result.rows, static_cast<long long>(result.longestMs),
        result.overBudget, result.turns, static_cast<long long>(result.tickMs), result.ticked ? "ticked" : "NOT ticked",
        static_cast<long long>(result.resizeMs));
    // Figures depend on the machine and on what else runs on it.
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(kViewSize);
    return 0;
}
