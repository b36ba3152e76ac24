/*
 * Exercises DocumentTemplatePage end to end: loading a template, replacing it through a file
 * dialog and an upload, and downloading it through a save dialog. The network is a fake service
 * and both dialogs are replaced by coroutines, so a test decides what is picked and when. The
 * usual order is to register replies, open the page, wait for the button that appears after
 * loading, install a dialog runner if none is set yet, and click. Results are read from the
 * overlay text, the toast sink, the recorded requests and the page's model.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/app_router.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/view_model/group_volume_replace_model.h"
#include "ui/router/navigator.h"
#include "ui/util/k_file_picker.h"
#include "ui/util/k_file_saver.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "view_model/base/toast_sink.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace tst_document_template_page {

using testsupport::CannedReply;
using testsupport::FakeService;

// The id "t/1" contains a slash, which must travel as %2F to stay within one path segment.
const QString kDetail = QStringLiteral("/order-service/evidenceDetail/findByDetailId/t%2F1");
const QString kUpload = QStringLiteral("/file-service/file/upload");
const QString kAssetReplace = QStringLiteral("/order-service/evidenceDetail/assetPkgReplace");
const QString kCaseReplace = QStringLiteral("/order-service/evidenceDetail/caseReplace/");
const QString kDownload = QStringLiteral("/file-service/file/downLoad/f1");

Json loadedTemplate(const Json &titleName, const Json &suffix)
{
    // Both assetPkgId and caseId are null in the answer, so the level ids expected in the
    // replacement bodies can come only from the entry the page was opened with.
    return Json { { "id", "t/1" }, { "projectEvidenceId", "pe1" }, { "catalogId", "cat1" }, { "code", "0101" },
        { "name", "起诉状" }, { "titleName", titleName }, { "projectId", "p1" }, { "assetPkgId", nullptr },
        { "caseId", nullptr }, { "isTemplate", true }, { "fileId", "f1" }, { "fileSuffix", suffix }, { "need", "0" } };
}

QString overlayText()
{
    LoadingOverlay *overlay = LoadingOverlay::current();
    // A spinner counts as no text, and so does a missing overlay. Tests can thus wait for the
    // final message without tripping over the progress display before it.
    return overlay && overlay->kind() != LoadingOverlay::Kind::spinner ? overlay->text() : QString();
}

class TestDocumentTemplatePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        QVERIFY(m_dir.isValid());
        m_word = m_dir.filePath(QStringLiteral("新起诉状.docx"));
        // The file is closed and flushed when this local goes out of scope, so the bytes are on
        // disk before any test uploads them. The directory is a member because the path must stay
        // valid for the whole run.
        QFile file(m_word);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PK word bytes");
    }
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get());
        // The overlay's host is set again for every test, since the previous window has been
        // destroyed.
        LoadingOverlay::setHost(m_window.get());
    }
    void cleanup()
    {
        // The runners are set statically and some of them capture a test's locals by reference, so
        // they must not outlast the test that installed them.
        KFilePicker::setDialogRunner({});
        KFileSaver::setDialogRunner({});
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void replacementBodyOfEachLevel_data();
    void replacementBodyOfEachLevel();
    void failedUploadKeepsTheTemplate();
    void cancelledDialogSendsNothing_data();
    void cancelledDialogSendsNothing();
    void downloadSuggestsAPlainName_data();
    void downloadSuggestsAPlainName();
    void failedDownloadLeavesNoFile();
    void secondClickReplacesNothing();
    void routeOpensTheCaseLevel();

private:
    DocumentTemplatePage *open(bool isAssetLevel, const Json &loaded = loadedTemplate("民事起诉状", "docx"))
    {
        // The reply is registered before the page is constructed, so it is in place whenever the
        // page asks for its template.
        m_service.replyData("GET", kDetail, loaded);
        CaseDocTemplateDetail entry;
        entry.id = QStringLiteral("t/1");
        entry.isTemplate = true;
        // Exactly one of the two ids is set, matching the level flag; the replacement request has
        // to carry that one.
        if (isAssetLevel)
            entry.assetPkgId = QStringLiteral("6001");
        else
            entry.caseId = QStringLiteral("c-9");
        auto *page = new DocumentTemplatePage(entry, isAssetLevel, m_window.get());
        page->resize(m_window->size());
        page->show();
        return page;
    }
    MyButton *button(DocumentTemplatePage *page, const char *name)
    {
        // Returns null until the page has built the button, which is why callers wait on it before
        // clicking.
        return page->findChild<MyButton *>(QString::fromLatin1(name));
    }
    void pickWord()
    {
        // Copied to a local so that the lambda holds its own path and does not capture the test
        // object.
        const QString path = m_word;
        KFilePicker::setDialogRunner(
            [path](QString, bool) -> QCoro::Task<QStringList> { co_return QStringList { path }; });
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
    QString m_word;
};

void TestDocumentTemplatePage::replacementBodyOfEachLevel_data()
{
    QTest::addColumn<bool>("isAssetLevel");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    // Bodies are compared as text, so key order counts. The asset body has no caseId key at all,
    // while the case body keeps assetPkgId as an explicit null. In both, the catalog and project
    // ids match the loaded template, and the name, suffix, address and size match the upload's
    // answer.
    QTest::newRow("asset package") << true << kAssetReplace
                                   << R"({"id":"t/1","assetPkgId":"6001","projectEvidenceId":"pe1","fileId":"up1",)"
                                      R"("catalogId":"cat1","projectId":"p1","name":"新起诉状","fileSuffix":"docx",)"
                                      R"("fileUrl":"http://files/up1","fileSize":13})";
    QTest::newRow("case") << false << kCaseReplace
                          << R"({"id":"t/1","assetPkgId":null,"caseId":"c-9","projectEvidenceId":"pe1","fileId":"up1",)"
                             R"("catalogId":"cat1","projectId":"p1","name":"新起诉状","fileSuffix":"docx",)"
                             R"("fileUrl":"http://files/up1","fileSize":13})";
}

void TestDocumentTemplatePage::replacementBodyOfEachLevel()
{
    QFETCH(bool, isAssetLevel);
    QFETCH(QString, path);
    QFETCH(QString, body);
    m_service.replyData("POST", kUpload,
        Json { { "id", "up1" }, { "fileName", "新起诉状" }, { "fileSuffix", "docx" }, { "fileUrl", "http://files/up1" },
            { "fileSize", 13 } });
    Json replaced = loadedTemplate("民事起诉状", "docx");
    // The service's answer to the replacement names the new file, so the model is expected to move
    // from f1 to up1.
    replaced["fileId"] = "up1";
    m_service.replyData("POST", path, replaced);
    DocumentTemplatePage *page = open(isAssetLevel);
    QTRY_VERIFY(button(page, "replaceTemplate"));
    QCOMPARE(page->model()->templateDetail()->fileId, QStringLiteral("f1"));
    pickWord();
    button(page, "replaceTemplate")->click();
    QTRY_COMPARE(overlayText(), QStringLiteral("替换成功"));
    QCOMPARE(m_service.countOf(kUpload), 1);
    // The other level's address must stay untouched; a request there would mean the page mixed up
    // its level.
    QCOMPARE(m_service.countOf(isAssetLevel ? kCaseReplace : kAssetReplace), 0);
    QCOMPARE(QString::fromStdString(m_service.lastTo(path).json().dump()), body);
    QCOMPARE(page->model()->templateDetail()->fileId, QStringLiteral("up1"));
    QVERIFY(m_sink.errors.isEmpty());
}

void TestDocumentTemplatePage::failedUploadKeepsTheTemplate()
{
    m_service.replyEnvelope("POST", kUpload, 500, QStringLiteral("文件过大"), nullptr);
    DocumentTemplatePage *page = open(false);
    QTRY_VERIFY(button(page, "replaceTemplate"));
    pickWord();
    button(page, "replaceTemplate")->click();
    // The upload's error message must reach the user unchanged and exactly once.
    QTRY_COMPARE(m_sink.errors, QStringList { QStringLiteral("文件过大") });
    QTRY_VERIFY(!LoadingOverlay::current() || LoadingOverlay::current()->kind() != LoadingOverlay::Kind::spinner);
    // The replacement request depends on the uploaded file's id, so a failed upload must end the
    // sequence and leave f1 in the model.
    QCOMPARE(m_service.countOf(kCaseReplace), 0);
    QCOMPARE(page->model()->templateDetail()->fileId, QStringLiteral("f1"));
    QVERIFY(overlayText() != QStringLiteral("替换成功"));
}

void TestDocumentTemplatePage::cancelledDialogSendsNothing_data()
{
    QTest::addColumn<QByteArray>("action");
    // The value is the object name of the button to click, and that decides which of the two
    // dialog runners gets called.
    QTest::newRow("file dialog") << QByteArray("replaceTemplate");
    QTest::newRow("save dialog") << QByteArray("downloadTemplate");
}

void TestDocumentTemplatePage::cancelledDialogSendsNothing()
{
    QFETCH(QByteArray, action);
    bool asked = false;
    KFilePicker::setDialogRunner([&asked](QString filter, bool multiple) -> QCoro::Task<QStringList> {
        // Becomes true only if the picker is asked for a single .docx file, so the later wait on
        // it also checks the arguments.
        asked = filter == QStringLiteral("文档 (*.docx)") && !multiple;
        // An empty list stands for a cancelled dialog, as the empty string does for the save
        // dialog below.
        co_return QStringList();
    });
    KFileSaver::setDialogRunner([&asked](QString) -> QCoro::Task<QString> {
        asked = true;
        co_return QString();
    });
    DocumentTemplatePage *page = open(true);
    QTRY_VERIFY(button(page, action.constData()));
    // The template and its preview have been asked for; nothing after them.
    QTRY_COMPARE(m_service.requests().size(), 2);
    button(page, action.constData())->click();
    // Waiting for the dialog first matters: without it, the unchanged request count could merely
    // mean that the click had not been handled yet.
    QTRY_VERIFY(asked);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.requests().size(), 2);
    // The download's spinner ends with the dialog; nothing takes its place.
    QVERIFY(!LoadingOverlay::current());
    QVERIFY(m_sink.shown.isEmpty());
}

void TestDocumentTemplatePage::downloadSuggestsAPlainName_data()
{
    QTest::addColumn<QString>("titleName");
    QTest::addColumn<std::optional<QString>>("suffix");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("title and suffix") << "民事起诉状" << std::optional<QString>(QStringLiteral("docx"))
                                      << "民事起诉状.docx";
    // A missing suffix still leaves the dot, so the suggestion ends in one.
    QTest::newRow("no suffix") << "民事起诉状" << std::optional<QString>() << "民事起诉状.";
    // Only the last path component survives, with forward slashes here and with backslashes in the
    // next row.
    QTest::newRow("folders") << "../../.config/autostart/起诉状" << std::optional<QString>(QStringLiteral("docx"))
                             << "起诉状.docx";
    QTest::newRow("windows folders") << "..\\..\\起诉状" << std::optional<QString>(QStringLiteral("docx"))
                                     << "起诉状.docx";
    // The expected results fit joining title, dot and suffix first and cutting folders afterwards:
    // "起诉状" and "/../x" give "起诉状./../x", whose last component is "x".
    QTest::newRow("suffix with a folder") << "起诉状" << std::optional<QString>(QStringLiteral("/../x")) << "x";
    // With no suffix, "a/." becomes "a/..", whose last component is the parent directory. That is
    // no file name, so the suggestion is empty.
    QTest::newRow("only a parent") << "a/." << std::optional<QString>() << "";
}

void TestDocumentTemplatePage::downloadSuggestsAPlainName()
{
    QFETCH(QString, titleName);
    QFETCH(std::optional<QString>, suffix);
    QFETCH(QString, suggested);
    CannedReply file;
    file.contentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    file.body = QByteArray("template bytes");
    m_service.reply("GET", kDownload, file);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.docx"));
    // The marker tells a dialog that never opened from one opened with an empty name, which the
    // last data row expects.
    QString asked = QStringLiteral("<not asked>");
    KFileSaver::setDialogRunner([&asked, target](QString name) -> QCoro::Task<QString> {
        asked = name;
        // The same target is returned whatever was suggested, so the file is written inside the
        // temporary directory for every row.
        co_return target;
    });
    // An absent suffix is sent as JSON null, not as an empty string.
    DocumentTemplatePage *page
        = open(true, loadedTemplate(titleName.toStdString(), suffix ? Json(suffix->toStdString()) : Json()));
    QTRY_VERIFY(button(page, "downloadTemplate"));
    button(page, "downloadTemplate")->click();
    QTRY_COMPARE(overlayText(), QStringLiteral("下载成功"));
    QCOMPARE(asked, suggested);
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file.body);
}

void TestDocumentTemplatePage::failedDownloadLeavesNoFile()
{
    CannedReply missing;
    missing.status = 404;
    m_service.reply("GET", kDownload, missing);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.docx"));
    // The user does choose a path here, so a missing file afterwards is due to the failed request
    // and not to a cancelled dialog.
    KFileSaver::setDialogRunner([target](QString) -> QCoro::Task<QString> { co_return target; });
    DocumentTemplatePage *page = open(false);
    QTRY_VERIFY(button(page, "downloadTemplate"));
    button(page, "downloadTemplate")->click();
    QTRY_COMPARE(m_sink.errors.size(), 1);
    QTRY_VERIFY(!LoadingOverlay::current() || LoadingOverlay::current()->kind() != LoadingOverlay::Kind::spinner);
    QVERIFY(overlayText() != QStringLiteral("下载成功"));
    // Checked after the error has been shown and the spinner has gone, when a leftover or partly
    // written file would be visible.
    QVERIFY(!QFile::exists(target));
}

void TestDocumentTemplatePage::secondClickReplacesNothing()
{
    // The file dialog stays open until the gate fires; nothing covers the
    // page meanwhile.
    QTimer gate;
    gate.setSingleShot(true);
    int asked = 0;
    const QString path = m_word;
    // The captures belong to the lambda object, not to the coroutine frame. The runner must
    // therefore stay alive until the gate has fired and the path has been read.
    KFilePicker::setDialogRunner([&asked, &gate, path](QString, bool) -> QCoro::Task<QStringList> {
        ++asked;
        co_await qCoro(&gate, &QTimer::timeout);
        co_return QStringList { path };
    });
    m_service.replyData("POST", kUpload,
        Json { { "id", "up1" }, { "fileName", "新起诉状" }, { "fileSuffix", "docx" }, { "fileUrl", "http://files/up1" },
            { "fileSize", 13 } });
    Json replaced = loadedTemplate("民事起诉状", "docx");
    replaced["fileId"] = "up1";
    m_service.replyData("POST", kAssetReplace, replaced);
    DocumentTemplatePage *page = open(true);
    QTRY_VERIFY(button(page, "replaceTemplate"));
    // A second click while the first one's dialog is still open: the button
    // eats a double click itself, so the two come apart.
    QVERIFY(testsupport::click(button(page, "replaceTemplate")));
    // Once this holds, the first click is suspended at the gate and already listening for its
    // timeout. Starting the gate earlier could let the signal pass unheard.
    QTRY_COMPARE(asked, 1);
    QVERIFY(testsupport::click(button(page, "replaceTemplate")));
    gate.start(0);
    QTRY_COMPARE(overlayText(), QStringLiteral("替换成功"));
    // Checked after the whole replacement has finished, so a dialog or upload queued by the second
    // click would have had time to show up.
    QCOMPARE(asked, 1);
    QCOMPARE(m_service.countOf(kUpload), 1);
}

void TestDocumentTemplatePage::routeOpensTheCaseLevel()
{
    CaseDocTemplateDetail entry;
    entry.id = QStringLiteral("t/1");
    entry.caseId = QStringLiteral("c-9");
    m_service.replyData("GET", kDetail, loadedTemplate("民事起诉状", "docx"));
    // With no transition time, the pushed page can be read from the navigator straight after the
    // push.
    Navigator::setTransitionDuration(0);
    // The navigator is a local with the window as parent. It is destroyed at the end of the test,
    // before cleanup deletes the window, so the window does not delete it a second time.
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("/none"), m_window.get());
    static_cast<void>(navigator.pushNamed(QStringLiteral("caseDocumentTemplate"), QVariant::fromValue(entry)));
    // The cast gives null if the route built another kind of page, and the check after it stops
    // the test before the pointer is used.
    auto *page = qobject_cast<DocumentTemplatePage *>(navigator.currentPage());
    QVERIFY(page);
    QVERIFY(!page->isAssetLevel());
    QCOMPARE(page->model()->caseId(), QStringLiteral("c-9"));
    // The entry carried no package id, and the page must keep it unset rather than turn it into an
    // empty string.
    QCOMPARE(page->model()->assetPkgId(), std::nullopt);
    QCOMPARE(page->docTemplateDetail().id, QStringLiteral("t/1"));
}

} // namespace tst_document_template_page

CHENGXI_TEST(tst_document_template_page::TestDocumentTemplatePage);
#include "tst_document_template_page.moc"
