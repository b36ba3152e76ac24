#include "ui/util/document_printer.h"

#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDocumentPrinter, "chengxi.print.job")

namespace document_printer {

QCoro::Task<bool> runPrintDialog(std::shared_ptr<QPrinter> printer)
{
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QPrintDialog::finished);
    if (!dialog)
        co_return false;
    dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

DocumentPrinter::DialogRunner &dialogRunner()
{
    static DocumentPrinter::DialogRunner runner = runPrintDialog;
    return runner;
}

} // namespace document_printer

void DocumentPrinter::setDialogRunner(DialogRunner runner)
{
    document_printer::dialogRunner() = runner ? std::move(runner) : DialogRunner(document_printer::runPrintDialog);
}

std::shared_ptr<QPrinter> DocumentPrinter::newPrinter(const QString &jobName)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

QCoro::Task<bool> DocumentPrinter::choosePrinter(std::shared_ptr<QPrinter> printer)
{
    return document_printer::dialogRunner()(std::move(printer));
}

bool DocumentPrinter::print(QPrinter &printer, const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return false;
    // The pages carry their own margins: lay each on the whole sheet.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int dpi = std::min(printer.resolution(), kMaxDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        const QSizeF points = document.pagePointSize(page);
        const QImage image = document.render(page, (points * dpi / 72.0).toSize());
        if (image.isNull())
            return false;
        const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF fitted = points.scaled(sheet.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(sheet.topLeft(), fitted), image);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

QFuture<bool> DocumentPrinter::printOnWorker(std::shared_ptr<QPrinter> printer, QByteArray pdf)
{
    return QtConcurrent::run([printer = std::move(printer), pdf = std::move(pdf)] {
        const bool printed = print(*printer, pdf);
        if (!printed)
            qCWarning(lcDocumentPrinter) << "print job failed";
        return printed;
    });
}
