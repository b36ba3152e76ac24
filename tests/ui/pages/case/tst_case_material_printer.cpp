// "一键打印": the chosen materials fetched from the fake service, built and
// printed through QPrinter into a PDF file, read back through QtPdf.
#include "ui/pages/case/litigation/case_material_printer.h"

#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/print_capture.h"
#include "support/print_fixtures.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/util/document_printer.h"
#include "ui/widgets/loading_overlay.h"

#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_case_material_printer {

using testsupport::CannedReply;
using testsupport::FakeService;
using Outcome = CaseMaterialPrinter::Outcome;

// Each fill stands for one source page, so a single sampled pixel tells which file a printed page
// came from: red, green and blue are the pages of one PDF, yellow is the converted Word file and
// cyan the picture.
const QColor kRed(0xF4, 0xA0, 0xA0);
const QColor kGreen(0xA0, 0xE0, 0xA0);
const QColor kBlue(0xA0, 0xC0, 0xF0);
const QColor kYellow(0xF0, 0xE0, 0x80);
const QColor kCyan(0x90, 0xE8, 0xE8);

// An entry without a file is made by passing nullopt for both the id and the suffix; need is the
// mark that the entry is chosen for printing.
CaseDocTemplateDetail entry(const QString &id, const std::optional<QString> &fileId,
    const std::optional<QString> &suffix, bool need)
{
    CaseDocTemplateDetail one;
    one.id = id;
    one.name = QStringLiteral("材料") + id;
    one.fileId = fileId;
    one.fileSuffix = suffix;
    one.need = need;
    return one;
}

// What a printed page shows: the colour at the content sample point (none
// for a text page) and whether it has the QR code, at the content's right
// edge or against a narrow block of short text lines.
struct Printed
{
    // Left invalid for a text page, which makes the page check skip the colour sample there.
    QColor colour;
    bool qr = false;
    bool narrow = false;
};

CannedReply canned(int status, const QByteArray &body, const QByteArray &type = "application/json")
{
    CannedReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = type;
    return reply;
}

// Table columns (a list of a type of this file is no meta type of its own).
struct Materials : QList<CaseDocTemplateDetail>
{
    using QList::QList;
};
struct PrintedPages : QList<Printed>
{
    using QList::QList;
};

} // namespace tst_case_material_printer

Q_DECLARE_METATYPE(tst_case_material_printer::Materials)
Q_DECLARE_METATYPE(tst_case_material_printer::PrintedPages)
Q_DECLARE_METATYPE(testsupport::CannedReply)

