/*
 * Drives the bulk and the single upload fields against a fake file service and checks controllers,
 * tiles, focus, accessible names and the request log. A test queues paths with pickNext, then
 * starts a pick by calling pickAndUpload or by pressing the add tile; the dialog runner installed
 * in initTestCase hands the queued paths back in place of a real file dialog. The uploads then go
 * on in the event loop, so their outcomes are awaited with the QTRY macros, while plain checks
 * right after a call pin what must already hold. The service and the folder of pictures last for
 * the whole run; the bulk controller and the canned replies are renewed around each test.
 */
#include "support/test_main.h"
#include "ui/util/k_file_picker.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_single_upload_widget.h"
#include "ui/widgets/file_upload_progress_item.h"
#include "view_model/base/file_loader.h"

#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_upload_views {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

// Keys the canned replies and picks the uploads out of the request log, so both must use this same
// path.
const QString kUpload = QStringLiteral("/file-service/file/upload");

// The record a successful upload is answered with. One canned reply serves several uploads, so two
// files sent in one test can both come back with the same id.
Json storedFile(const QString &id, const QString &name)
{
    return Json { { "id", id.toStdString() }, { "fileName", name.toStdString() }, { "fileSuffix", "png" },
        { "fileUrl", nullptr }, { "fileSize", 70 }, { "createTime", "2026-12-14 10:00:00" } };
}

// An answer with status 500 and an empty object as its body, which turns an upload into a failed
// one that can be retried.
CannedReply failing()
{
    CannedReply reply;
    reply.status = 500;
    reply.body = "{}";
    return reply;
}

// A request that gets no answer, which keeps an upload running until the service is reset.
CannedReply held()
{
    CannedReply reply;
    reply.never = true;
    return reply;
}

// A page's own loader: records the paths it is asked to send and reports
// half of the bytes sent before it answers.
class SendingLoader final : public FileLoader
{
public:
    QCoro::Task<QByteArray> preview(QString, std::optional<QString>, bool) override
    {
        QByteArray none;
        co_return none;
    }
    // Reports 5 of 10 bytes once and then finishes without waiting for anything, so the item it
    // serves ends up with a result while its progress still reads 0.5. The callback is tested
    // first because a caller may pass none.
    QCoro::Task<FileUploadInfo> upload(QString path, Progress onProgress) override
    {
        m_sent.append(path);
        if (onProgress)
            onProgress(5, 10);
        FileUploadInfo info;
        info.id = QStringLiteral("loaded-1");
        co_return info;
    }
    QString previewUrl(const QString &fileId) const override { return fileId; }
    QMap<QString, QString> previewHeaders() const override { return {}; }

    // Paths in the order they were asked for; a second send of the same file would show as a
    // second entry.
    QStringList m_sent;
};

} // namespace

// The fixture behind all the upload tests. Data-driven tests get a fresh init and cleanup for each
// row too, so a row can't see the controller or the replies of the row before.
class TstUploadViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bulk_uploadsAtOnceWithProgress();
    void bulk_failedUploadRetriedByTap();
    void bulk_completeOnlyWhenEveryItemHasResult_data();
    void bulk_completeOnlyWhenEveryItemHasResult();
    void bulk_heldUploadRemovedClearedOrPageClosed_data();
    void bulk_heldUploadRemovedClearedOrPageClosed();
    void bulk_eightItemsAndPickOfThree();
    void bulk_pdfTileStaysBlank();
    void bulk_cancelledPickChangesNothing();
    void single_statesFromEmptyToUploadedAndBack();
    void single_initialFileWithoutIdShowsAddTile();
    void single_failedUploadKeepsInitialFile();
    void single_focusStaysOnTheFieldThroughPickAndRemoval();
    void bulk_newTilesStandBeforeTheAddTileInTabsWay();
    void item_sendsThroughTheLoaderItIsHanded();
    void crossesNameTheirSectionAndPicture();

signals:
    // Resumes the dialog runner while it waits behind m_dialogWindow. A pick without such a window
    // doesn't wait for it.
    void dialogAnswered();

