/*
 * Lays out fetched files on A4 pages and writes them as one PDF into memory. build() hands each
 * source that has bytes to the page routine for its kind; all of them draw through one PageSink,
 * which opens the pages and must be finished before the bytes are used. Pages are measured in
 * points from the sheet's corner, inside contentRect(). A source that cannot be read throws and
 * abandons the whole document, which buildOnWorker() turns into an empty result.
 */
#include "util/print_document_builder.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcPrintDocument, "chengxi.print")

namespace print_document_builder {

using Builder = PrintDocumentBuilder;

constexpr int kQrPixels = 80;
constexpr qreal kTextPointSize = 12;

// The writer and its painter, begun lazily so that a document of no page
// fails instead of printing a blank sheet.
class PageSink
{
public:
    explicit PageSink(QIODevice *device)
        : m_writer(device)
    {
        m_writer.setResolution(72); // one device unit per point
        m_writer.setCreator(QStringLiteral("澄溪律师"));
        // The writer gets no margins of its own, so the origin is the sheet's corner;
        // contentRect() already contains the margins, and setting them here too would shift
        // everything twice.
        m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }

    // Beginning the painter opens the first page by itself, so newPage() is called from the second
    // page on; calling it for the first as well would leave a blank sheet in front. The returned
    // painter is the same one each time.
    QPainter &nextPage()
    {
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_writer))
                throw Builder::Error("the PDF writer did not start");
        } else if (!m_writer.newPage()) {
            throw Builder::Error("the PDF writer refused a page");
        }
        ++m_pages;
        return m_painter;
    }

    QPdfWriter &writer() { return m_writer; }

    // Ending the painter completes the PDF in the output device, so this must come after the last
    // page and before the bytes are read.
    void finish()
    {
        if (m_pages == 0)
            throw Builder::Error("no selected file gave a page");
        if (!m_painter.end())
            throw Builder::Error("the PDF writer did not finish");
    }

private:
    // Declared before the painter so that it is destroyed after it: when an error unwinds the
    // sink, the painter still has a living device to end on.
    QPdfWriter m_writer;
    QPainter m_painter;
    int m_pages = 0;
};

// Where a content block of `size` goes: the content area's top-left corner;
// with the QR box, the two lie one over the other against the top-right
// corner of the block they form.
QPointF contentOrigin(const QSizeF &size, const QImage *qr)
{
    const QRectF area = Builder::contentRect();
    // A block narrower than the QR box moves right until both right edges meet: 50 points wide
    // with an 80 point box starts 30 points in from the left margin. At 80 points or more it
    // starts at the margin.
    const qreal blockWidth = qr ? std::max(size.width(), Builder::kQrSide) : size.width();
    return { area.left() + blockWidth - size.width(), area.top() };
}

// The QR code scaled into its box against the content's top-right corner,
// drawn over the content.
void stampQr(QPainter &painter, const QRectF &content, const QImage &qr)
{
    const QSizeF scaled = QSizeF(qr.size()).scaled(Builder::kQrSide, Builder::kQrSide, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(content.right() - scaled.width(), content.top()), scaled), qr);
}

void imagePage(PageSink &sink, const QImage &image, const QImage *qr)
{
    // The image is fitted to the content area in both directions, so a small one is enlarged. At
    // about 481.9 x 728.5 points of room, 1000 x 500 pixels become about 481.9 x 241.
    const QSizeF size = QSizeF(image.size()).scaled(Builder::contentRect().size(), Qt::KeepAspectRatio);
    const QRectF content(contentOrigin(size, qr), size);
    QPainter &painter = sink.nextPage();
    painter.drawImage(content, image);
    if (qr)
        stampQr(painter, content, *qr);
}

