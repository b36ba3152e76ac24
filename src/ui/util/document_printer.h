#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// The system print dialog and the printing of a finished PDF onto the
// printer chosen there (or into the file its print-to-file names).
class DocumentPrinter
{
public:
    // Shows the print dialog for the printer; true when the user prints.
    // Replaceable for tests.
    using DialogRunner = std::function<QCoro::Task<bool>(std::shared_ptr<QPrinter> printer)>;
    static void setDialogRunner(DialogRunner runner);

    // A printer for a job of this name with A4 proposed.
    static std::shared_ptr<QPrinter> newPrinter(const QString &jobName);
    [[nodiscard]] static QCoro::Task<bool> choosePrinter(std::shared_ptr<QPrinter> printer);

    // The PDF as it is where the printer takes PDF: into the file of a
    // print-to-file, or to a CUPS queue that accepts PDF with the options
    // chosen in the dialog. Elsewhere the pages are drawn (drawPages).
    // False when the PDF cannot be read or the printer fails.
    static bool print(QPrinter &printer, const QByteArray &pdf);
    // Each page of the PDF rendered at the printer's resolution (at most
    // kMaxDpi) and laid on one sheet.
    static constexpr int kMaxDpi = 300;
    static bool drawPages(QPrinter &printer, const QByteArray &pdf);
    // The CUPS job options for what the dialog set on the printer.
    using JobOptions = QList<QPair<QByteArray, QByteArray>>;
    static JobOptions cupsOptions(const QPrinter &printer);
    // print() on a worker thread; the printer is left alone meanwhile.
    static QFuture<bool> printOnWorker(std::shared_ptr<QPrinter> printer, QByteArray pdf);
};
