/*
 * Carries a finished PDF to paper or to a file. A caller makes a printer with newPrinter(), lets
 * the user set it up through the awaited choosePrinter(), and then hands that same object to
 * print() or printOnWorker(). print() tries its ways in a fixed order: writing the bytes to a PDF
 * file, submitting them to a CUPS queue where that support is compiled in, and drawing each page
 * as an image. The QPrinter carries the dialog's choices between the steps, and its shared pointer
 * keeps it alive across the wait and the worker thread.
 */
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
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

#ifdef CHENGXI_HAVE_CUPS
#include <QLibrary>

#include <cups/cups.h>
#endif

Q_LOGGING_CATEGORY(lcDocumentPrinter, "chengxi.print.job")

namespace document_printer {

QCoro::Task<bool> runPrintDialog(std::shared_ptr<QPrinter> printer)
{
    // The dialog is a child of the active window and can go with it during the wait, so it is held
    // by a guarded pointer and checked before it is touched again.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    // Deleting on close is off because the code after the wait still uses the dialog;
    // deleteLater() below disposes of it instead.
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

bool writePdfFile(const QString &path, const QByteArray &pdf)
{
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed or short
    // write leaves an existing file at the path as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

#ifdef CHENGXI_HAVE_CUPS
// libcups is opened at the first print to a queue, not linked: linked, it and
// the TLS and Kerberos libraries it loads held 3.3 MB in every run.
struct CupsLibrary
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsCheckDestSupported) checkDestSupported = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsCreateDestJob) createDestJob = nullptr;
    decltype(&cupsStartDestDocument) startDestDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDestDocument) finishDestDocument = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
};

// Null when the library or one of its functions is missing.
const CupsLibrary *cupsLibrary()
{
    // Runs once, at the first call, and a failure is remembered as well: later calls do not try
    // again. The function pointers outlast the local QLibrary, whose destructor does not unload
    // the library.
    static const std::optional<CupsLibrary> loaded = []() -> std::optional<CupsLibrary> {
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load()) {
            qCWarning(lcDocumentPrinter) << "No CUPS library:" << library.errorString();
            return std::nullopt;
        }
        CupsLibrary cups;
        bool all = true;
        const auto resolve = [&library, &all](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            all = all && function;
        };
        resolve(cups.getNamedDest, "cupsGetNamedDest");
        resolve(cups.copyDestInfo, "cupsCopyDestInfo");
        resolve(cups.checkDestSupported, "cupsCheckDestSupported");
        resolve(cups.addOption, "cupsAddOption");
        resolve(cups.createDestJob, "cupsCreateDestJob");
        resolve(cups.startDestDocument, "cupsStartDestDocument");
        resolve(cups.writeRequestData, "cupsWriteRequestData");
        resolve(cups.finishDestDocument, "cupsFinishDestDocument");
        resolve(cups.lastErrorString, "cupsLastErrorString");
        resolve(cups.freeOptions, "cupsFreeOptions");
        resolve(cups.freeDestInfo, "cupsFreeDestInfo");
        resolve(cups.freeDests, "cupsFreeDests");
        if (!all)
            return std::nullopt;
        return cups;
    }();
    return loaded ? &*loaded : nullptr;
}

// None when the printer is no CUPS queue or the queue does not take PDF:
// then the pages are drawn. Else whether the job was accepted.
std::optional<bool> submitToCups(const QPrinter &printer, const QByteArray &pdf)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return std::nullopt;
    const CupsLibrary *cups = cupsLibrary();
    if (!cups)
        return std::nullopt;
    const QByteArray name = printer.printerName().toUtf8();
    cups_dest_t *dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return std::nullopt;
    cups_dinfo_t *info = cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest);
    // Stays empty unless the queue takes PDF, which sends print() on to drawPages(). Once a job
    // has been tried it holds true or false, and false is final: the pages are not drawn as well.
    std::optional<bool> submitted;
    if (info && cups->checkDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format", CUPS_FORMAT_PDF)) {
        int count = 0;
        cups_option_t *options = nullptr;
        // cupsAddOption() may move the array, so it takes its address and returns the new count;
        // both go into the job and into freeOptions().
        for (const auto &[option, value] : DocumentPrinter::cupsOptions(printer))
            count = cups->addOption(option.constData(), value.constData(), count, &options);
        const QByteArray title = printer.docName().toUtf8();
        int job = 0;
        // The steps depend on each other: create the job, open its one document (the final 1 marks
        // it as the last), send the bytes, finish. The first step that fails ends the chain, and
        // the rest are not called.
        submitted = cups->createDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, title.constData(), count, options)
                == IPP_STATUS_OK
            && cups->startDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, title.constData(), CUPS_FORMAT_PDF, 0,
                   nullptr, 1)
                == HTTP_STATUS_CONTINUE
            && cups->writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE
            && cups->finishDestDocument(CUPS_HTTP_DEFAULT, dest, info) == IPP_STATUS_OK;
        if (!*submitted)
            qCWarning(lcDocumentPrinter) << "CUPS refused the job:" << cups->lastErrorString();
        cups->freeOptions(count, options);
    }
    if (info)
        cups->freeDestInfo(info);
    cups->freeDests(1, dest);
    return submitted;
}
#endif

} // namespace document_printer

