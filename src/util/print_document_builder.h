#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>
#include <stdexcept>

// The case-file print: the fetched files of the chosen materials turned into
// one A4 PDF. PDF pages (Word files arrive converted) become page images at
// 72 dpi, text files flow as text, anything else is read as an image. The QR
// code of the case number goes on the first page of a source that carries it.
// Pure building: no widgets, no network; the caller fetches the bytes.
class PrintDocumentBuilder
{
public:
    enum class SourceKind { pdf, text, image };

    // One chosen file with what was fetched for it.
    struct Source
    {
        SourceKind kind = SourceKind::image;
        std::optional<QByteArray> bytes; // none: the file gives no page
        bool carriesQr = false;
    };

    // Why a document could not be built (for the log; the user sees one text).
    struct Error : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // A4 portrait in points, 2 cm margins on every side.
    static constexpr qreal kPageWidth = 595.28;
    static constexpr qreal kPageHeight = 841.89;
    static constexpr qreal kMargin = 56.69;
    static constexpr qreal kQrSide = 80;
    static QRectF contentRect();

    // "doc", "docx" and "pdf" in any letter case give PDF pages, "txt" text,
    // anything else an image.
    static SourceKind kindOf(const QString &suffix);
    // Whether the file is fetched converted from Word.
    static bool isWord(const QString &suffix);

    // The case number as an 80 × 80 pixel PNG QR code (automatic version,
    // level L); empty without a number or when it cannot be encoded.
    static QByteArray qrCodePng(const std::optional<QString> &text);

    // The document's bytes, sources in order, each one's pages in order.
    // Throws Error when a source cannot be read (a broken PDF, an image that
    // does not decode, text that is not UTF-8).
    static QByteArray build(const QList<Source> &sources, const QByteArray &qrPng);

    // build() with the case number's QR code, on a worker thread; no value
    // when the document could not be built.
    static QFuture<std::optional<QByteArray>> buildOnWorker(QList<Source> sources, std::optional<QString> caseNo);
};