private:
    QString picture(const QString &name, QColor color = Qt::red);
    void pickNext(QStringList paths);
    std::unique_ptr<FileBulkUploadWidget> bulk();

    FakeService m_service;
    QTemporaryDir m_dir;
    // Made in init and deleted in cleanup. A test that deletes it earlier must set it to null, or
    // cleanup deletes it a second time.
    FileBulkUploadWidgetController *m_controller = nullptr;
    // Consumed by the next dialog; empty stands for a cancelled pick.
    QStringList m_nextPick;
    // One entry for each dialog opened: its filter, and whether several files may be chosen.
    QList<QPair<QString, bool>> m_dialogs;
    // A window the next pick shows as its dialog, active until the test
    // answers it (dialogAnswered).
    QWidget *m_dialogWindow = nullptr;
};

void TstUploadViews::initTestCase()
{
    m_service.installAsBaseUrl();
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without a folder to write its pictures in.
    QVERIFY(m_dir.isValid());
    // The opening is recorded before the runner waits, so m_dialogs counts a dialog that is still
    // unanswered.
    KFilePicker::setDialogRunner([this](QString filter, bool multiple) -> QCoro::Task<QStringList> {
        m_dialogs.append({ filter, multiple });
        // Taking the pointer out with exchange makes the window serve a single pick; the next one
        // is answered at once unless a test sets a window again.
        if (QPointer<QWidget> window = std::exchange(m_dialogWindow, nullptr)) {
            window->show();
            window->activateWindow();
            co_await qCoro(this, &TstUploadViews::dialogAnswered);
        }
        // The queue is read after the wait and left empty, so one set of paths can't leak into a
        // later pick.
        co_return std::exchange(m_nextPick, {});
    });
}

void TstUploadViews::init()
{
    // Starts the request log from nothing, as the tests compare its size with absolute counts.
    m_service.reset();
    // The default is a successful upload with id "f1". A test that needs another outcome registers
    // its own reply for the same method and path, also in the middle of its run.
    m_service.replyData("POST", kUpload, storedFile(QStringLiteral("f1"), QStringLiteral("a.png")));
    m_controller = new FileBulkUploadWidgetController;
    m_dialogs.clear();
}

void TstUploadViews::cleanup()
{
    // The controller goes before the service ends the held requests, so their late outcome meets a
    // controller that is already gone. Deleting null does nothing, which covers the test that
    // closed the page itself.
    delete m_controller;
    m_controller = nullptr;
    // Uploads still held end here; nothing they touch may be gone.
    m_service.reset();
    // Polls with the event loop running until no load is left, so that none carries on into the
    // next test.
    QTRY_VERIFY(testsupport::loadsEnded());
}

// Writes a file into the run's folder and returns its path. A name ending in ".pdf" gets a few
// bytes that are no image; other names get a 60 by 60 picture in one flat colour, in the format of
// their suffix. A name used again overwrites the earlier file.
QString TstUploadViews::picture(const QString &name, QColor color)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_dir.filePath(name);
    if (name.endsWith(QStringLiteral(".pdf"))) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n%%EOF\n");
    } else {
        image.save(path);
    }
    return path;
}

void TstUploadViews::pickNext(QStringList paths)
{
    m_nextPick = std::move(paths);
}

// The section has no parent, so the returned pointer is its sole owner. Held as a local, it is
// destroyed at the end of the test body, before cleanup deletes the controller it works on.
std::unique_ptr<FileBulkUploadWidget> TstUploadViews::bulk()
{
    auto section = std::make_unique<FileBulkUploadWidget>(new QLabel(QStringLiteral("附件")), m_controller);
    section->resize(400, 200);
    // The children of a hidden window report isVisible() as false, so the checks on the retry box
    // need the section shown.
    section->show();
    return section;
}