namespace tst_case_material_printer {


// QTest runs init and cleanup round each data row, so a row has its own replies, dialog count and
// output file; the service, the host window and the file bytes are shared by the whole run.
class TestCaseMaterialPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        m_window.resize(800, 600);
        m_window.show();
        LoadingOverlay::setHost(&m_window);
        // Written once: every page QPdfWriter writes costs two buffers of
        // megabytes, which the sanitizers make slow.
        m_pdf = testsupport::colourPagesPdf({ kRed, kGreen, kBlue });
        m_convertedWord = testsupport::colourPagesPdf({ kYellow });
        m_png = testsupport::pngOf(QSize(300, 200), kCyan);
    }

    void init()
    {
        m_service.reset();
        m_dialogs = 0;
        // The number goes up before use and is not set back, so the runs write printed-1.pdf,
        // printed-2.pdf and so on. The failure test relies on this: a file left by an earlier row
        // would break its check that nothing was written.
        m_output = m_dir.filePath(QStringLiteral("printed-%1.pdf").arg(++m_run));
        // The counter is handed over by address and read after the job: 1 when a document was
        // printed, 0 when there was nothing to print.
        testsupport::printIntoFile(m_output, &m_dialogs);
        // Word files are answered on the converter's route alone: f-word has no reply under
        // preview, so asking for it there would not bring the yellow page.
        const QString preview = QStringLiteral("/file-service/file/preview/");
        const QString converted = QStringLiteral("/file-service/fileConverter/word2PdfPreview/");
        pdfAt(preview + QStringLiteral("f-pdf"), m_pdf);
        pdfAt(converted + QStringLiteral("f-word"), m_convertedWord);
        m_service.reply("GET", preview + QStringLiteral("f-png"), canned(200, m_png, "image/png"));
        m_service.reply("GET", preview + QStringLiteral("f-txt"),
            canned(200, QStringLiteral("答辩意见：\n第一条").toUtf8(), "text/plain"));
    }

    void cleanup()
    {
        DocumentPrinter::setDialogRunner({});
        // A message stays for its time; the next test starts without one.
        LoadingOverlay::clear();
    }

    void printsTheChosenFilesInListOrder_data()
    {
        QTest::addColumn<Materials>("materials");
        QTest::addColumn<PrintedPages>("pages");
        QTest::addColumn<QStringList>("fetched");
        const auto pdf = entry(QStringLiteral("1"), QStringLiteral("f-pdf"), QStringLiteral("pdf"), true);
        const auto word = entry(QStringLiteral("2"), QStringLiteral("f-word"), QStringLiteral("docx"), true);
        const auto png = entry(QStringLiteral("3"), QStringLiteral("f-png"), QStringLiteral("png"), true);
        const auto txt = entry(QStringLiteral("4"), QStringLiteral("f-txt"), QStringLiteral("txt"), true);
        // Shares f-png with the chosen picture, so printing it by mistake would add a second cyan
        // page and a second fetch.
        auto unchosen = entry(QStringLiteral("5"), QStringLiteral("f-png"), QStringLiteral("png"), false);
        // Chosen but with nothing to fetch: it adds no page and no request, and as the first
        // chosen entry it also leaves the whole print without a QR code.
        const auto noFile = entry(QStringLiteral("6"), std::nullopt, std::nullopt, true);
        auto capitals = pdf;
        capitals.fileSuffix = QStringLiteral("PDF");
        // Three PDF pages, one Word page, one picture and one text page make six sheets; the QR
        // code is on the first alone.
        QTest::newRow("pdf, word, png, text; the unchosen entry left out")
            << Materials { pdf, unchosen, word, png, txt }
            << PrintedPages { { kRed, true }, { kGreen, false }, { kBlue, false }, { kYellow, false },
                   { kCyan, false }, { {}, false } }
            << QStringList { "preview/f-pdf", "word2PdfPreview/f-word", "preview/f-png", "preview/f-txt" };
        QTest::newRow("the first chosen entry has no file: no QR code")
            << Materials { noFile, png, pdf }
            << PrintedPages { { kCyan, false }, { kRed, false }, { kGreen, false }, { kBlue, false } }
            << QStringList { "preview/f-png", "preview/f-pdf" };
        QTest::newRow("a suffix in capitals is still a PDF")
            << Materials { capitals }
            << PrintedPages { { kRed, true }, { kGreen, false }, { kBlue, false } }
            << QStringList { "preview/f-pdf" };
        QTest::newRow("a text file first carries the QR code")
            << Materials { txt, png }
            << PrintedPages { { {}, true, true }, { kCyan, false } }
            << QStringList { "preview/f-txt", "preview/f-png" };
    }
    void printsTheChosenFilesInListOrder()
    {
        QFETCH(Materials, materials);
        QFETCH(PrintedPages, pages);
        QFETCH(QStringList, fetched);
        const Outcome outcome = testsupport::runTask(
            CaseMaterialPrinter::printDocument(materials, QStringLiteral("（2026）浙0106民初1234号")), 60000);
        QCOMPARE(int(outcome), int(Outcome::printed));
        QCOMPARE(m_dialogs, 1);
        QStringList sent;
        // The last two path parts name the route and the file: /file-service/file/preview/f-pdf
        // becomes preview/f-pdf.
        for (const auto &request : m_service.requests())
            sent << request.path.section(QLatin1Char('/'), -2);
        // Both lists are sorted because the order of the requests is left open; the order of the
        // files is checked on the printed pages instead.
        sent.sort();
        fetched.sort();
        QCOMPARE(sent, fetched);

        QPdfDocument document;
        document.load(m_output);
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QSizeF size = document.pagePointSize(i);
            // 210 x 297 mm at 72 points to the inch is 595.28 x 841.89 points; the tolerance of
            // one point takes up rounding.
            QVERIFY2(qAbs(size.width() - 595.28) < 1 && qAbs(size.height() - 841.89) < 1, "an A4 sheet");
            const QImage page = testsupport::renderedPage(document, i);
            if (pages[i].colour.isValid())
                QVERIFY2(testsupport::sameColour(page.pixelColor(testsupport::kContentSample), pages[i].colour),
                    qPrintable(QStringLiteral("page %1 shows another file").arg(i + 1)));
            // Every page is tested for the QR code, not just the first, so one repeated on a later
            // page fails too. The narrow flag chooses the edge at which it is looked for.
            const qreal right = pages[i].narrow ? testsupport::narrowBlockRight() : testsupport::contentRight();
            QCOMPARE(testsupport::hasQrModules(page, right), pages[i].qr);
        }
        // A spinner still up passes; an overlay of another kind, such as a message, does not.
        QVERIFY(!LoadingOverlay::current() || LoadingOverlay::current()->kind() == LoadingOverlay::Kind::spinner);
    }

    void nothingToPrintOpensNoDialog_data()
    {
        QTest::addColumn<Materials>("materials");
        QTest::addColumn<QString>("message");
        // An empty list and a list with nothing chosen end in the same outcome but give different
        // messages.
        QTest::newRow("no materials") << Materials {} << QStringLiteral("暂无组卷材料");
        QTest::newRow("none chosen") << Materials { entry(QStringLiteral("1"), QStringLiteral("f-pdf"), QStringLiteral("pdf"), false) }
                                     << QStringLiteral("请勾选组卷材料");
    }
    void nothingToPrintOpensNoDialog()
    {
        QFETCH(Materials, materials);
        QFETCH(QString, message);
        const Outcome outcome = testsupport::runTask(CaseMaterialPrinter::printDocument(materials, QStringLiteral("TJ-1")));
        QCOMPARE(int(outcome), int(Outcome::nothingToPrint));
        QCOMPARE(m_dialogs, 0);
        QVERIFY(m_service.requests().isEmpty());
        QCOMPARE(uitest::infoOverlayText(), message);
    }

    void aCancelledDialogFetchesNothing()
    {
        // Replaces the runner that init set and answers no at once. The lambda captures nothing,
        // so the coroutine needs no lambda object to stay alive while it runs.
        DocumentPrinter::setDialogRunner([](std::shared_ptr<QPrinter>) -> QCoro::Task<bool> { co_return false; });
        const Outcome outcome = testsupport::runTask(CaseMaterialPrinter::printDocument(
            { entry(QStringLiteral("1"), QStringLiteral("f-pdf"), QStringLiteral("pdf"), true) }, QStringLiteral("TJ-1")));
        QCOMPARE(int(outcome), int(Outcome::cancelled));
        QVERIFY(m_service.requests().isEmpty());
        QVERIFY(!LoadingOverlay::current());
    }

    void failuresShowThePrintError_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<CannedReply>("reply");
        QTest::newRow("the fetch fails") << "pdf" << canned(500, "{}");
        // The HTTP status is 200 here and the refusal is in the JSON body, so a check of the
        // status alone would take it for a file.
        QTest::newRow("the service refuses the file")
            << "pdf" << canned(200, R"({"code":500,"msg":"文件不存在","data":null})");
        QTest::newRow("a picture that is no picture") << "png" << canned(200, "not an image", "image/png");
        // The byte 0xFF occurs in no valid UTF-8 text, so decoding has to fail at the first byte.
        QTest::newRow("text that is not UTF-8") << "txt" << canned(200, "\xff\xfe", "text/plain");
    }
    void failuresShowThePrintError()
    {
        QFETCH(QString, suffix);
        QFETCH(CannedReply, reply);
        m_service.reply("GET", QStringLiteral("/file-service/file/preview/f-bad"), reply);
        // A good file stands before the bad one: a single failure must end the whole job, without
        // a PDF of the pages that did arrive.
        const Outcome outcome = testsupport::runTask(CaseMaterialPrinter::printDocument(
            { entry(QStringLiteral("1"), QStringLiteral("f-pdf"), QStringLiteral("pdf"), true),
                entry(QStringLiteral("2"), QStringLiteral("f-bad"), suffix, true) },
            QStringLiteral("TJ-1")));
        QCOMPARE(int(outcome), int(Outcome::failed));
        QCOMPARE(uitest::infoOverlayText(), QStringLiteral("打印出错"));
        QVERIFY(!QFile::exists(m_output));
    }

private:
    void pdfAt(const QString &path, const QByteArray &bytes)
    {
        m_service.reply("GET", path, canned(200, bytes, "application/pdf"));
    }


    FakeService m_service;
    QWidget m_window;
    QTemporaryDir m_dir;
    QString m_output;
    QByteArray m_pdf;
    QByteArray m_convertedWord;
    QByteArray m_png;
    int m_dialogs = 0;
    // Counts the calls of init over the whole run, unlike m_dialogs, which starts again at 0 for
    // each.
    int m_run = 0;
};

} // namespace tst_case_material_printer

CHENGXI_TEST(tst_case_material_printer::TestCaseMaterialPrinter);
#include "tst_case_material_printer.moc"
