/*
 * Drives the file preview, the network pictures and their cache, the thumbnail row, the review
 * panel and the full-page picture against fake HTTP services, and checks both what is shown and
 * what was requested. A test registers its canned reply first, then builds the widget, waits for
 * its state to leave loading, and compares the state, the content and the request count. The
 * services are reset before each test and data row, but the picture cache is a process-wide
 * singleton that lives on. Tests that count picture requests therefore depend on addresses no
 * earlier row has loaded.
 */
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/root/big_image_page.h"
#include "ui/router/navigator.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/net_image_widget.h"
#include "ui/widgets/right_window.h"
#include "view_model/base/file_loader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBuffer>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace tst_file_preview {

using testsupport::CannedReply;
using testsupport::FakeService;

// Slots ending in _data fill the table for the test of the same name, and Qt runs that test once
// for each row, with init() before each of them.
class TstFilePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void kindBySuffix_data();
    void kindBySuffix();
    void pdfReply_isShownAsPages();
    void pdfText_isReadToAssistiveTechnology();
    void wordGoesThroughTheConversion_data();
    void wordGoesThroughTheConversion();
    void errorEnvelope_showsLoadFailed();
    void text_data();
    void text();
    void loaderHandedIn_isAllThatIsAsked_data();
    void loaderHandedIn_isAllThatIsAsked();
    void image_tokenOnlyForTheServicesOwnHost();
    void image_failureShowsTheFallback();
    void image_decodedAtTheSizeShown_data();
    void image_decodedAtTheSizeShown();
    void image_askedTwiceAtOnceIsFetchedOnce_data();
    void image_askedTwiceAtOnceIsFetchedOnce();
    void netImage_standsInWhileLoadingAndOnFailure_data();
    void netImage_standsInWhileLoadingAndOnFailure();
    void netImage_noFileIdAsksNothing_data();
    void netImage_noFileIdAsksNothing();
    void reviewDialog_previewsInARightPanel_data();
    void reviewDialog_previewsInARightPanel();
    void thumbnail_bySuffix_data();
    void thumbnail_bySuffix();
    void thumbnails_wrapIntoRows_data();
    void thumbnails_wrapIntoRows();
    void thumbnail_tapOpensThePreviewAtIt();
    void bigPicture_fillsThePageUnderItsBar_data();
    void bigPicture_fillsThePageUnderItsBar();

private:
    // This one becomes the base URL in initTestCase(), so bare file ids resolve to it.
    FakeService m_service;
    // A second host that is never installed as the base URL, so its pictures are asked for by full
    // address and count as somebody else's.
    FakeService m_foreign;
    // Holds the cache's files for the whole run and is removed with the fixture. It is not emptied
    // between tests.
    QTemporaryDir m_cache;
};

namespace {
// Makes a real PDF in memory, so the widget's own parser is exercised and not just its request.
QByteArray onePagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("起诉状"));
    // Ending the painter finishes the PDF. Bytes read from the buffer before this would lack the
    // closing part of the file.
    painter.end();
    return buffer.data();
}

// Pages with a line of text each.
QByteArray pdfWithPages(const QStringList &lines)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The painter already stands on a first page, so a new one is begun only between lines.
        // Two lines give two pages, where a call at i = 0 would put a blank page in front.
        if (i > 0)
            writer.newPage();
        painter.drawText(100, 200, lines.at(i));
    }
    painter.end();
    return buffer.data();
}

// The descriptions a reader finds under a node, depth first.
QStringList descriptions(QAccessibleInterface *node)
{
    // A null node gives an empty list, which also covers a widget without an accessible interface.
    // A node's own description comes before those of its children, and empty ones are left out.
    QStringList found;
    if (!node)
        return found;
    if (!node->text(QAccessible::Description).isEmpty())
        found << node->text(QAccessible::Description);
    for (int i = 0; i < node->childCount(); ++i)
        found << descriptions(node->child(i));
    return found;
}