void TstUploadViews::bulk_uploadsAtOnceWithProgress()
{
    CannedReply slow;
    slow.body = FakeService::envelope(storedFile(QStringLiteral("f1"), QStringLiteral("a.png")));
    // The delay leaves time to see both uploads unfinished before the answers come.
    slow.delayMs = 200;
    m_service.reply("POST", kUpload, slow);
    auto section = bulk();
    // With no items there is nothing to wait for: an empty list counts as complete.
    QVERIFY(m_controller->isUploadComplete());
    QVERIFY(m_controller->uploadInfoList().isEmpty());
    pickNext({ picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png")) });
    // The task ends once the tiles stand, not once the files are sent; the check for an incomplete
    // upload below relies on that.
    testsupport::runTask(section->pickAndUpload());
    QCOMPARE(m_dialogs.size(), 1);
    // The bulk field lets several files be chosen and its filter admits PDF, both unlike the
    // single field.
    QVERIFY(m_dialogs.first().second);
    QVERIFY(m_dialogs.first().first.contains(QStringLiteral("*.pdf")));
    QCOMPARE(section->tiles().size(), 2);
    QVERIFY(!m_controller->isUploadComplete());
    // Both are on their way together.
    QTRY_COMPARE(m_service.requests().size(), 2);
    QTRY_VERIFY(m_controller->isUploadComplete());
    // Both answers carry the id "f1" and still give two entries, so the list goes by item and
    // doesn't merge equal ids.
    QCOMPARE(m_controller->uploadInfoList().size(), 2);
    QCOMPARE(m_controller->uploadInfoList().first().id, QStringLiteral("f1"));
    const auto &item = m_controller->items().first();
    QCOMPARE(item->progress(), 1.0);
    QVERIFY(m_service.requests().first().body.contains("filename=\"a.png\""));
    QVERIFY(m_service.requests().at(1).body.contains("filename=\"b.png\""));
    FileUploadProgressItemWidget *tile = section->tiles().first();
    QVERIFY(tile->accessibleName().contains(QStringLiteral("已上传")));
    QVERIFY(!tile->retryBox()->isVisible());
}

void TstUploadViews::bulk_failedUploadRetriedByTap()
{
    m_service.reply("POST", kUpload, failing());
    auto section = bulk();
    pickNext({ picture(QStringLiteral("a.png")) });
    testsupport::runTask(section->pickAndUpload());
    // A copy of the shared pointer, so the same item is watched before and after the retry.
    const auto item = m_controller->items().first();
    QTRY_VERIFY(item->failed());
    FileUploadProgressItemWidget *tile = section->tiles().first();
    QVERIFY(tile->retryBox()->isVisible());
    QCOMPARE(tile->retryBox()->text(), QStringLiteral("上传失败\n点击重试"));
    QVERIFY(tile->accessibleName().contains(QStringLiteral("上传失败")));
    QVERIFY(!m_controller->isUploadComplete());
    QVERIFY(m_controller->uploadInfoList().isEmpty());

    // The new reply must be in place before the tap, since the retry sends its request to the same
    // path.
    m_service.replyData("POST", kUpload, storedFile(QStringLiteral("f2"), QStringLiteral("a.png")));
    QTest::mouseClick(tile->retryBox(), Qt::LeftButton);
    // Checked without waiting: the tap itself clears the failure, before the service has answered
    // again.
    QVERIFY(!item->failed());
    QTRY_VERIFY(item->result().has_value());
    QCOMPARE(item->result()->id, QStringLiteral("f2"));
    QVERIFY(!tile->retryBox()->isVisible());
    QVERIFY(m_controller->isUploadComplete());
    // The failed request and the one from the tap. A third would mean that something retried by
    // itself.
    QCOMPARE(m_service.requests().size(), 2);
}

// The first upload is done in each row, so "listed" is 1 plus the second upload if that has a
// result too.
void TstUploadViews::bulk_completeOnlyWhenEveryItemHasResult_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("listed");
    QTest::newRow("both done") << "done" << true << 2;
    QTest::newRow("one still running") << "held" << false << 1;
    QTest::newRow("one failed") << "failed" << false << 1;
    // A file gone before its upload stays at 0 without a failure.
    QTest::newRow("one vanished") << "vanished" << false << 1;
}

void TstUploadViews::bulk_completeOnlyWhenEveryItemHasResult()
{
    QFETCH(QString, second);
    QFETCH(bool, complete);
    QFETCH(int, listed);
    auto section = bulk();
    pickNext({ picture(QStringLiteral("a.png")) });
    testsupport::runTask(section->pickAndUpload());
    // The first upload must be answered before the reply is swapped, or it could receive the
    // outcome meant for the second.
    QTRY_VERIFY(m_controller->isUploadComplete());
    if (second == QLatin1String("held"))
        m_service.reply("POST", kUpload, held());
    else if (second == QLatin1String("failed"))
        m_service.reply("POST", kUpload, failing());
    // No file is ever written under "gone.png", so the path is valid in form but leads nowhere.
    const QString path = second == QLatin1String("vanished") ? m_dir.filePath(QStringLiteral("gone.png"))
                                                              : picture(QStringLiteral("b.png"));
    pickNext({ path });
    testsupport::runTask(section->pickAndUpload());
    // For a count of 1 this passes at once, because the first file is already listed. It says
    // nothing yet about the second, hence the further wait below.
    QTRY_COMPARE(m_controller->uploadInfoList().size(), listed);
    const auto &last = m_controller->items().last();
    // Waits for the second upload's own outcome: answered, failed, or held
    // by the service (a vanished file sends nothing).
    if (second == QLatin1String("failed"))
        QTRY_VERIFY(last->failed());
    else if (second == QLatin1String("held"))
        QTRY_COMPARE(m_service.requests().size(), 2);
    QCOMPARE(m_controller->isUploadComplete(), complete);
    QCOMPARE(m_controller->uploadInfoList().size(), listed);
    QCOMPARE(last->failed(), second == QLatin1String("failed"));
    // A vanished file is neither failed nor done: progress stays at 0, the log holds just the
    // first upload's request, and no retry is offered, yet it keeps the list from being complete.
    if (second == QLatin1String("vanished")) {
        QCOMPARE(last->progress(), 0.0);
        QCOMPARE(m_service.requests().size(), 1);
        QVERIFY(!section->tiles().last()->retryBox()->isVisible());
    }
}

void TstUploadViews::bulk_heldUploadRemovedClearedOrPageClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tile removed") << "remove";
    QTest::newRow("list cleared") << "clear";
    QTest::newRow("page closed") << "close";
}