void pdfPages(PageSink &sink, const QByteArray &bytes, const QImage *qr)
{
    // Declared before the document, which reads from it while rendering and so must be destroyed
    // first.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        throw Builder::Error("a PDF could not be read");
    for (int page = 0; page < document.pageCount(); ++page) {
        // 72 dpi: one image pixel per point of the source page.
        const QSize pixels = document.pagePointSize(page).toSize().expandedTo(QSize(1, 1));
        // The size is in whole pixels and at least 1 x 1, so a page of nearly no extent still
        // gives an image to draw.
        const QImage rendered = document.render(page, pixels);
        if (rendered.isNull())
            throw Builder::Error("a PDF page could not be rasterised");
        // Over white, so the page image needs no transparency mask.
        QImage opaque(rendered.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        {
            // The inner scope ends this painter before the image is handed on for drawing.
            QPainter composer(&opaque);
            composer.drawImage(0, 0, rendered);
        }
        imagePage(sink, opaque, page == 0 ? qr : nullptr);
    }
}

// A wrapped line named by its layout and its index there, so that the lines of all paragraphs form
// one flat list to cut into pages. The pointer does not own the layout.
struct TextLine
{
    QTextLayout *layout;
    int line;
};

void textPages(PageSink &sink, const QByteArray &bytes, const QImage *qr)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Builder::Error("a text file is not UTF-8");
    // Pairs go first: replacing the lone '\r' first would turn each "\r\n" into two line breaks
    // and double the spacing.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(kTextPointSize);
    const QRectF area = Builder::contentRect();
    // Measured against the PDF writer rather than the screen, so the line height is in the same
    // units as the content area, one per point.
    const qreal lineHeight = QFontMetricsF(font, &sink.writer()).lineSpacing();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Owns the layouts until the pages are drawn. Each sits behind a pointer, so the addresses
    // held in the line list stay valid while this vector grows.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<TextLine> lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &sink.writer());
        layout->setTextOption(option);
        layout->beginLayout();
        // An empty paragraph still yields one line, which keeps blank lines in the print; an empty
        // file therefore gives one blank page.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(area.width());
            // Lines stay at the layout's origin because their place on the page is passed to
            // draw() later.
            line.setPosition(QPointF());
            lines.push_back({ layout.get(), line.lineNumber() });
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }

    // Whole lines that fit the height: 728.5 points at a line height of 18 would give 40. The
    // minimum of 1 keeps the loop below advancing.
    const int perPage = std::max(1, int(area.height() / lineHeight));
    for (std::size_t first = 0; first < lines.size(); first += std::size_t(perPage)) {
        const std::size_t end = std::min(lines.size(), first + std::size_t(perPage));
        QPainter &painter = sink.nextPage();
        const QImage *pageQr = first == 0 ? qr : nullptr;
        qreal width = 0;
        // The widest line of this page sets the block's width, so the QR code sits against the
        // text's right edge rather than the margin.
        for (std::size_t i = first; i < end; ++i)
            width = std::max(width, lines[i].layout->lineAt(lines[i].line).naturalTextWidth());
        const QSizeF block(width, qreal(end - first) * lineHeight);
        QPointF at = contentOrigin(block, pageQr);
        const QRectF content(at, block);
        painter.setPen(Qt::black);
        for (std::size_t i = first; i < end; ++i) {
            lines[i].layout->lineAt(lines[i].line).draw(&painter, at);
            // Moves down after each line; the content rectangle was taken before this loop, so the
            // QR code still lands at the top.
            at.ry() += lineHeight;
        }
        if (pageQr)
            stampQr(painter, content, *pageQr);
    }
}

} // namespace print_document_builder

QRectF PrintDocumentBuilder::contentRect()
{
    return QRectF(kMargin, kMargin, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin);
}

PrintDocumentBuilder::SourceKind PrintDocumentBuilder::kindOf(const QString &suffix)
{
    if (isWord(suffix) || suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return SourceKind::pdf;
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return SourceKind::text;
    // An unknown suffix is not refused here; if its bytes are no image, build() throws when
    // decoding them.
    return SourceKind::image;
}

bool PrintDocumentBuilder::isWord(const QString &suffix)
{
    return suffix.compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0;
}

QByteArray PrintDocumentBuilder::qrCodePng(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QByteArray data = text->toUtf8();
    // The text goes in as UTF-8 bytes in 8-bit mode, version 0 lets the library pick the size, and
    // the final 1 keeps the letter case.
    QRcode *code = QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return {};
    const int modules = code->width;
    QImage image(print_document_builder::kQrPixels, print_document_builder::kQrPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const int side = print_document_builder::kQrPixels;
        for (int y = 0; y < modules; ++y) {
            for (int x = 0; x < modules; ++x) {
                // The lowest bit of a module's byte tells dark from light; the other bits carry
                // other information and must be masked off.
                if (!(code->data[y * modules + x] & 1))
                    continue;
                // Both edges come from the same rounded division, so neighbouring modules meet
                // without gap or overlap. With 21 modules the first covers pixels 0 to 3 and the
                // second 3 to 7, and the last ends exactly at 80.
                const int left = x * side / modules;
                const int top = y * side / modules;
                painter.fillRect(left, top, (x + 1) * side / modules - left, (y + 1) * side / modules - top, Qt::black);
            }
        }
    }
    QRcode_free(code);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

QByteArray PrintDocumentBuilder::build(const QList<Source> &sources, const QByteArray &qrPng)
{
    using namespace print_document_builder;
    // Missing or undecodable QR bytes leave a null image, and the document is then built without a
    // code instead of failing.
    const QImage qrImage = qrPng.isEmpty() ? QImage() : QImage::fromData(qrPng);
    const QImage *qr = qrImage.isNull() ? nullptr : &qrImage;

    QByteArray document;
    QBuffer output(&document);
    output.open(QIODevice::WriteOnly);
    {
        // Lives in an inner scope so that the painter and writer are gone before the document is
        // returned.
        PageSink sink(&output);
        for (const Source &source : sources) {
            if (!source.bytes)
                continue;
            const QImage *sourceQr = source.carriesQr ? qr : nullptr;
            switch (source.kind) {
            case SourceKind::pdf:
                pdfPages(sink, *source.bytes, sourceQr);
                break;
            case SourceKind::text:
                textPages(sink, *source.bytes, sourceQr);
                break;
            case SourceKind::image: {
                const QImage image = QImage::fromData(*source.bytes);
                if (image.isNull())
                    throw Error("an image could not be decoded");
                imagePage(sink, image, sourceQr);
                break;
            }
            }
        }
        sink.finish();
    }
    return document;
}

QFuture<std::optional<QByteArray>> PrintDocumentBuilder::buildOnWorker(
    QList<Source> sources, std::optional<QString> caseNo)
{
    // The sources and case number are moved into the task, so it does not depend on the caller's
    // objects. Standard exceptions are caught here and reach the caller as an empty result.
    return QtConcurrent::run([sources = std::move(sources), caseNo = std::move(caseNo)]() -> std::optional<QByteArray> {
        try {
            return build(sources, qrCodePng(caseNo));
        } catch (const std::exception &failure) {
            qCWarning(lcPrintDocument) << "print document not built:" << failure.what();
            return std::nullopt;
        }
    });
}
