// The case table of a package in hand: 10,000 cases scrolled from end to end
// a screen at a time. Reports the longest frame (one repaint of the table)
// and the longest time the event loop was held between two turns.
#include "model/entity/case_info.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/widgets/painted_table_view.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCases = 10000;

QList<CaseInfo> demoCases()
{
    QList<CaseInfo> cases;
    cases.reserve(kCases);
    for (int i = 0; i < kCases; ++i) {
        CaseInfo one;
        one.caseId = QStringLiteral("c-%1").arg(i);
        one.partyACoName = QStringLiteral("溪源消费金融有限公司");
        one.debtorName = QStringLiteral("债务人%1").arg(i);
        one.debtorDomicileArea = QStringLiteral("浙江省杭州市西湖区");
        one.sueAmount = 1000 + i * 0.5;
        one.litigationStatus = LitigationStatus::register_;
        one.reviewStatus = i % 5 == 0;
        cases.append(one);
    }
    return cases;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<CaseInfo> cases = demoCases();
    // The cases as the table's entries: a list model read through its roles.
    QStandardItemModel entries;
    for (const CaseInfo &one : cases) {
        auto *item = new QStandardItem;
        item->setData(QStringList { one.partyACoName.value_or(QString()), one.debtorName.value_or(QString()),
                          one.debtorDomicileArea.value_or(QString()), LitigationListPage::amountText(one.sueAmount),
                          QString(), getLitigationStatusDescription(one.litigationStatus) },
            PaintedTableView::TextsRole);
        item->setData(QVariant::fromValue(QList<TableAction> { TableAction { QStringLiteral("查看") },
                          TableAction { QStringLiteral("更新"), !one.reviewStatus } }),
            PaintedTableView::ActionsRole);
        entries.appendRow(item);
    }
    PaintedTableView table(LitigationListPage::caseTableRows(), 2);
    table.setEntries(&entries);
    table.resize(900, 640);
    table.show();
    QCoreApplication::processEvents();

    QElapsedTimer beat;
    qint64 longestBlock = 0;
    qint64 longestFrame = 0;
    qint64 firstFrame = 0;
    int overBudget = 0;
    QList<qint64> times; // microseconds
    int frames = 0;
    QTimer heart;
    heart.setInterval(0);
    QObject::connect(&heart, &QTimer::timeout, [&] { longestBlock = std::max(longestBlock, beat.restart()); });
    QScrollBar *bar = table.verticalScrollBar();
    QTimer step;
    step.setInterval(0);
    QEventLoop loop;
    QObject::connect(&step, &QTimer::timeout, [&] {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(bar->value() + table.viewport()->height());
        table.viewport()->repaint();
        // The first frame also loads the glyphs; it is reported on its own.
        if (frames == 0)
            firstFrame = frame.elapsed();
        else
            longestFrame = std::max(longestFrame, frame.elapsed());
        overBudget += frame.elapsed() > 16 ? 1 : 0;
        times.append(frame.nsecsElapsed() / 1000);
        ++frames;
        if (bar->value() >= bar->maximum())
            loop.quit();
    });
    beat.start();
    heart.start();
    step.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    std::sort(times.begin(), times.end());
    std::printf("frames: median %lld us, %d of %d over 16 ms\n", static_cast<long long>(times.value(times.size() / 2)),
        overBudget, frames);
    std::printf("case table of %d cases scrolled end to end in %d frames: first frame %lld ms, longest further"
                " frame %lld ms, longest block of the loop %lld ms (goal 16 ms)\n",
        kCases, frames, static_cast<long long>(firstFrame), static_cast<long long>(longestFrame),
        static_cast<long long>(longestBlock));
    // Figures depend on the machine and on what else runs on it.
    std::printf("cores: %d\n", QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(table.size());
    return 0;
}