// Takes the item away in three ways while its request is unanswered, then lets the request end and
// checks that nothing keeps the item and that no result is listed.
void TstUploadViews::bulk_heldUploadRemovedClearedOrPageClosed()
{
    QFETCH(QString, how);
    m_service.reply("POST", kUpload, held());
    auto section = bulk();
    pickNext({ picture(QStringLiteral("a.png")) });
    testsupport::runTask(section->pickAndUpload());
    QTRY_COMPARE(m_service.requests().size(), 1);
    // A weak pointer watches the item without prolonging its life, so expired() tells when the
    // running upload has let go of it.
    std::weak_ptr<FileUploadProgressItemController> item = m_controller->items().first();
    // Sent but unanswered: still uploading, named with its percent.
    QTRY_COMPARE(section->tiles().first()->accessibleName(), QStringLiteral("a.png，上传中 100%"));
    if (how == QLatin1String("remove")) {
        QTest::mouseClick(section->tiles().first()->deleteButton(), Qt::LeftButton);
    } else if (how == QLatin1String("clear")) {
        m_controller->clear();
    } else {
        // The section goes first because it works on the controller; the null then keeps cleanup
        // from deleting it again.
        section.reset();
        delete m_controller;
        m_controller = nullptr;
    }
    // Lets events queued by the removal run before the tiles and items are counted.
    QCoreApplication::processEvents();
    if (section) {
        QVERIFY(section->tiles().isEmpty());
        QVERIFY(m_controller->items().isEmpty());
        QVERIFY(m_controller->isUploadComplete());
        QVERIFY(section->addTile());
    }
    // The upload runs on; its end reaches no freed view and is dropped.
    QVERIFY(!item.expired());
    // Ends the held request. The upload then finishes and gives up the last reference to the item,
    // which the next check waits for.
    m_service.reset();
    QTRY_VERIFY(item.expired());
    if (section)
        QVERIFY(m_controller->uploadInfoList().isEmpty());
}