// The image has no alpha and PNG is lossless, so the colour comes back exactly. The full-page test
// relies on this when it looks for pixels equal to the colour it asked for.
QByteArray pngBytes(QSize size = QSize(8, 8), QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The status stays at the reply's default. Tests of failures set it on the returned value before
// registering it.
CannedReply bytesReply(const QByteArray &body, const QByteArray &type)
{
    CannedReply reply;
    reply.body = body;
    reply.contentType = type;
    return reply;
}

// A load run to its end: the picture, or none when it failed.
QCoro::Task<void> keepOutcome(
    QCoro::Task<QImage> load, std::shared_ptr<std::optional<QImage>> picture, std::shared_ptr<bool> done)
{
    // A failure is swallowed here and leaves the optional empty, while the flag is set either way,
    // so a waiter sees the end of a failed load too. The results sit behind shared pointers held
    // by the coroutine, which stay valid even if the test function returns before the load ends.
    try {
        *picture = co_await std::move(load);
    } catch (...) {
    }
    *done = true;
}

// A page's own loader: records what it is asked and answers its bytes.
class RecordingLoader final : public FileLoader
{
public:
    struct Asked
    {
        QString fileId;
        std::optional<QString> caseId;
        bool isWord = false;
    };

    // Notes the request and answers without suspending. Every call is answered with the same
    // bytes, whatever the file or kind, so a test sets m_bytes before it builds the preview.
    QCoro::Task<QByteArray> preview(QString fileId, std::optional<QString> caseId, bool isWord) override
    {
        Asked asked;
        asked.fileId = fileId;
        asked.caseId = caseId;
        asked.isWord = isWord;
        m_asked.append(asked);
        co_return m_bytes;
    }
    // Present to satisfy the interface. It ignores its arguments and answers an empty record.
    QCoro::Task<FileUploadInfo> upload(QString, Progress) override
    {
        FileUploadInfo none;
        co_return none;
    }
    QString previewUrl(const QString &fileId) const override { return fileId; }
    QMap<QString, QString> previewHeaders() const override { return {}; }

    // Kept in the order of the calls, so its size is the number of previews asked for.
    QList<Asked> m_asked;
    QByteArray m_bytes;
};

bool waitForState(FilePreviewWidget &preview)
{
    // The state is looked at before waiting because a change that has already happened sends no
    // further signal, and the wait would then run out its ten seconds. True means that loading
    // ended or that a change was signalled, not that the file was shown, so callers compare the
    // state themselves.
    QSignalSpy spy(&preview, &FilePreviewWidget::stateChanged);
    return preview.state() != FilePreviewWidget::State::loading || spy.wait(10000);
}
} // namespace

void TstFilePreview::initTestCase()
{
    // The base URL, the cache directory and the header source are global settings, made once here
    // before any widget asks for something.
    m_service.installAsBaseUrl();
    NetImageCache::instance().setDirectory(m_cache.path());
    // Supplies one fixed token. The picture tests check which hosts get to see it.
    NetImageCache::instance().setHeaderSource([] {
        return QMap<QString, QString> { { QStringLiteral("Authorization"), QStringLiteral("token-1") } };
    });
}

void TstFilePreview::init()
{
    // Runs before each data row as well, so request counts start from zero in every row.
    m_service.reset();
    m_foreign.reset();
}

void TstFilePreview::kindBySuffix_data()
{
    // The kind travels as an int in the table and is cast back on neither side, so a mismatch is
    // reported as two numbers.
    QTest::addColumn<std::optional<QString>>("fileId");
    QTest::addColumn<std::optional<QString>>("suffix");
    QTest::addColumn<int>("kind");
    const std::optional<QString> id(QStringLiteral("f1"));
    // Without an id the suffix no longer matters: even "pdf" gives missing.
    QTest::newRow("no id") << std::optional<QString>() << std::optional<QString>("pdf")
                           << int(FilePreviewWidget::Kind::missing);
    QTest::newRow("pdf") << id << std::optional<QString>("pdf") << int(FilePreviewWidget::Kind::document);
    QTest::newRow("docx") << id << std::optional<QString>("docx") << int(FilePreviewWidget::Kind::document);
    // Suffixes are matched by case, so "PDF" is not a document. It falls to image, the same kind
    // as a file without a suffix.
    QTest::newRow("capitals are an image")
        << id << std::optional<QString>("PDF") << int(FilePreviewWidget::Kind::image);
    QTest::newRow("txt") << id << std::optional<QString>("txt") << int(FilePreviewWidget::Kind::text);
    QTest::newRow("no suffix") << id << std::optional<QString>() << int(FilePreviewWidget::Kind::image);
}

void TstFilePreview::kindBySuffix()
{
    QFETCH(std::optional<QString>, fileId);
    QFETCH(std::optional<QString>, suffix);
    QFETCH(int, kind);
    QCOMPARE(int(FilePreviewWidget::kindOf(fileId, suffix)), kind);
}

