/*
 * Prints the ticked materials as one document. After the checks on the list and the print dialog,
 * it fetches the files side by side, collects them in order, then has the document built and
 * printed on workers. The Outcome tells the caller how it ended; the user gets a message when
 * there is nothing to print or something failed, and none from here after a cancel.
 */
#include "ui/pages/case/litigation/case_material_printer.h"

#include "net/api/http_error.h"
#include "net/service/file_service.h"
#include "ui/util/document_printer.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "util/print_document_builder.h"

#include <QCoro/QCoroFuture>
#include <QLoggingCategory>
#include <QPrinter>

#include <vector>

Q_LOGGING_CATEGORY(lcMaterialPrint, "chengxi.print.materials")

namespace case_material_printer {

// One chosen file as fetched; a failure does not escape, so the fetches that
// run on after another failed end quietly.
struct Fetched
{
    std::optional<QByteArray> bytes;
    bool failed = false;
};

// The id is taken by value, so the coroutine's frame owns a copy that lasts across its suspension.
QCoro::Task<Fetched> fetch(QString fileId, bool word)
{
    try {
        auto task = word ? fileService().word2PdfPreview(fileId) : fileService().previewFile(fileId);
        Fetched fetched;
        fetched.bytes = co_await std::move(task);
        co_return fetched;
    } catch (...) {
        qCWarning(lcMaterialPrint) << "material not fetched:" << failureKind(std::current_exception());
        Fetched failed;
        failed.failed = true;
        co_return failed;
    }
}

bool hasText(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

} // namespace case_material_printer

QCoro::Task<CaseMaterialPrinter::Outcome> CaseMaterialPrinter::printDocument(
    QList<CaseDocTemplateDetail> materials, std::optional<QString> caseNo)
{
    using namespace case_material_printer;
    if (materials.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("暂无组卷材料"));
        co_return Outcome::nothingToPrint;
    }
    QList<CaseDocTemplateDetail> chosen;
    for (const CaseDocTemplateDetail &entry : materials) {
        if (entry.need)
            chosen.append(entry);
    }
    if (chosen.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请勾选组卷材料"));
        co_return Outcome::nothingToPrint;
    }

    // Shared, since the dialog and the later print job both use it across suspensions.
    const std::shared_ptr<QPrinter> printer = DocumentPrinter::newPrinter(QStringLiteral("Document"));
    const bool accepted = co_await DocumentPrinter::choosePrinter(printer);
    if (!accepted)
        co_return Outcome::cancelled;
    // The spinner shows from the print dialog's end to the job's.
    QObject job;
    // Declared after job, so it is destroyed before it on the returns below.
    const std::optional<PendingSubmit> submit = PendingSubmit::begin(&job, PendingSubmit::Spinner::shown);

    // Every file at once; the QR code only on the first chosen entry's file.
    std::vector<QCoro::Task<Fetched>> fetches;
    QList<PrintDocumentBuilder::Source> sources;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const CaseDocTemplateDetail &entry = chosen[i];
        // Such an entry adds neither a source nor a fetch, so the two lists match index for index
        // when the bytes are filled in.
        if (!hasText(entry.fileId) || !hasText(entry.fileSuffix))
            continue;
        PrintDocumentBuilder::Source source;
        source.kind = PrintDocumentBuilder::kindOf(*entry.fileSuffix);
        // i counts chosen entries, not files: if the first has no file, none carries the code.
        source.carriesQr = i == 0;
        sources.append(source);
        // A QCoro task starts when called, so the fetches overlap; the loop below just collects
        // them.
        fetches.push_back(fetch(*entry.fileId, PrintDocumentBuilder::isWord(*entry.fileSuffix)));
    }
    bool failed = false;
    // Goes on after a failure, so the fetches have ended before the outcome is decided.
    for (std::size_t i = 0; i < fetches.size(); ++i) {
        Fetched fetched = co_await std::move(fetches[i]);
        failed = failed || fetched.failed;
        sources[qsizetype(i)].bytes = std::move(fetched.bytes);
    }

    bool printed = false;
    if (!failed) {
        QFuture<std::optional<QByteArray>> building = PrintDocumentBuilder::buildOnWorker(sources, caseNo);
        const std::optional<QByteArray> document = co_await building;
        if (document) {
            QFuture<bool> printing = DocumentPrinter::printOnWorker(printer, *document);
            printed = co_await printing;
        }
    }
    // A failed fetch, no built document and a failed print meet here under one message.
    if (!printed) {
        LoadingOverlay::showInfo(QStringLiteral("打印出错"));
        co_return Outcome::failed;
    }
    co_return Outcome::printed;
}
