/*
 * Adds the rows that check the file service: uploads, previews and downloads. Uploads send small
 * files written on the spot, previews only need to give an answer, and downloads are saved to disk
 * and told apart by their first bytes.
 */
#include "net/service/file_service.h"
#include "readback.h"

#include <QDir>
#include <QFile>


namespace readback {

namespace {

// A small text file to upload, under the system's temporary folder.
QString sampleFile(const char *name)
{
    const QString path = QDir::temp().filePath(QStringLiteral("readback-") + QLatin1String(name));
    // Opening for writing empties a file left by an earlier run. The QFile closes when the
    // function returns, so the text is on disk before the upload gets the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("readback");
    return path;
}

// The kind of a downloaded file by its first bytes: "pdf", "zip" (a Word
// document) or "other".
QCoro::Task<QString> downloaded(QString fileId)
{
    const QString path = QDir::temp().filePath(QStringLiteral("readback-download"));
    co_await fileService().downloadFile(fileId, path);
    QFile file(path);
    // A file that cannot be opened leaves head empty, which ends as "other" and fails the row.
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
    // Both download rows use this one path; removing the file keeps a later row from reading an
    // earlier row's bytes.
    file.remove();
    if (head == "%PDF-")
        co_return QStringLiteral("pdf");
    // Five bytes were read but the zip mark has four, hence a comparison of the start only.
    co_return head.startsWith("PK\x03\x04") ? QStringLiteral("zip") : QStringLiteral("other");
}

} // namespace

void fileRows()
{
    row("upload", [] { return record(fileService().upload(sampleFile("a.txt"))); }, QStringLiteral("record"));
    row("uploads", [] {
        return count(fileService().multiUpload({ sampleFile("b.txt"), sampleFile("c.txt") }));
    }, QStringLiteral("2"));
    row("preview", [] { return optional(fileService().previewFile(QStringLiteral("f-contract"))); },
        QStringLiteral("record"));
    row("settlement certificate", [] { return optional(fileService().previewFile(QStringLiteral("f-settle"))); },
        QStringLiteral("record"));
    row("preview of a missing file", [] { return optional(fileService().previewFile(QStringLiteral("none"))); },
        QStringLiteral("fails"));
    // The download row below finds f-contract to be a PDF already, so this checks that the
    // converting call answers for such a file too.
    row("converted preview", [] { return optional(fileService().word2PdfPreview(QStringLiteral("f-contract"))); },
        QStringLiteral("record"));
    row("case material, several pages", [] { return optional(fileService().previewFile(QStringLiteral("f-mat-contract"))); },
        QStringLiteral("record"));
    row("case material, converted from Word", [] {
        return optional(fileService().word2PdfPreview(QStringLiteral("f-mat-complaint")));
    }, QStringLiteral("record"));
    row("case material, text", [] { return optional(fileService().previewFile(QStringLiteral("f-mat-note"))); },
        QStringLiteral("record"));
    row("case material, picture", [] { return optional(fileService().previewFile(QStringLiteral("f-mat-identity"))); },
        QStringLiteral("record"));
    row("case document preview", [] {
        return optional(fileService().previewCaseDoc(QStringLiteral("c-1001"), QStringLiteral("f-contract")));
    }, QStringLiteral("record"));
    row("download", [] { return downloaded(QStringLiteral("f-contract")); }, QStringLiteral("pdf"));
    row("download a template", [] { return downloaded(QStringLiteral("f-tpl-complaint")); }, QStringLiteral("zip"));
}

} // namespace readback