void TstFilePreview::pdfReply_isShownAsPages()
{
    // The reply must be in place before the widget is built, since nothing after the constructor
    // tells it to load.
    m_service.reply(
        "GET", QStringLiteral("/file-service/file/preview/f1"), bytesReply(onePagePdf(), "application/pdf"));
    FilePreviewWidget preview(std::nullopt, QStringLiteral("f1"), QStringLiteral("pdf"));
    QVERIFY(waitForState(preview));
    QCOMPARE(preview.state(), FilePreviewWidget::State::shown);
    QVERIFY(preview.document());
    QCOMPARE(preview.document()->pageCount(), 1);
    // A PDF is fetched once and directly, with no further request for a conversion.
    QCOMPARE(m_service.requests().size(), 1);
}

void TstFilePreview::pdfText_isReadToAssistiveTechnology()
{
    // Two pages, so the test can tell whether text beyond the first page is read as well.
    m_service.reply("GET", QStringLiteral("/file-service/file/preview/f3"),
        bytesReply(
            pdfWithPages({ QStringLiteral("合作协议 第一条"), QStringLiteral("第二条 费用") }), "application/pdf"));
    FilePreviewWidget preview(std::nullopt, QStringLiteral("f3"), QStringLiteral("pdf"));
    preview.resize(400, 600);
    preview.show();
    QVERIFY(waitForState(preview));
    QCOMPARE(preview.state(), FilePreviewWidget::State::shown);
    const QStringList told = descriptions(QAccessible::queryAccessibleInterface(&preview));
    // The text of both pages is expected in a single description on one node, not in one for each
    // page.
    QCOMPARE(told.size(), 1);
    // Text taken from a PDF may be split by line breaks or several spaces, so each run of white
    // space is reduced to one space before comparing. The two pages then join as one sentence with
    // a single space between them.
    QCOMPARE(QString(told.first()).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")),
        QStringLiteral("合作协议 第一条 第二条 费用"));
}

void TstFilePreview::wordGoesThroughTheConversion_data()
{
    QTest::addColumn<std::optional<QString>>("caseId");
    QTest::addColumn<QString>("pathStart");
    QTest::newRow("no case") << std::optional<QString>() << "/file-service/file/word2PdfPreview";
    QTest::newRow("case document") << std::optional<QString>("c9") << "/order-service";
}

void TstFilePreview::wordGoesThroughTheConversion()
{
    QFETCH(std::optional<QString>, caseId);
    QFETCH(QString, pathStart);
    // Answers any path with a PDF, so the widget can reach the shown state whichever conversion
    // address it picks for the row.
    m_service.setFallback(
        [](const testsupport::RecordedRequest &) { return bytesReply(onePagePdf(), "application/pdf"); });
    FilePreviewWidget preview(caseId, QStringLiteral("w1"), QStringLiteral("docx"));
    QVERIFY(waitForState(preview));
    QCOMPARE(preview.state(), FilePreviewWidget::State::shown);
    QCOMPARE(m_service.requests().size(), 1);
    // Rules out the plain preview address. The slashes matter:
    // "/file-service/file/word2PdfPreview" does not contain "/file/preview/". The path is printed
    // when the check fails.
    QVERIFY2(!m_service.requests().first().path.contains(QStringLiteral("/file/preview/")),
        qPrintable(m_service.requests().first().path));
    m_service.setFallback({});
}

void TstFilePreview::errorEnvelope_showsLoadFailed()
{
    // The envelope carries a message of its own, yet the widget is expected to show its fixed
    // wording and not that message.
    m_service.replyEnvelope(
        "GET", QStringLiteral("/file-service/file/preview/f2"), 500, QStringLiteral("文件已删除"), Json());
    FilePreviewWidget preview(std::nullopt, QStringLiteral("f2"), QStringLiteral("pdf"));
    QVERIFY(waitForState(preview));
    QCOMPARE(preview.state(), FilePreviewWidget::State::failed);
    QCOMPARE(preview.shownText(), QStringLiteral("加载失败"));
}

void TstFilePreview::text_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8") << QByteArray("还款计划\n第一期") << 200 << "还款计划\n第一期";
    // An empty file is a valid text and shows as nothing, which keeps it apart from the failure
    // row, where the fixed wording replaces the body "oops".
    QTest::newRow("empty") << QByteArray() << 200 << "";
    QTest::newRow("failure") << QByteArray("oops") << 500 << "加载失败";
}