// Pins that the add tile is there with 8 items, gone with 11 and back after three removals. A pick
// made at 8 is taken whole, so the total may pass the point where the tile disappears; where
// between 8 and 11 that happens is not checked here.
void TstUploadViews::bulk_eightItemsAndPickOfThree()
{
    auto section = bulk();
    QStringList eight;
    for (int i = 0; i < 8; ++i)
        eight.append(picture(QStringLiteral("p%1.png").arg(i)));
    pickNext(eight);
    testsupport::runTask(section->pickAndUpload());
    QCOMPARE(section->tiles().size(), 8);
    QVERIFY(section->addTile());
    QCOMPARE(section->addTile()->text(), QStringLiteral("添加文件"));
    pickNext({ picture(QStringLiteral("q1.png")), picture(QStringLiteral("q2.png")), picture(QStringLiteral("q3.png")) });
    testsupport::runTask(section->pickAndUpload());
    QCOMPARE(section->tiles().size(), 11);
    QVERIFY(!section->addTile());
    // The last tile is asked for anew in each turn, because the click before has removed the
    // previous one.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(section->tiles().last()->deleteButton(), Qt::LeftButton);
    QCOMPARE(section->tiles().size(), 8);
    QVERIFY(section->addTile());
    // Of the 11 files the three removed ones don't count, whether or not their uploads had been
    // answered.
    QTRY_COMPARE(m_controller->uploadInfoList().size(), 8);
}

void TstUploadViews::bulk_pdfTileStaysBlank()
{
    auto section = bulk();
    pickNext({ picture(QStringLiteral("red.png"), Qt::red), picture(QStringLiteral("doc.pdf")) });
    testsupport::runTask(section->pickAndUpload());
    // Both tiles are compared in their finished state, not while an upload is still shown.
    QTRY_VERIFY(m_controller->isUploadComplete());
    const QImage png = section->tiles().at(0)->grab().toImage();
    const QImage pdf = section->tiles().at(1)->grab().toImage();
    // Taken from the grabbed image and not from the tile, so the point is in image pixels and
    // stays in the middle on a scaled screen. The same point is used for both tiles.
    const QPoint middle(png.width() / 2, png.height() / 2);
    // The picture is one flat red and PNG loses nothing, so the colour can be compared exactly;
    // white in the other tile means that no picture was drawn there.
    QCOMPARE(png.pixelColor(middle), QColor(Qt::red));
    QCOMPARE(pdf.pixelColor(middle), QColor(Qt::white));
}

void TstUploadViews::bulk_cancelledPickChangesNothing()
{
    auto section = bulk();
    // Nothing was queued, so the runner answers with an empty list, as a cancelled dialog does.
    // The dialog still counts as opened.
    testsupport::runTask(section->pickAndUpload());
    QCOMPARE(m_dialogs.size(), 1);
    QVERIFY(m_controller->items().isEmpty());
    QVERIFY(m_service.requests().isEmpty());
}