void DocumentPrinter::setDialogRunner(DialogRunner runner)
{
    // An empty runner brings the real dialog back.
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
    // The built document is the file a print-to-PDF asks for.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return document_printer::writePdfFile(printer.outputFileName(), pdf);
#ifdef CHENGXI_HAVE_CUPS
    if (const std::optional<bool> submitted = document_printer::submitToCups(printer, pdf))
        return *submitted;
#endif
    return drawPages(printer, pdf);
}

DocumentPrinter::JobOptions DocumentPrinter::cupsOptions(const QPrinter &printer)
{
    JobOptions options;
    const auto add = [&options](const QByteArray &name, const QByteArray &value) {
        options.append(qMakePair(name, value));
    };
    // A single copy needs no option. Three collated copies give copies=3 and
    // separate-documents-collated-copies.
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        add("multiple-document-handling",
            printer.collateCopies() ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        add("print-color-mode", "monochrome");
    // A first page of 0 means that no range was set. An end before the start is raised to it, so 5
    // to 2 becomes 5-5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int last = std::max(printer.fromPage(), printer.toPage());
        add("page-ranges", QByteArray::number(printer.fromPage()) + '-' + QByteArray::number(last));
    }
    add("media", printer.pageLayout().pageSize().key().toUtf8());
    // What the dialog's job and printer-specific options set: name and value
    // pairs kept by Qt's CUPS support under its own engine property.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList chosen
        = printer.printEngine() ? printer.printEngine()->property(kCupsOptions).toStringList() : QStringList();
    // These come last because cupsAddOption() replaces an option of the same name, so a value
    // picked here wins over one derived above. A name without a value at the end is left out.
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        add(chosen.at(i).toUtf8(), chosen.at(i + 1).toUtf8());
    return options;
}

bool DocumentPrinter::drawPages(QPrinter &printer, const QByteArray &pdf)
{
    // The document reads from the buffer while it renders, so the buffer is declared first and
    // destroyed last.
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
    // A 1200 dpi printer is drawn from 300 dpi images: an A4 page of 595 x 842 points becomes
    // about 2479 x 3508 pixels, which keeps the memory for each image down.
    const int dpi = std::min(printer.resolution(), kMaxDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        // begin() has already opened the first sheet, so N pages ask for N - 1 new ones and no
        // blank sheet follows.
        if (page > 0 && !printer.newPage())
            return false;
        const QSizeF points = document.pagePointSize(page);
        const QImage image = document.render(page, (points * dpi / 72.0).toSize());
        if (image.isNull())
            return false;
        const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
        // The image is scaled to the sheet in the printer's own pixels, keeping its proportions,
        // from the top left corner; on a sheet of other proportions the rest stays empty.
        const QSizeF fitted = points.scaled(sheet.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(sheet.topLeft(), fitted), image);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

QFuture<bool> DocumentPrinter::printOnWorker(std::shared_ptr<QPrinter> printer, QByteArray pdf)
{
    // The task owns its printer reference and the bytes, so the caller may drop both; the result
    // arrives through the future.
    return QtConcurrent::run([printer = std::move(printer), pdf = std::move(pdf)] {
        const bool printed = print(*printer, pdf);
        if (!printed)
            qCWarning(lcDocumentPrinter) << "print job failed";
        return printed;
    });
}