void TstFilePreview::text()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, expected);
    CannedReply reply = bytesReply(body, "text/plain");
    reply.status = status;
    m_service.reply("GET", QStringLiteral("/file-service/file/preview/t1"), reply);
    FilePreviewWidget preview(std::nullopt, QStringLiteral("t1"), QStringLiteral("txt"));
    // The failing row gets past this wait too, because failing also ends loading. The shown text
    // is what separates the rows.
    QVERIFY(waitForState(preview));
    QCOMPARE(preview.shownText(), expected);
}

void TstFilePreview::loaderHandedIn_isAllThatIsAsked_data()
{
    QTest::addColumn<std::optional<QString>>("caseId");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("isWord");
    QTest::newRow("text") << std::optional<QString>() << "txt" << false;
    QTest::newRow("pdf") << std::optional<QString>() << "pdf" << false;
    // Only this row expects isWord, and it also carries a case id, so the test sees that both
    // reach the loader unchanged.
    QTest::newRow("a case's Word document") << std::optional<QString>(QStringLiteral("c1")) << "docx" << true;
}

void TstFilePreview::loaderHandedIn_isAllThatIsAsked()
{
    QFETCH(std::optional<QString>, caseId);
    QFETCH(QString, suffix);
    QFETCH(bool, isWord);
    // Declared before the preview so that it is destroyed after it.
    RecordingLoader loader;
    // These bytes are not a PDF, so the pdf and docx rows check just what the loader was asked.
    // The shown text is compared for txt alone.
    loader.m_bytes = QByteArray("来自页面");
    FilePreviewWidget preview(loader, caseId, QStringLiteral("f9"), suffix);
    QVERIFY(waitForState(preview));
    QCOMPARE(loader.m_asked.size(), 1);
    QCOMPARE(loader.m_asked.first().fileId, QStringLiteral("f9"));
    QCOMPARE(loader.m_asked.first().caseId, caseId);
    QCOMPARE(loader.m_asked.first().isWord, isWord);
    if (suffix == QLatin1String("txt"))
        QCOMPARE(preview.shownText(), QStringLiteral("来自页面"));
    // With a loader handed in, the widget must not turn to the file service as well.
    QVERIFY(m_service.requests().isEmpty());
}

void TstFilePreview::image_tokenOnlyForTheServicesOwnHost()
{
    m_service.reply("GET", QStringLiteral("/file-service/file/preview/img1"), bytesReply(pngBytes(), "image/png"));
    m_foreign.reply("GET", QStringLiteral("/pic.png"), bytesReply(pngBytes(), "image/png"));

    // A bare id is resolved to the service's preview path, while the full address further down is
    // used as it stands.
    MyImageWidget own(70, QStringLiteral("img1"), 124, {});
    // The spy is attached after construction, which works because a first load needs the event
    // loop and cannot finish before wait() runs it.
    QSignalSpy ownDone(&own, &MyImageWidget::stateChanged);
    QVERIFY(ownDone.wait(10000));
    QCOMPARE(own.state(), MyImageWidget::State::loaded);
    QCOMPARE(m_service.requests().first().header("Authorization"), QByteArray("token-1"));

    MyImageWidget foreign(70, m_foreign.baseUrl() + QStringLiteral("/pic.png"), 124, {});
    QSignalSpy foreignDone(&foreign, &MyImageWidget::stateChanged);
    QVERIFY(foreignDone.wait(10000));
    QCOMPARE(foreign.state(), MyImageWidget::State::loaded);
    QCOMPARE(m_foreign.requests().size(), 1);
    // The token belongs to the service. Sending it along with a picture from another host would
    // give it away, so the header must be absent and not merely empty.
    QVERIFY(!m_foreign.requests().first().hasHeader("Authorization"));

    // A second showing comes from the cache.
    MyImageWidget again(70, QStringLiteral("img1"), 124, {});
    // There is no wait here: a cached picture has to be loaded by the time the constructor
    // returns, and the request count stays at one.
    QCOMPARE(again.state(), MyImageWidget::State::loaded);
    QCOMPARE(m_service.requests().size(), 1);
}

void TstFilePreview::image_failureShowsTheFallback()
{
    // No reply is registered for this id, and the load is expected to fail for that reason.
    MyImageWidget missing(44, QStringLiteral("gone"), 44, {});
    QSignalSpy done(&missing, &MyImageWidget::stateChanged);
    QVERIFY(done.wait(10000));
    QCOMPARE(missing.state(), MyImageWidget::State::failed);
}