// Walks one field through empty, stored file, removed, uploading, uploaded and empty again. The
// controller's uploadInfo follows along: it is unset while an upload runs and after a removal.
void TstUploadViews::single_statesFromEmptyToUploadedAndBack()
{
    FileSingleUploadController controller;
    int uploaded = 0;
    QString lastId;
    // The callback writes to locals by reference. They and the controller are declared before the
    // field, so they outlive it.
    FileSingleUploadWidget field(new QLabel(QStringLiteral("营业执照")), &controller,
        [&](const FileUploadInfo &info) {
            ++uploaded;
            lastId = info.id.value_or(QString());
        });
    field.show();
    QVERIFY(field.addTile());
    // The cross exists only while there is something to remove.
    QVERIFY(!field.crossButton());
    QVERIFY(!controller.uploadInfo());

    FileUploadInfo initial;
    initial.id = QStringLiteral("old");
    controller.setInitialFile(initial);
    QVERIFY(!field.addTile());
    QVERIFY(field.storedPicture());
    QCOMPARE(controller.uploadInfo()->id, QStringLiteral("old"));
    QTest::mouseClick(field.crossButton(), Qt::LeftButton);
    QVERIFY(field.addTile());
    QVERIFY(!controller.uploadInfo());

    CannedReply slow;
    slow.body = FakeService::envelope(storedFile(QStringLiteral("new"), QStringLiteral("a.png")));
    slow.delayMs = 150;
    m_service.reply("POST", kUpload, slow);
    // A stored file is set and removed once more, so the upload below starts from a field that was
    // emptied by hand.
    controller.setInitialFile(initial);
    QTest::mouseClick(field.crossButton(), Qt::LeftButton);
    // Two paths are offered although the field holds one file; the progress tile below must show
    // the first.
    pickNext({ picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png")) });
    testsupport::runTask(field.pickAndUpload());
    QCOMPARE(m_dialogs.last().second, false);
    QVERIFY(!m_dialogs.last().first.contains(QStringLiteral("*.pdf")));
    QVERIFY(field.progressTile());
    QCOMPARE(field.progressTile()->item()->file(), m_dir.filePath(QStringLiteral("a.png")));
    // The field's cross lies over the tile's.
    QWidget *frame = field.crossButton()->parentWidget();
    // geometry() is relative to the parent, so its centre can go straight to the parent's
    // childAt(), which returns the topmost child there. If the tile's own cross lay on top, a
    // click would reach that one.
    const QPoint crossAt = field.crossButton()->geometry().center();
    QCOMPARE(frame->childAt(crossAt), field.crossButton());
    QVERIFY(!controller.uploadInfo());
    QTRY_COMPARE(uploaded, 1);
    QCOMPARE(lastId, QStringLiteral("new"));
    QCOMPARE(controller.uploadInfo()->id, QStringLiteral("new"));
    // Waiting until all loads have ended gives a second call of the callback time to happen; the
    // count must still be 1.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(uploaded, 1);
    QTest::mouseClick(field.crossButton(), Qt::LeftButton);
    QVERIFY(!controller.uploadInfo());
    QVERIFY(field.addTile());
    const auto &log = m_service.requests();
    // Counts requests to the upload path alone, so other requests in the log don't matter. The
    // second file offered was not sent.
    QCOMPARE(std::count_if(log.cbegin(), log.cend(), [](const auto &r) { return r.path == kUpload; }), 1);
}

// A file without an id counts as no stored file, even if it has a name. The controller is filled
// before the field is built, so the field must read that state when it is created.
void TstUploadViews::single_initialFileWithoutIdShowsAddTile()
{
    FileSingleUploadController controller;
    FileUploadInfo noId;
    noId.fileName = QStringLiteral("x.png");
    controller.setInitialFile(noId);
    FileSingleUploadWidget field(nullptr, &controller, {});
    QVERIFY(field.addTile());
    QVERIFY(!field.storedPicture());
}

// A failed upload doesn't cost the user the file stored before: uploadInfo falls back to "old"
// until the retry succeeds, and then gives "new".
void TstUploadViews::single_failedUploadKeepsInitialFile()
{
    m_service.reply("POST", kUpload, failing());
    FileSingleUploadController controller;
    FileUploadInfo initial;
    initial.id = QStringLiteral("old");
    // The failing reply is registered above, before this item exists, so its first attempt can't
    // meet the default answer. With no loader handed over, the item sends to the fake service.
    controller.setCurrentUpload(FileUploadProgressItemController::init(picture(QStringLiteral("a.png"))));
    controller.setInitialFile(initial);
    int uploaded = 0;
    FileSingleUploadWidget field(nullptr, &controller, [&](const FileUploadInfo &) { ++uploaded; });
    field.show();
    QTRY_VERIFY(controller.currentUpload()->failed());
    QCOMPARE(controller.uploadInfo()->id, QStringLiteral("old"));
    QVERIFY(field.progressTile()->retryBox()->isVisible());
    m_service.replyData("POST", kUpload, storedFile(QStringLiteral("new"), QStringLiteral("a.png")));
    QTest::mouseClick(field.progressTile()->retryBox(), Qt::LeftButton);
    QTRY_COMPARE(uploaded, 1);
    QCOMPARE(controller.uploadInfo()->id, QStringLiteral("new"));
}

// Follows the keyboard focus while the widget that has it is replaced: add tile to cross after a
// pick, and cross to add tile after a removal. In both cases Tab must lead on to the edit after
// the field.
void TstUploadViews::single_focusStaysOnTheFieldThroughPickAndRemoval()
{
    FileSingleUploadController controller;
    // Declared after the controller, so the form and the field in it are destroyed while the
    // controller still exists.
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    // Where a focus the field dropped would land when the form wakes.
    auto *before = new QLineEdit(&form);
    column->addWidget(before);
    auto *field = new FileSingleUploadWidget(new QLabel(QStringLiteral("营业执照")), &controller, {}, &form);
    column->addWidget(field);
    auto *after = new QLineEdit(&form);
    column->addWidget(after);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(testsupport::tabTo(field->addTile()));

    // The file dialog is a window of its own: the form sleeps while it is up,
    // and the tile that opened it is made again behind it.
    QWidget dialog;
    // Makes the runner show this window and wait, which takes activation away from the form as a
    // real dialog would.
    m_dialogWindow = &dialog;
    pickNext({ picture(QStringLiteral("a.png")) });
    QVERIFY(testsupport::keyClick(field->addTile(), Qt::Key_Space));
    // The answer may be given only once the dialog is up; a signal sent before the runner waits
    // for it would be lost.
    QTRY_VERIFY(dialog.isActiveWindow());
    Q_EMIT dialogAnswered();
    // The tile is replaced while the form is still inactive, which is the case under test.
    QTRY_VERIFY(field->crossButton());
    dialog.close();
    form.activateWindow();
    // QApplication::focusWidget() reports the focus of the active window, so the form must be
    // active again before it is asked.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field->crossButton()));
    // The cross made behind the dialog stands where the field stands in Tab's way.
    QVERIFY(testsupport::key(&form, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), after);
    QVERIFY(testsupport::key(&form, Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field->crossButton()));

    // Removing the picture by keys puts the focus on the new tile.
    QVERIFY(testsupport::keyClick(field->crossButton(), Qt::Key_Space));
    QVERIFY(field->addTile());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field->addTile()));
    QVERIFY(testsupport::key(&form, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), after);
    // Ends the loads while the form and the controller, both locals, are still alive.
    QTRY_VERIFY(testsupport::loadsEnded());
}

