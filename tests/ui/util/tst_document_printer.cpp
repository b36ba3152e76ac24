// The print of a finished PDF: as it is where the printer takes PDF, drawn
// page by page elsewhere, and the job options a CUPS queue gets from the
// choices of the print dialog.
#include "support/print_fixtures.h"
#include "support/test_main.h"
#include "ui/util/document_printer.h"

#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace tst_document_printer {

// The pages are built in this order, red first, so page 0 is compared with red and page 1 with
// green; a swapped or repeated page then shows up as the wrong colour.
const QColor kRed(0xF4, 0xA0, 0xA0);
const QColor kGreen(0xA0, 0xE0, 0xA0);

class TestDocumentPrinter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFilePrintIsTheDocumentAsBuilt()
    {
        const QByteArray pdf = testsupport::colourPagesPdf({ kRed, kGreen });
        auto printer = DocumentPrinter::newPrinter(QStringLiteral("Document"));
        printer->setOutputFormat(QPrinter::PdfFormat);
        const QString path = m_dir.filePath(QStringLiteral("file.pdf"));
        printer->setOutputFileName(path);
        // Asking for the result waits for the worker, so the file is complete before it is opened
        // below.
        QVERIFY(DocumentPrinter::printOnWorker(printer, pdf).result());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Equality byte for byte tells the pass-through from a redraw: drawn pages could look the
        // same, but the printer would write a PDF of its own around them.
        QCOMPARE(written.readAll(), pdf);
    }

    void drawnPagesShowEachPageOnItsOwnSheet()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = m_dir.filePath(QStringLiteral("drawn.pdf"));
        printer.setOutputFileName(path);
        // Drawing is called directly here, so the file is a new PDF. It can only be compared by
        // what its pages show, not by its bytes.
        QVERIFY(DocumentPrinter::drawPages(printer, testsupport::colourPagesPdf({ kRed, kGreen })));
        QPdfDocument document;
        document.load(path);
        // This also catches a failed load: a document that did not load has no pages, so the test
        // stops here before any page is rendered.
        QCOMPARE(document.pageCount(), 2);
        QVERIFY(testsupport::sameColour(
            testsupport::renderedPage(document, 0).pixelColor(testsupport::kContentSample), kRed));
        QVERIFY(testsupport::sameColour(
            testsupport::renderedPage(document, 1).pixelColor(testsupport::kContentSample), kGreen));
    }

    void unreadablePdfPrintsNothing()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("none.pdf")));
        QVERIFY(!DocumentPrinter::drawPages(printer, QByteArrayLiteral("not a pdf")));
    }

    void dialogChoicesBecomeJobOptions_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        // A single copy yields neither a copies nor a handling option, although collate is true.
        // Colour and the full page range add nothing either, which leaves only sides and media.
        QTest::newRow("one copy, one side, colour, every page")
            << 1 << true << false << 0 << 0
            << QStringList { "sides=one-sided", "media=A4" };
        QTest::newRow("three collated copies in grey")
            << 3 << true << true << 0 << 0
            << QStringList { "copies=3", "multiple-document-handling=separate-documents-collated-copies",
                   "sides=one-sided", "print-color-mode=monochrome", "media=A4" };
        // The range 2 to 5 becomes "page-ranges=2-5", placed between sides and media. With more
        // than one copy, collate off is spelled out as its own handling value, not left away.
        QTest::newRow("two uncollated copies of pages 2 to 5")
            << 2 << false << false << 2 << 5
            << QStringList { "copies=2", "multiple-document-handling=separate-documents-uncollated-copies",
                   "sides=one-sided", "page-ranges=2-5", "media=A4" };
    }
    void dialogChoicesBecomeJobOptions()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, grey);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        auto printer = DocumentPrinter::newPrinter(QStringLiteral("Document"));
        printer->setCopyCount(copies);
        printer->setCollateCopies(collate);
        printer->setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
        // A from of 0 in a row stands for every page: the printer keeps its default range and to
        // is not used. Setting the numbers alone would not be enough, since the print range mode
        // tells whether they count.
        if (from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(from, to);
        }
        QStringList options;
        // Each pair is joined as "option=value", and the lists are compared in order, so the rows
        // above fix the sequence of the options as well as their values.
        for (const auto &[option, value] : DocumentPrinter::cupsOptions(*printer))
            options << QString::fromUtf8(option + '=' + value);
        QCOMPARE(options, expected);
    }

private:
    // Shared by the tests, which keep apart by using different file names. The directory goes with
    // the test object.
    QTemporaryDir m_dir;
};

} // namespace tst_document_printer

CHENGXI_TEST(tst_document_printer::TestDocumentPrinter);
#include "tst_document_printer.moc"