void TstFilePreview::image_decodedAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("decoded");
    // The larger of 40/400 and 40/300 is the scale that covers the box. At 40/300 the height
    // becomes 40 and the width 53.3, kept as 53.
    QTest::newRow("a photo shrinks to cover the box") << QSize(400, 300) << QSize(40, 40) << QSize(53, 40);
    // Covering the box would need a scale of 4, the larger of 40/20 and 40/10. Pictures are never
    // enlarged in decoding here, so the size stays. The strip below is the same case, with 40/10
    // for its height.
    QTest::newRow("a smaller picture stays") << QSize(20, 10) << QSize(40, 40) << QSize(20, 10);
    QTest::newRow("a strip narrower than the box stays") << QSize(100, 10) << QSize(40, 40) << QSize(100, 10);
    // A default QSize is invalid and stands for no limit.
    QTest::newRow("no box: whole") << QSize(400, 300) << QSize() << QSize(400, 300);
}

void TstFilePreview::image_decodedAtTheSizeShown()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, decoded);
    // The address spells out both sizes, so each row has a cache entry of its own. With a shared
    // address a later row would find the earlier picture and make no request.
    const QString path = QStringLiteral("/sized/%1x%2-%3x%4.png")
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(box.width())
                             .arg(box.height());
    m_foreign.reply("GET", path, bytesReply(pngBytes(picture), "image/png"));
    const QString address = m_foreign.baseUrl() + path;
    // From the network, then from the cache's file.
    QCOMPARE(testsupport::runTask(NetImageCache::instance().load(address, box)).size(), decoded);
    QCOMPARE(testsupport::runTask(NetImageCache::instance().load(address, box)).size(), decoded);
    // One request for two loads shows that the second did not go to the network.
    QCOMPARE(m_foreign.requests().size(), 1);
}

void TstFilePreview::image_askedTwiceAtOnceIsFetchedOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("loaded") << 200;
    QTest::newRow("failed") << 404;
}

// Two views ask for one picture at once: one request, and each gets the
// answer at its own size (or the failure); a later ask finds the picture
// kept, or asks again for one that failed.
void TstFilePreview::image_askedTwiceAtOnceIsFetchedOnce()
{
    QFETCH(int, status);
    // The status is part of the path, so the failing row cannot be served the picture the first
    // row left in the cache.
    const QString path = QStringLiteral("/shared/%1.png").arg(status);
    CannedReply reply = bytesReply(pngBytes(QSize(400, 300)), "image/png");
    reply.status = status;
    m_foreign.reply("GET", path, reply);
    const QString address = m_foreign.baseUrl() + path;
    // One limited and one unlimited size, so a shared download still has to yield two different
    // pictures.
    const QList<QSize> boxes { QSize(40, 40), QSize() };
    QList<std::shared_ptr<std::optional<QImage>>> pictures;
    QList<std::shared_ptr<bool>> done;
    // Both loads are started before the event loop runs again, which makes them overlap. Each task
    // object goes at the end of its pass while its coroutine carries on, so the results are read
    // through the shared pointers.
    for (const QSize &box : boxes) {
        pictures << std::make_shared<std::optional<QImage>>();
        done << std::make_shared<bool>(false);
        [[maybe_unused]] auto running
            = keepOutcome(NetImageCache::instance().load(address, box), pictures.last(), done.last());
    }
    QTRY_VERIFY(*done.at(0) && *done.at(1));
    QCOMPARE(m_foreign.requests().size(), 1);
    if (status == 200) {
        // An empty optional becomes a null image of size 0 by 0, so a missing picture fails the
        // comparison instead of being read while absent.
        QCOMPARE(pictures.at(0)->value_or(QImage()).size(), QSize(53, 40));
        QCOMPARE(pictures.at(1)->value_or(QImage()).size(), QSize(400, 300));
    } else {
        // The star reaches the optional behind the shared pointer. This checks that no picture
        // came, not that the pointer is null.
        QVERIFY(!*pictures.at(0));
        QVERIFY(!*pictures.at(1));
    }
    // Afterwards: the picture kept, or the failure asked again.
    bool loaded = true;
    // This runner lets the load's exception through, so a failure can be told from a picture.
    try {
        static_cast<void>(testsupport::runTaskThrowing(NetImageCache::instance().load(address)));
    } catch (...) {
        loaded = false;
    }
    QCOMPARE(loaded, status == 200);
    // A kept picture leaves the count at 1. A failure is not remembered, so asking again makes it
    // 2.
    QCOMPARE(m_foreign.requests().size(), status == 200 ? 1 : 2);
}