// Tiles are created after the add tile but must come before it in the tab order, or Tab would jump
// back from the add tile to the new pictures.
void TstUploadViews::bulk_newTilesStandBeforeTheAddTileInTabsWay()
{
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    column->addWidget(new QLineEdit(&form));
    auto *section = new FileBulkUploadWidget(new QLabel(QStringLiteral("附件")), m_controller, &form);
    column->addWidget(section);
    auto *after = new QLineEdit(&form);
    column->addWidget(after);
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(testsupport::tabTo(section->addTile()));
    // A reader hears what the tile takes.
    QCOMPARE(QAccessible::queryAccessibleInterface(section->addTile())->text(QAccessible::Name),
        QStringLiteral("添加附件"));
    pickNext({ picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png")) });
    // No dialog window is set, so the pick is answered at once and the form stays active.
    QVERIFY(testsupport::keyClick(section->addTile(), Qt::Key_Space));
    QTRY_COMPARE(section->tiles().size(), 2);

    // Unlike in the single field, the tile that opened the pick remains, and the focus with it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(section->addTile()));
    QVERIFY(testsupport::key(&form, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), after);
    // Back: the add tile, then the second tile's own stop, then the first's.
    QVERIFY(testsupport::key(&form, Qt::Key_Backtab));
    QVERIFY(testsupport::key(&form, Qt::Key_Backtab));
    // The stop is some child inside the tile, so the check asks for the enclosing tile and leaves
    // open which child it is.
    QVERIFY(section->tiles().at(1)->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(testsupport::key(&form, Qt::Key_Backtab));
    QVERIFY(section->tiles().at(0)->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY(testsupport::loadsEnded());
}

void TstUploadViews::item_sendsThroughTheLoaderItIsHanded()
{
    // Declared before the item, so it outlives the item that sends through it.
    SendingLoader loader;
    const QString path = picture(QStringLiteral("b.png"));
    const FileUploadProgressItemController::Pointer item = FileUploadProgressItemController::init(path, loader);
    QTRY_VERIFY(item->result().has_value());
    QCOMPARE(loader.m_sent, QStringList { path });
    QCOMPARE(item->result()->id, std::optional<QString>(QStringLiteral("loaded-1")));
    // The loader reported 5 of 10 and nothing after, so progress is 0.5. Having a result doesn't
    // raise it to 1.
    QCOMPARE(item->progress(), 0.5);
    QVERIFY(!item->failed());
    // The handed loader replaces the usual route: nothing reaches the fake service.
    QVERIFY(m_service.requests().isEmpty());
}

namespace {
// The names of the crosses a reader finds under a widget, in tree order.
QStringList crossNames(QAccessibleInterface *node)
{
    QStringList names;
    // Qt can return null both for a widget without an accessible interface and for a child, so the
    // walk stops here.
    if (!node)
        return names;
    // Crosses are told from other buttons by the start of their name. Invisible ones are left out,
    // which keeps a covered cross that is hidden from being counted twice.
    if (node->role() == QAccessible::Button && node->text(QAccessible::Name).startsWith(QStringLiteral("删除"))
        && !node->state().invisible)
        names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        names << crossNames(node->child(i));
    return names;
}
} // namespace

// Every picture's cross says whose it is, once: by its section and its place.
void TstUploadViews::crossesNameTheirSectionAndPicture()
{
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    FileSingleUploadController single;
    // The label starts with "* ", but the expected name below doesn't: the mark is dropped before
    // the cross is named.
    auto *field = new FileSingleUploadWidget(new QLabel(QStringLiteral("* 营业执照")), &single, {}, &form);
    column->addWidget(field);
    auto *section = new FileBulkUploadWidget(new QLabel(QStringLiteral("附件")), m_controller, &form);
    column->addWidget(section);
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    pickNext({ picture(QStringLiteral("a.png")) });
    QVERIFY(testsupport::click(field->addTile()));
    QTRY_VERIFY(field->crossButton());
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(crossNames(QAccessible::queryAccessibleInterface(field)), QStringList { "删除 营业执照 第1张" });

    pickNext({ picture(QStringLiteral("b.png")), picture(QStringLiteral("c.png")) });
    QVERIFY(testsupport::click(section->addTile()));
    QTRY_COMPARE(section->tiles().size(), 2);
    // The number is the place in this section, counted from 1, and starts afresh for the section:
    // the single field's picture isn't counted.
    QCOMPARE(crossNames(QAccessible::queryAccessibleInterface(section)),
        QStringList({ "删除 附件 第1张", "删除 附件 第2张" }));
    // The second picture is the first once the first goes.
    QVERIFY(testsupport::click(section->tiles().first()->deleteButton()));
    QTRY_COMPARE(section->tiles().size(), 1);
    QCOMPARE(crossNames(QAccessible::queryAccessibleInterface(section)), QStringList { "删除 附件 第1张" });
    QTRY_VERIFY(testsupport::loadsEnded());
}

} // namespace tst_upload_views

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that its meta-object would be missing at link time.
CHENGXI_TEST(tst_upload_views::TstUploadViews);
#include "tst_upload_views.moc"
