// The case-file print document: built from fetched files, read back through QtPdf.
#include "util/print_document_builder.h"

#include "support/print_fixtures.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

#include <memory>

namespace tst_print_document_builder {

using Builder = PrintDocumentBuilder;
using Kind = PrintDocumentBuilder::SourceKind;

// What a built page should show: the colour at the content sample point (an
// invalid colour for a text page) and whether the QR box holds the code.
struct PageLook
{
    QColor colour;
    bool qr = false;
};

// Table columns (a list of a type of this file is no meta type of its own).
struct Sources : QList<PrintDocumentBuilder::Source>
{
    using QList::QList;
};
struct Pages : QList<PageLook>
{
    using QList::QList;
};

} // namespace tst_print_document_builder

// The macro has to be used at global scope, so the namespace is closed here and opened again
// below. The declarations must come before the table functions that use both types as columns.
Q_DECLARE_METATYPE(tst_print_document_builder::Sources)
Q_DECLARE_METATYPE(tst_print_document_builder::Pages)

namespace tst_print_document_builder {

// The six colours differ from one another, so the colour sampled on a built page tells which
// source, and which page of it, was drawn there. The pictures in the tests use kCyan, which none
// of the PDF pages use.
const QColor kRed(0xF4, 0xA0, 0xA0);
const QColor kGreen(0xA0, 0xE0, 0xA0);
const QColor kBlue(0xA0, 0xC0, 0xF0);
const QColor kYellow(0xF0, 0xE0, 0x80);
const QColor kViolet(0xD0, 0xB0, 0xF0);
const QColor kCyan(0x90, 0xE8, 0xE8);

// An empty optional means a file without bytes, which is not the same as bytes that cannot be
// read: the first gives no page, the second fails the whole build.
PrintDocumentBuilder::Source source(Kind kind, std::optional<QByteArray> bytes, bool qr = false)
{
    return { kind, std::move(bytes), qr };
}

// The document reads from the buffer rather than from a copy, so the buffer belongs to the caller
// and must outlive the result. Callers declare the buffer first, so that it is destroyed last.
std::unique_ptr<QPdfDocument> readBack(const QByteArray &bytes, QBuffer &buffer)
{
    // The data must be set before opening, because QBuffer refuses setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto document = std::make_unique<QPdfDocument>();
    document->load(&buffer);
    return document;
}


// The page's text as a reader finds it. The writer maps some CJK glyphs back
// to their compatibility code points (人 as the radical ⼈), which
// compatibility normalisation folds back.
QString pageText(QPdfDocument &document, int page)
{
    return document.getAllText(page).text().normalized(QString::NormalizationForm_KC);
}

class TestPrintDocumentBuilder : public QObject
{
    Q_OBJECT

private slots:
    // A Word suffix yields the pdf kind, and only isWord tells it apart: "docx" gives pdf and
    // true, "pdf" gives pdf and false.
    void suffixDecidesTheKind_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("word");
        QTest::newRow("pdf") << "pdf" << int(Kind::pdf) << false;
        QTest::newRow("PDF in capitals") << "PDF" << int(Kind::pdf) << false;
        QTest::newRow("docx") << "docx" << int(Kind::pdf) << true;
        QTest::newRow("Doc mixed case") << "Doc" << int(Kind::pdf) << true;
        QTest::newRow("TXT") << "TXT" << int(Kind::text) << false;
        QTest::newRow("png") << "png" << int(Kind::image) << false;
        // The suffix is compared as a whole, not by its beginning, and one that is not recognised
        // falls to the image kind.
        QTest::newRow("pdfx is no pdf") << "pdfx" << int(Kind::image) << false;
    }
    void suffixDecidesTheKind()
    {
        QFETCH(QString, suffix);
        QFETCH(int, kind);
        QFETCH(bool, word);
        QCOMPARE(int(Builder::kindOf(suffix)), kind);
        QCOMPARE(Builder::isWord(suffix), word);
    }