void TstFilePreview::netImage_standsInWhileLoadingAndOnFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("after");
    QTest::newRow("loaded") << 200 << QString();
    QTest::newRow("failed") << 404 << QStringLiteral("error");
}

void TstFilePreview::netImage_standsInWhileLoadingAndOnFailure()
{
    QFETCH(int, status);
    QFETCH(QString, after);
    CannedReply reply = bytesReply(pngBytes(), "image/png");
    reply.status = status;
    // Holds the answer back so that the placeholder is still standing when it is examined.
    reply.delayMs = 50;
    const QString id = QStringLiteral("slow%1").arg(status);
    m_service.reply("GET", QStringLiteral("/file-service/file/preview/") + id, reply);

    // Makes a builder for a small named widget. The inner lambda copies the name, because the
    // outer parameter is a reference that may be gone when the view calls the builder.
    const auto named = [](const QString &name) {
        return [name](QWidget *parent) {
            auto *view = new QWidget(parent);
            view->setObjectName(name);
            view->setFixedSize(20, 20);
            return view;
        };
    };
    NetImageWidget::Options options;
    options.height = 40;
    options.placeholder = named(QStringLiteral("placeholder"));
    options.width = 60;
    std::unique_ptr<NetImageWidget> view(buildAPPNetImageWidget(named("error"), ImageFit::cover, id, options));
    QCOMPARE(view->size(), QSize(60, 40));
    QVERIFY(view->standIn());
    QCOMPARE(view->standIn()->objectName(), QStringLiteral("placeholder"));
    // A stand-in smaller than the box is centred in it.
    QCOMPARE(view->standIn()->geometry(), QRect(20, 10, 20, 20));

    QSignalSpy done(view.get(), &NetImageWidget::stateChanged);
    QVERIFY(done.wait(10000));
    QCOMPARE(view->state(), status == 200 ? NetImageWidget::State::loaded : NetImageWidget::State::failed);
    QCOMPARE(view->standIn() ? view->standIn()->objectName() : QString(), after);
    // The placeholder must be gone from the children and not just hidden: none are left after
    // loading, and only the error mark after a failure.
    QCOMPARE(view->findChildren<QWidget *>().size(), after.isEmpty() ? 0 : 1);
}

void TstFilePreview::netImage_noFileIdAsksNothing_data()
{
    QTest::addColumn<std::optional<QString>>("image");
    QTest::newRow("absent") << std::optional<QString>();
    // A present but empty value differs from an absent one in the type, but both have to be
    // treated as no id. The same holds for one made of spaces.
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("blank") << std::optional<QString>(QStringLiteral("  "));
}

// No file id names no file: the stand-in shows at once and the file service
// is asked nothing (a signed-in user without an avatar asked it for "").
void TstFilePreview::netImage_noFileIdAsksNothing()
{
    QFETCH(std::optional<QString>, image);
    const ImageViewBuilder errorBuilder = [](QWidget *parent) {
        auto *mark = new QWidget(parent);
        mark->setObjectName(QStringLiteral("error"));
        return mark;
    };
    std::unique_ptr<NetImageWidget> view(buildAPPNetImageWidget(errorBuilder, ImageFit::none, image));
    // Checked straight after construction with no event loop in between, so the view may not pass
    // through loading first.
    QVERIFY(view->address().isEmpty());
    QCOMPARE(view->state(), NetImageWidget::State::failed);
    QVERIFY(view->standIn());
    QCOMPARE(view->standIn()->objectName(), QStringLiteral("error"));
    // A picture with an id, asked for after it, arrives; nothing came before it.
    std::unique_ptr<NetImageWidget> other(buildAPPNetImageWidget({}, ImageFit::none, QStringLiteral("f-after")));
    // This id has no reply, so the wait is for loading to end and not for success. The request is
    // recorded in either case.
    QTRY_VERIFY(other->state() != NetImageWidget::State::loading);
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(m_service.requests().first().path, QStringLiteral("/file-service/file/preview/f-after"));
}

void TstFilePreview::reviewDialog_previewsInARightPanel_data()
{
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("default title") << std::optional<QString>() << QStringLiteral("文件预览");
    QTest::newRow("given title") << std::optional<QString>(QStringLiteral("起诉状")) << QStringLiteral("起诉状");
}

