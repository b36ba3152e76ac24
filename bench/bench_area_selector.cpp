// The area selector on a tree of about 3,500 areas (35 provinces of 10 cities
// of 9 districts): how long opening it and ticking a province block the
// window, layout and painting included. The tree reads only the rows on show.
// Reports figures; asserts nothing.
#include "ui/dialog/center_dialog.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/addressList/view_model/address_model.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>

namespace {

QList<AddressInfo> bigTree()
{
    QList<AddressInfo> provinces;
    for (int p = 0; p < 35; ++p) {
        QList<AddressInfo> cities;
        for (int c = 0; c < 10; ++c) {
            QList<AddressInfo> districts;
            for (int d = 0; d < 9; ++d)
                districts.append(
                    AddressInfo(QStringLiteral("%1%2%3").arg(p).arg(c).arg(d), QStringLiteral("区%1").arg(d)));
            cities.append(AddressInfo(QStringLiteral("%1%2").arg(p).arg(c), QStringLiteral("市%1").arg(c), districts));
        }
        provinces.append(AddressInfo(QString::number(p), QStringLiteral("省%1").arg(p), cities));
    }
    return { AddressInfo(QStringLiteral("0"), QStringLiteral("中国"), provinces) };
}

QCoro::Task<QList<AddressInfo>> answerAtOnce(QList<AddressInfo> tree)
{
    co_return tree;
}

// Opens the selector over the window with a tree that is already there.
CenterDialog *openSelector(QWidget *window, const QList<AddressInfo> &tree)
{
    auto *model = new AddressModel([tree] { return answerAtOnce(tree); });
    auto *dialog = new CenterDialog(new AddressSelectorDialogPage({}, model), window, QStringLiteral("服务区域"), {});
    dialog->open();
    QCoreApplication::processEvents();
    return dialog;
}

// The row of a top-level area in the selector's tree.
QModelIndex findRow(QWidget *dialog, const QString &name)
{
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("areaTree"));
    QAbstractItemModel *rows = tree->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data().toString() == name)
            return rows->index(row, 0);
    }
    return {};
}

void openWithTree(benchmark::State &state)
{
    const QList<AddressInfo> tree = bigTree();
    QWidget window;
    window.resize(1000, 640);
    window.show();
    for (auto _ : state) {
        CenterDialog *dialog = openSelector(&window, tree);
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
}

void tickProvince(benchmark::State &state)
{
    const QList<AddressInfo> tree = bigTree();
    QWidget window;
    window.resize(1000, 640);
    window.show();
    CenterDialog *dialog = openSelector(&window, tree);
    // The province open, so its cities' rows follow the tick too.
    const QModelIndex province = findRow(dialog, QStringLiteral("省0"));
    dialog->findChild<QTreeView *>(QStringLiteral("areaTree"))->expand(province);
    QCoreApplication::processEvents();
    QAbstractItemModel *rows = const_cast<QAbstractItemModel *>(province.model());
    for (auto _ : state) {
        // What a click on its check box does: the page toggles the tick.
        const bool ticked = province.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        rows->setData(province, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        QCoreApplication::processEvents();
    }
    delete dialog;
}

} // namespace

BENCHMARK(openWithTree)->Unit(benchmark::kMillisecond);
BENCHMARK(tickProvince)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
