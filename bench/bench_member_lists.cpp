// The address book's member lists: 5,000 members of one organisation (rows)
// and a member search answering 10,000 members (grid), each laid out and then
// scrolled end to end, repainting at every step as a user's scroll would.
// Prints the longest single block of the UI thread and the core count; it
// asserts nothing.
#include "model/entity/address_list_item.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

QList<Emp> members(int count, int first)
{
    QList<Emp> list;
    list.reserve(count);
    for (int i = first; i < first + count; ++i) {
        Emp emp;
        emp.employeeName = QStringLiteral("成员%1").arg(i);
        emp.id = QString::number(i);
        emp.ecId = QStringLiteral("ec-%1").arg(i);
        emp.role = i % 50 == 0 ? QStringLiteral("0") : QStringLiteral("1");
        list.append(emp);
    }
    return list;
}

struct Blocks
{
    qint64 layoutMs = 0;
    qint64 longestScrollMs = 0;
    int steps = 0;
};

Blocks measure(MemberGridModel::Look look, QList<MemberGridModel::Section> sections, QSize size)
{
    Blocks blocks;
    MemberGridView view(look);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    view.setSections(std::move(sections));
    view.repaint();
    blocks.layoutMs = timer.elapsed();
    QScrollBar *bar = view.verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += 120) {
        timer.restart();
        bar->setValue(value);
        view.viewport()->repaint();
        blocks.longestScrollMs = std::max(blocks.longestScrollMs, timer.elapsed());
        ++blocks.steps;
    }
    return blocks;
}

void report(const char *name, const Blocks &blocks)
{
    std::printf("%s: layout %lld ms, %d scroll steps, longest block: %lld ms\n", name,
        static_cast<long long>(blocks.layoutMs), blocks.steps, static_cast<long long>(blocks.longestScrollMs));
}

const QSize kRowsSize(800, 600);
const QSize kGridSize(900, 600);

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    report("5000 members, rows",
        measure(MemberGridModel::Look::rows, { { QString(), members(5000, 1) } }, kRowsSize));

    QList<MemberGridModel::Section> search;
    for (int s = 0; s < 20; ++s)
        search.append({ QStringLiteral("机构%1").arg(s + 1), members(500, s * 500 + 1) });
    report("10000 members in 20 organisations, grid",
        measure(MemberGridModel::Look::grid, std::move(search), kGridSize));
    benchui::reportEmptyWindowFloor(kRowsSize);
    benchui::reportEmptyWindowFloor(kGridSize);
    return 0;
}