void TstFilePreview::reviewDialog_previewsInARightPanel()
{
    QFETCH(std::optional<QString>, title);
    QFETCH(QString, shownTitle);
    m_service.reply(
        "GET", QStringLiteral("/file-service/file/preview/f1"), bytesReply(onePagePdf(), "application/pdf"));
    QWidget window;
    window.resize(880, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The task is kept while the panel is open, and its result is collected after the panel is
    // closed below.
    auto task = showFileReviewDialog(&window, QStringLiteral("f1"), title, QStringLiteral("pdf"));
    auto *panel = window.findChild<RightWindow *>();
    QVERIFY(panel);
    QCOMPARE(panel->panel()->width(), 400); // 880 / 2.2
    // The title may be in any label of the panel, so all of them are searched.
    bool titled = false;
    for (QLabel *label : panel->findChildren<QLabel *>())
        titled = titled || label->text() == shownTitle;
    QVERIFY(titled);
    auto *preview = panel->findChild<FilePreviewWidget *>();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget()->layout()->contentsMargins(), QMargins(16, 0, 16, 0));
    QVERIFY(waitForState(*preview));
    QCOMPARE(preview->state(), FilePreviewWidget::State::shown);

    // Closing the panel is what lets the task complete, so it comes before the task is run to its
    // end. Closed this way the dialog yields an empty QVariant.
    panel->finish();
    QCOMPARE(testsupport::runTask(std::move(task)), QVariant());
}

void TstFilePreview::thumbnail_bySuffix_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("document");
    for (const char *suffix : { "doc", "docx", "pdf", "txt" })
        QTest::newRow(suffix) << QString::fromLatin1(suffix) << true;
    // Matched by case, as in the preview's own choice of kind.
    QTest::newRow("capitals are an image") << QStringLiteral("PDF") << false;
    QTest::newRow("png") << QStringLiteral("png") << false;
    QTest::newRow("none") << QString() << false;
}

void TstFilePreview::thumbnail_bySuffix()
{
    QFETCH(QString, suffix);
    QFETCH(bool, document);
    std::unique_ptr<QWidget> thumbnail(FileListReviewWidget::buildPreviewWidget(QStringLiteral("f1"), suffix));
    // Both casts are checked, so a document is a label and not a picture widget, and the other way
    // round for the rest.
    QCOMPARE(qobject_cast<QLabel *>(thumbnail.get()) != nullptr, document);
    QCOMPARE(qobject_cast<MyImageWidget *>(thumbnail.get()) != nullptr, !document);
}

void TstFilePreview::thumbnails_wrapIntoRows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<int>("height");
    // Tiles 44 wide with 8 to their right and 8 between: a new one every 60.
    QTest::newRow("one row") << 400 << QList<QPoint> { { 0, 8 }, { 60, 8 }, { 120, 8 } } << 52;
    // 112 is the exact limit for two: the second tile starts at 60 and needs 44 plus 8 to its
    // right. The third starts a row 52 lower, at y = 60, and two rows of 52 make 104.
    QTest::newRow("two per row") << 112 << QList<QPoint> { { 0, 8 }, { 60, 8 }, { 0, 60 } } << 104;
    // A row takes at least one tile even when it does not fit, so three tiles make three rows and
    // 3 * 52 = 156.
    QTest::newRow("narrower than a tile") << 30 << QList<QPoint> { { 0, 8 }, { 0, 60 }, { 0, 112 } } << 156;
}

void TstFilePreview::thumbnails_wrapIntoRows()
{
    QFETCH(int, width);
    QFETCH(QList<QPoint>, positions);
    QFETCH(int, height);
    // Three default entries are enough, since the layout depends on how many tiles there are and
    // not on the files.
    FileListReviewWidget row({ {}, {}, {} });
    QCOMPARE(row.heightForWidth(width), height);
    row.resize(width, height);
    // Positions are read only after the row has its size and is shown, so that the layout has been
    // applied.
    row.show();
    QList<QPoint> shown;
    for (QWidget *tile : row.tiles()) {
        QCOMPARE(tile->size(), QSize(44, 44));
        shown << tile->pos();
    }
    QCOMPARE(shown, positions);
    // An empty list takes up no height, not even the space above a first row.
    QCOMPARE(FileListReviewWidget({}).heightForWidth(width), 0);
}