    void pagesFollowTheSourcesInOrder_data()
    {
        QTest::addColumn<Sources>("sources");
        QTest::addColumn<Pages>("pages");
        // Page counts differ per source (three, two and one), so a source that is dropped,
        // repeated or moved changes the page list.
        const QByteArray threePages = testsupport::colourPagesPdf({ kRed, kGreen, kBlue });
        const QByteArray converted = testsupport::colourPagesPdf({ kYellow, kViolet });
        const QByteArray png = testsupport::pngOf(QSize(400, 300), kCyan);
        // The flag belongs to a source, but the code goes only on that source's first page: 3 + 2
        // + 1 sources' pages make six, and pages two and three of the flagged PDF must have a
        // blank box.
        QTest::newRow("pdf, word, png: qr on the first page only")
            << Sources { source(Kind::pdf, threePages, true), source(Kind::pdf, converted), source(Kind::image, png) }
            << Pages { { kRed, true }, { kGreen }, { kBlue }, { kYellow }, { kViolet }, { kCyan } };
        QTest::newRow("png first carries the qr")
            << Sources { source(Kind::image, png, true), source(Kind::pdf, converted) }
            << Pages { { kCyan, true }, { kYellow }, { kViolet } };
        // The missing file is passed over without an error as long as another source gives a page:
        // 0 + 1 + 2 pages make three.
        QTest::newRow("a file without bytes gives no page")
            << Sources { source(Kind::pdf, std::nullopt), source(Kind::image, png), source(Kind::pdf, converted) }
            << Pages { { kCyan }, { kYellow }, { kViolet } };
        // The test function hands a QR image to every build, so in this row the missing flag alone
        // keeps the code off the pages.
        QTest::newRow("no qr when no source carries it")
            << Sources { source(Kind::pdf, converted), source(Kind::image, png) }
            << Pages { { kYellow }, { kViolet }, { kCyan } };
    }
    void pagesFollowTheSourcesInOrder()
    {
        QFETCH(Sources, sources);
        QFETCH(Pages, pages);
        QBuffer buffer;
        const auto document = readBack(Builder::build(sources, Builder::qrCodePng(QStringLiteral("（2026）浙0106民初1234号"))), buffer);
        QCOMPARE(document->status(), QPdfDocument::Status::Ready);
        // A wrong count ends the test here, before the loop asks the document for a page it does
        // not have.
        QCOMPARE(document->pageCount(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            // Sizes are compared with a tolerance of half a point, as they have passed through the
            // numbers written in the PDF.
            const QSizeF size = document->pagePointSize(i);
            QVERIFY2(qAbs(size.width() - Builder::kPageWidth) < 0.5 && qAbs(size.height() - Builder::kPageHeight) < 0.5,
                qPrintable(QStringLiteral("page %1 is not A4").arg(i + 1)));
            const QImage page = testsupport::renderedPage(*document, i);
            QVERIFY2(testsupport::sameColour(page.pixelColor(testsupport::kContentSample), pages[i].colour),
                qPrintable(QStringLiteral("page %1 shows another file").arg(i + 1)));
            if (pages[i].qr)
                QVERIFY2(testsupport::hasQrModules(page), qPrintable(QStringLiteral("page %1 has no QR code").arg(i + 1)));
            else
                QVERIFY2(testsupport::qrBoxIsBlank(page), qPrintable(QStringLiteral("page %1 has a QR code").arg(i + 1)));
        }
    }

    void aPageImageFillsTheContentWidthFromTheTopLeft()
    {
        // A wide picture: scaled up to the content width, its top on the margin.
        QBuffer buffer;
        // The width is twice the height, so at full content width the picture must be half that
        // width high. The checks below follow from this proportion.
        const auto document = readBack(
            Builder::build({ source(Kind::image, testsupport::pngOf(QSize(200, 100), kCyan)) }, {}), buffer);
        const QImage page = testsupport::renderedPage(*document, 0);
        // Values of contentRect serve directly as pixel positions, so these checks need the page
        // rendered at the scale that contentRect is given in.
        const QRectF area = Builder::contentRect();
        const int middle = int(area.top() + area.width() / 4); // the picture is half as high as wide
        // The samples lie two pixels inside the picture or three outside it, so a blended pixel on
        // the edge itself cannot decide a check.
        QVERIFY(testsupport::sameColour(page.pixelColor(int(area.left()) + 2, middle), kCyan));
        QVERIFY(testsupport::sameColour(page.pixelColor(int(area.right()) - 2, middle), kCyan));
        QVERIFY(testsupport::sameColour(page.pixelColor(int(area.left()) + 2, int(area.top()) + 2), kCyan));
        QCOMPARE(page.pixelColor(int(area.left()) - 3, middle), QColor(Qt::white));
        // Just below the expected bottom edge the page is white. A picture stretched to the height
        // of the content area would still be cyan here.
        QCOMPARE(page.pixelColor(int(area.left()) + 2, int(area.top() + area.width() / 2) + 3), QColor(Qt::white));
    }

    void longTextFlowsOntoFurtherPages_data()
    {
        QTest::addColumn<bool>("qrFirst");
        QTest::newRow("with the qr code") << true;
        QTest::newRow("without") << false;
    }
    void longTextFlowsOntoFurtherPages()
    {
        QFETCH(bool, qrFirst);
        const int lineCount = 100;
        QBuffer buffer;
        const auto document = readBack(Builder::build({ source(Kind::text, testsupport::numberedLines(lineCount), qrFirst),
                                                          source(Kind::image, testsupport::pngOf(QSize(40, 40), kCyan)) },
                                           Builder::qrCodePng(QStringLiteral("TJ-c-1001"))),
            buffer);
        // The last page is the picture's, so the text fills pages 0 to pages - 2, and at least
        // three pages in all means at least two of text.
        const int pages = document->pageCount();
        QVERIFY2(pages >= 3, "a hundred lines take more than one page");
        // Every line once, in order, across the text pages; the picture after them.
        int next = 1;
        for (int page = 0; page < pages - 1; ++page) {
            const QString text = pageText(*document, page);
            QVERIFY2(text.contains(QStringLiteral("第%1行").arg(next)), qPrintable(QStringLiteral("page %1").arg(page + 1)));
            while (next <= lineCount && text.contains(QStringLiteral("第%1行").arg(next)))
                ++next;
            // Short lines: the QR code lies against the narrow block's right edge.
            const QImage image = testsupport::renderedPage(*document, page);
            // Only the first text page may carry the code, and only if the source asked for it. It
            // sits beside the text, so the usual box stays blank even on that page.
            QCOMPARE(testsupport::hasQrModules(image, testsupport::narrowBlockRight()), page == 0 && qrFirst);
            QVERIFY(testsupport::qrBoxIsBlank(image));
        }
        // A line lost on the way stops the count at its number, so only a complete text reaches
        // 101.
        QCOMPARE(next, lineCount + 1);
        // No text on the last page shows that the picture starts a page of its own instead of
        // following the last lines.
        QVERIFY(pageText(*document, pages - 1).trimmed().isEmpty());
    }

    void chineseTextIsKeptAsText()
    {
        const QString line = QStringLiteral("借款合同第三条：借款人应按期还款。");
        QBuffer buffer;
        const auto document = readBack(Builder::build({ source(Kind::text, line.toUtf8(), true) }, {}), buffer);
        QCOMPARE(document->pageCount(), 1);
        // The expected line needs the same folding as the page text: the full-width ： becomes a
        // plain colon in both. Without it the comparison would fail on punctuation that is correct
        // on the page.
        QCOMPARE(pageText(*document, 0).simplified(), line.normalized(QString::NormalizationForm_KC));
    }

    void unreadableSourcesFailTheDocument_data()
    {
        QTest::addColumn<Sources>("sources");
        const QByteArray png = testsupport::pngOf(QSize(40, 40), kCyan);
        // The readable picture ahead of it does not save the document: one unreadable source fails
        // the whole build instead of being left out.
        QTest::newRow("a broken pdf") << Sources { source(Kind::image, png), source(Kind::pdf, QByteArray("%PDF-1.4 broken")) };
        // The declared kind picks the reader, not the content. These bytes are a valid PDF, but as
        // an image they cannot be decoded.
        QTest::newRow("pdf bytes read as an image")
            << Sources { source(Kind::image, testsupport::colourPagesPdf({ kRed })) };
        // None of these three bytes can occur in UTF-8. The blank before "bad" ends the hex
        // escape, which would otherwise swallow the letters b, a and d.
        QTest::newRow("text that is not utf-8") << Sources { source(Kind::text, QByteArray("\xff\xfe\xfa bad")) };
        // Each missing file alone would merely give no page. It is the total of zero pages that
        // raises the error, as in the row without sources.
        QTest::newRow("nothing gives a page") << Sources { source(Kind::pdf, std::nullopt), source(Kind::image, std::nullopt) };
        QTest::newRow("no source") << Sources {};
    }
    void unreadableSourcesFailTheDocument()
    {
        QFETCH(Sources, sources);
        QVERIFY_THROWS_EXCEPTION(PrintDocumentBuilder::Error, Builder::build(sources, {}));
    }

    void qrCode_data()
    {
        QTest::addColumn<std::optional<QString>>("caseNo");
        QTest::addColumn<bool>("made");
        QTest::newRow("a case number") << std::optional<QString>(QStringLiteral("（2026）浙0106民初1234号")) << true;
        QTest::newRow("no case number") << std::optional<QString>() << false;
        // Lower-case letters need the byte mode, where the largest QR code holds 2953 characters.
        // In capitals 4000 could still fit, as the alphanumeric mode holds up to 4296.
        QTest::newRow("too long for a qr code") << std::optional<QString>(QString(4000, QLatin1Char('x'))) << false;
    }
    void qrCode()
    {
        QFETCH(std::optional<QString>, caseNo);
        QFETCH(bool, made);
        // Bytes that hold no PNG load as a null image, so isNull covers the cases in which no code
        // was made.
        const QImage image = QImage::fromData(Builder::qrCodePng(caseNo), "PNG");
        QCOMPARE(!image.isNull(), made);
        if (made)
            QCOMPARE(image.size(), QSize(80, 80));
    }

    // A bad QR image is treated more mildly than a bad source: the build does not throw, and the
    // page appears without the code its source asked for.
    void anUnreadableQrImageLeavesTheBoxEmpty()
    {
        QBuffer buffer;
        const auto document = readBack(
            Builder::build({ source(Kind::pdf, testsupport::colourPagesPdf({ kRed }), true) }, QByteArray("not a png")), buffer);
        QVERIFY(testsupport::qrBoxIsBlank(testsupport::renderedPage(*document, 0)));
    }

    void theWorkerAnswersNothingOnFailure()
    {
        // The byte 0xff is not UTF-8, so the build fails on the worker. The failure must arrive as
        // an empty result, since result() would otherwise throw here.
        auto failed = Builder::buildOnWorker({ source(Kind::text, QByteArray("\xff")) }, QStringLiteral("TJ-1"));
        failed.waitForFinished();
        QVERIFY(!failed.result());
        // The worker takes the case number itself and makes the code from it, while build expects
        // a finished PNG.
        auto built = Builder::buildOnWorker({ source(Kind::text, QByteArray("一行"), true) }, QStringLiteral("TJ-1"));
        built.waitForFinished();
        QVERIFY(built.result());
        QBuffer buffer;
        const auto document = readBack(*built.result(), buffer);
        // One short line makes a narrow text block, so the code is looked for at that block's
        // right edge and not in the usual box.
        QVERIFY(testsupport::hasQrModules(testsupport::renderedPage(*document, 0), testsupport::narrowBlockRight()));
    }
};

} // namespace tst_print_document_builder

CHENGXI_TEST(tst_print_document_builder::TestPrintDocumentBuilder);
#include "tst_print_document_builder.moc"
