// The case-file print document built from a 100-page PDF (plus a picture and
// a text): pages per second, the process's peak memory, and the longest stall
// of the UI loop while the worker builds and while the document is printed
// into a PDF file through QPrinter. Reports the figures and the core count;
// asserts nothing.
#include "support/print_fixtures.h"
#include "ui/util/document_printer.h"
#include "util/print_document_builder.h"

#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>

namespace bench_print_document {

constexpr int kPages = 100;

// A text-heavy A4 PDF: a heading, thirty lines and a box on every page.
QByteArray hundredPages()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(11);
    return testsupport::drawnA4Pdf(kPages, [&font](QPainter &painter, int page) {
        painter.setFont(font);
        painter.drawText(QRect(60, 50, 475, 30), Qt::AlignHCenter, QStringLiteral("证据材料 第 %1 页").arg(page + 1));
        for (int line = 0; line < 30; ++line)
            painter.drawText(60, 110 + line * 22,
                QStringLiteral("%1. 借款人于2023年%2月按约归还本金及利息，共计人民币壹仟贰佰元整。").arg(line + 1).arg(line % 12 + 1));
        painter.drawRect(60, 780, 475, 30);
    });
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template<typename T> T awaitWithStalls(QFuture<T> future, qint64 *stallMs)
{
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    *stallMs = benchui::longestStallUntil([&] { return watcher.isFinished(); });
    return future.result();
}

} // namespace bench_print_document

int main(int argc, char **argv)
{
    using namespace bench_print_document;
    QApplication app(argc, argv);
    const QByteArray pdf = hundredPages();
    const long before = peakKilobytes();
    std::printf("source: %d pages, %.1f MB; peak memory before building %ld MB\n", kPages, pdf.size() / 1048576.0,
        before / 1024);

    QList<PrintDocumentBuilder::Source> sources;
    sources.append({ PrintDocumentBuilder::SourceKind::pdf, pdf, true });

    QElapsedTimer timer;
    timer.start();
    qint64 buildStall = 0;
    const std::optional<QByteArray> built
        = awaitWithStalls(PrintDocumentBuilder::buildOnWorker(sources, QStringLiteral("（2026）浙0106民初1234号")), &buildStall);
    const qint64 buildMs = timer.elapsed();
    if (!built) {
        std::printf("the document was not built\n");
        return 1;
    }
    std::printf("built %d pages in %lld ms: %.1f pages/s, %.1f MB; longest UI stall %lld ms; peak memory %ld MB\n",
        kPages, static_cast<long long>(buildMs), kPages * 1000.0 / std::max<qint64>(buildMs, 1),
        built->size() / 1048576.0, static_cast<long long>(buildStall), peakKilobytes() / 1024);

    QTemporaryDir dir;
    auto printer = DocumentPrinter::newPrinter(QStringLiteral("Document"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    timer.restart();
    qint64 printStall = 0;
    const bool printed = awaitWithStalls(DocumentPrinter::printOnWorker(printer, *built), &printStall);
    const qint64 printMs = timer.elapsed();
    std::printf("printed %s in %lld ms: %.1f pages/s; longest UI stall %lld ms; peak memory %ld MB\n",
        printed ? "into a PDF file (the built document as it is)" : "nothing (failed)", static_cast<long long>(printMs), kPages * 1000.0 / std::max<qint64>(printMs, 1),
        static_cast<long long>(printStall), peakKilobytes() / 1024);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    return printed ? 0 : 1;
}