void TstFilePreview::thumbnail_tapOpensThePreviewAtIt()
{
    FileUploadInfo pdf;
    pdf.id = QStringLiteral("f1");
    pdf.fileSuffix = QStringLiteral("pdf");
    FileUploadInfo picture;
    picture.id = QStringLiteral("f2");
    FileUploadInfo noId;
    noId.fileSuffix = QStringLiteral("jpg");

    // These locals are captured by reference in the route builders, so they are declared before
    // the navigator and outlive it.
    QList<RouteSettings> opened;
    FileListReviewWidget *row = nullptr;
    Navigator navigator(
        [&](const RouteSettings &settings) {
            opened << settings;
            return std::make_unique<Route>([&] {
                auto *page = new QWidget;
                // The row is built for the first page alone. The page opened by the tap stays
                // empty, and the pointer keeps naming the row that was clicked.
                if (!row)
                    row = new FileListReviewWidget({ pdf, picture, noId }, page);
                return page;
            });
        },
        QStringLiteral("/"));
    navigator.resize(400, 300);
    navigator.show();
    QVERIFY(row);
    QTest::mouseClick(row->tiles().at(1), Qt::LeftButton);
    // The start page is the first entry in the list and the tap adds the second.
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(opened.last().name, QStringLiteral("bigImagePreview"));
    const QVariantMap arguments = opened.last().arguments.toMap();
    // The third file has no id and the second no suffix. Both are passed on as empty strings,
    // which keeps the two lists the same length and in step with the page index.
    QCOMPARE(arguments.value("urls").toStringList(), QStringList({ "f1", "f2", "" }));
    QCOMPARE(arguments.value("initialPage").toInt(), 1);
    QCOMPARE(arguments.value("fileSuffixes").toStringList(), QStringList({ "pdf", "", "jpg" }));
}

void TstFilePreview::bigPicture_fillsThePageUnderItsBar_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<int>("index");
    QTest::newRow("one picture") << QStringList { "big1" } << 0;
    QTest::newRow("the second of three") << QStringList { "other1", "big1", "other2" } << 1;
}

void TstFilePreview::bigPicture_fillsThePageUnderItsBar()
{
    QFETCH(QStringList, urls);
    QFETCH(int, index);
    // Twice as wide as high, and larger than the page: it shrinks to the page's width.
    const QColor colour(0x20, 0x80, 0xC0);
    // Only this picture gets a reply. The neighbours in the second row have none and are not
    // waited for.
    m_service.reply("GET", QStringLiteral("/file-service/file/preview/big1"),
        bytesReply(pngBytes(QSize(1600, 800), colour), "image/png"));
    QVariantMap arguments;
    arguments.insert(QStringLiteral("urls"), urls);
    arguments.insert(QStringLiteral("initialPage"), index);
    std::unique_ptr<BigImagePage> page(BigImagePage::fromArguments(arguments));
    page->resize(600, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    MyImageWidget *picture = nullptr;
    for (MyImageWidget *each : page->findChildren<MyImageWidget *>()) {
        if (each->address().endsWith(QStringLiteral("/big1")))
            picture = each;
    }
    QVERIFY(picture);
    QCOMPARE(page->currentPage(), index);
    // The cache may still hold the picture from the first row, so it can be loaded before this
    // point. Polling the state accepts that, where waiting for a signal would not.
    QTRY_COMPARE(picture->state(), MyImageWidget::State::loaded);

    // The body under the bar is the picture's.
    const QRect bar = page->findChild<MyAppBar *>()->geometry();
    const QRect shown(picture->mapTo(page.get(), QPoint(0, 0)), picture->size());
    // QRect::bottom() is the last line inside the bar, so the body starts one below it and takes
    // the rest of the 500.
    QCOMPARE(shown, QRect(0, bar.bottom() + 1, 600, 500 - bar.height()));

    // Drawn whole across the width and centred, its sides kept in proportion.
    const QImage grabbed = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Starts as a null rectangle and grows with each matching pixel, ending as the bounding box of
    // the picture as drawn.
    QRect drawn;
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            if (grabbed.pixelColor(x, y) == colour)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // 1600 by 800 scaled by 600 / 1600 = 0.375 gives 600 by 300. The height may be off by two,
    // because edge lines blended with the background do not match the colour exactly.
    QCOMPARE(drawn.width(), 600);
    QVERIFY(qAbs(drawn.height() - 300) <= 2);
    QVERIFY(qAbs(drawn.center().y() - shown.center().y()) <= 1);
}

} // namespace tst_file_preview

// The .moc include after this is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code compiled in with it.
CHENGXI_TEST(tst_file_preview::TstFilePreview);
#include "tst_file_preview.moc"
