/*
 * Opens the group volume dialog over a bare window against a fake HTTP service, then compares what
 * the rows show, what the model holds and what is sent. Every test goes through open(), which
 * registers the replies of the opening load, starts the dialog without waiting for its end and
 * returns its page. From there a test clicks real widgets and waits for the outcome. The service
 * and the toast sink are shared by the whole class and emptied before each test, while the window
 * is made anew and destroyed around each one.
 */
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/litigation/group_volume_dialog.h"
#include "ui/pages/case/litigation/group_volume_page.h"
#include "ui/pages/case/view_model/group_volume_model.h"
#include "ui/pages/case/view_model/group_volume_replace_model.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "util/start_detached.h"
#include "view_model/base/toast_sink.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_group_volume_page {

using testsupport::FakeService;

// The trailing pe-01 is the projectEvidenceId that open() gives the package. Change one without
// the other and the dialog's requests find no registered reply.
const QString kCatalogue = QStringLiteral("/order-service/evidenceCatalog/assetPkgFindRootAndDetail/pe-01");
const QString kSample = QStringLiteral("/order-service/projectEvidence/findSampleFileById/pe-01");
// No id in this path: the package and the entries are named in the body, which the confirm test
// compares.
const QString kSave = QStringLiteral("/order-service/evidenceDetail/assetSelect");

// The need value is passed as Json so that a row can carry the string "1" or the number 1, which
// are read differently.
Json entry(const char *id, const char *code, const char *name, bool isTemplate, const Json &need)
{
    // For e1 this gives fileId "f-e1" and titleName "民事起诉状". An entry that is no template gets a
    // null titleName.
    return Json { { "id", id }, { "projectEvidenceId", "pe-01" }, { "catalogId", "cat" }, { "code", code },
        { "name", name }, { "titleName", isTemplate ? Json(std::string("民事") + name) : Json() },
        { "isTemplate", isTemplate }, { "fileId", "f-" + std::string(id) }, { "fileSuffix", "docx" },
        { "need", need } };
}

// A "need" of "1" marks an entry; anything else (the number 1 too) does not.
Json catalogue()
{
    // Three entries over two nodes, so flat row 2 is the first entry of the second node. With e2
    // carrying the number 1, the starting marks are true, false, true.
    return Json::array({ Json { { "name", "起诉材料" },
                             { "evidenceDetails",
                                 Json::array({ entry("e1", "0101", "起诉状", true, "1"),
                                     entry("e2", "0102", "借款合同", false, 1) }) } },
        Json { { "name", "证据材料" },
            { "evidenceDetails", Json::array({ entry("e3", "0201", "还款记录", false, "1") }) } } });
}

// The tests index this list by catalogue position, so the rows have to be found in the order e1,
// e2, e3.
QList<QAbstractButton *> rows(const QWidget *page)
{
    return page->findChildren<QAbstractButton *>(QStringLiteral("groupVolumeEntry"));
}

// Reads the marks from the check boxes on screen. modelMarks() reads the same marks from the
// model, and comparing both catches a row that is drawn differently from what would be sent.
QList<bool> marks(const QWidget *page)
{
    QList<bool> shown;
    for (QAbstractButton *row : rows(page))
        shown << row->findChild<NoStateRoundCheckBox *>()->value();
    return shown;
}

// Flattens the nodes in order, so index i here is the same entry as index i of rows() and marks().
QList<bool> modelMarks(GroupVolumeModel *model)
{
    QList<bool> held;
    for (const CaseDocTemplateInfo &node : model->catalogue()) {
        for (const CaseDocTemplateDetail &detail : node.evidenceDetails)
            held << detail.need;
    }
    return held;
}

class TestGroupVolumePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    // The window of the test before is gone by now, so the loading overlay is given the new one as
    // its host after that is shown.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get());
        LoadingOverlay::setHost(m_window.get());
    }
    void cleanup()
    {
        // The overlay is taken down while its host window still exists.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void tapsOnARow_data();
    void tapsOnARow();
    void resetSendsNothing();
    void confirmSendsEveryEntryInOrderAndCloses();
    void failedConfirmKeepsThePanel();
    void sampleCard_data();
    void sampleCard();
    void emptyCatalogueHasNoButtons();

private:
    // A null sample leaves the sample request without a reply, which is how the tests make it
    // fail. The default catalogue is built again at each call.
    GroupVolumePage *open(const Json &sample
        = Json { { "sampleFileId", "f-s" }, { "sampleFileName", "组卷样例" }, { "sampleFileSuffix", "pdf" } },
        const Json &nodes = catalogue())
    {
        // Registered before the dialog starts, since its page loads on its own once open.
        m_service.replyData("GET", kCatalogue, nodes);
        if (!sample.is_null())
            m_service.replyData("GET", kSample, sample);
        CaseAssetPackageInfo package;
        package.id = QStringLiteral("6001");
        package.pkgName = QStringLiteral("演示一号资产包");
        package.projectEvidenceId = QStringLiteral("pe-01");
        // Started and not waited for, so that the test can act inside the dialog while it is open.
        startDetached(showGroupVolumeDialog(m_window.get(), package));
        GroupVolumePage *page = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain return, which does not compile in
        // one that returns a pointer, hence the void lambda. On a timeout the failure is recorded
        // and open() returns null.
        [&] { QTRY_VERIFY((page = m_window->findChild<GroupVolumePage *>())); }();
        return page;
    }
    // Counts the panels still open. A closed panel can remain a child of the window until it is
    // deleted, so finished ones are left out.
    QList<RightWindow *> panels() const
    {
        QList<RightWindow *> open;
        for (RightWindow *panel : m_window->findChildren<RightWindow *>()) {
            if (!panel->isFinished())
                open << panel;
        }
        return open;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
};

// From true, false, true a tap flips one mark at most. On the template row only the box flips it,
// and the rest of the row opens the template with the marks unchanged. On the other rows both
// places flip it: row 2 gives true, false, false.
void TestGroupVolumePage::tapsOnARow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("onTheBox");
    QTest::addColumn<QList<bool>>("after");
    QTest::addColumn<bool>("opensTemplate");
    QTest::newRow("box of a template") << 0 << true << QList<bool> { false, false, true } << false;
    QTest::newRow("rest of a template's row") << 0 << false << QList<bool> { true, false, true } << true;
    QTest::newRow("box of an entry") << 1 << true << QList<bool> { true, true, true } << false;
    QTest::newRow("rest of an entry's row") << 1 << false << QList<bool> { true, true, true } << false;
    QTest::newRow("rest of the last row") << 2 << false << QList<bool> { true, false, false } << false;
}

void TestGroupVolumePage::tapsOnARow()
{
    QFETCH(int, row);
    QFETCH(bool, onTheBox);
    QFETCH(QList<bool>, after);
    QFETCH(bool, opensTemplate);
    GroupVolumePage *page = open();
    // The rows come with the answer to the catalogue request, so they are waited for before one is
    // picked.
    QTRY_COMPARE(rows(page).size(), 3);
    QCOMPARE(marks(page), (QList<bool> { true, false, true }));
    QAbstractButton *target = rows(page).at(row);
    // The second branch aims 20 pixels in from the right edge at half height: in a row 400 wide
    // and 60 high, at (380, 30).
    if (onTheBox)
        QVERIFY(testsupport::click(target->findChild<NoStateRoundCheckBox *>()));
    else
        QVERIFY(testsupport::click(target, [target] { return QPoint(target->width() - 20, target->height() / 2); }));
    // Compared without a wait: the mark has to change within the click itself, on screen and in
    // the model alike.
    QCOMPARE(marks(page), after);
    QCOMPARE(modelMarks(page->model()), after);
    if (!opensTemplate) {
        // The tap is handled on the click; anything it loads has ended.
        QTRY_VERIFY(testsupport::loadsEnded());
        // The one panel is the group volume panel itself.
        QCOMPARE(panels().size(), 1);
        return;
    }
    // The group volume panel stays open under the template panel, which makes two. The newer one
    // is taken as the last of the list.
    QTRY_COMPARE(panels().size(), 2);
    auto *templatePage = panels().last()->findChild<DocumentTemplatePage *>();
    QVERIFY(templatePage);
    QVERIFY(templatePage->isAssetLevel());
    QCOMPARE(templatePage->docTemplateDetail().id, QStringLiteral("e1"));
    QCOMPARE(templatePage->model()->assetPkgId(), QStringLiteral("6001"));
    // The catalogue reply carries no assetPkgId, so this value can only come from the package
    // given to the dialog.
    QCOMPARE(page->model()->catalogue().at(0).evidenceDetails.at(0).assetPkgId, QStringLiteral("6001"));
}

void TestGroupVolumePage::resetSendsNothing()
{
    GroupVolumePage *page = open();
    QTRY_COMPARE(rows(page).size(), 3);
    QVERIFY(testsupport::click(page->findChild<MyButton *>(QStringLiteral("reset"))));
    QTRY_COMPARE(marks(page), (QList<bool> { false, false, false }));
    QCOMPARE(modelMarks(page->model()), (QList<bool> { false, false, false }));
    // A count of zero proves something only once nothing is under way, so the loads are waited for
    // first.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kSave), 0);
    QCOMPARE(panels().size(), 1);
}

void TestGroupVolumePage::confirmSendsEveryEntryInOrderAndCloses()
{
    m_service.replyData("POST", kSave, nullptr);
    // Held in a QPointer because the page is destroyed with its panel; the pointer turning null is
    // what the test waits for further down.
    QPointer<GroupVolumePage> page = open();
    QTRY_COMPARE(rows(page).size(), 3);
    // Flips e2 on, and the next line flips e3 off, so the body has to carry true, true, false. The
    // untouched e1 is sent as well.
    QVERIFY(testsupport::click(rows(page).at(1)));
    QVERIFY(testsupport::click(rows(page).at(2)));
    QVERIFY(testsupport::click(page->findChild<MyButton *>(QStringLiteral("confirm"))));
    QTRY_COMPARE(m_service.countOf(kSave), 1);
    // The dumped text is compared, so the order of the keys counts besides the values: id stands
    // before code, which a dump with sorted keys would swap. The marks go out as booleans although
    // they came in as "1".
    QCOMPARE(QString::fromStdString(m_service.lastTo(kSave).json().dump()),
        QStringLiteral(R"({"assetPkgId":"6001","detailList":[{"id":"e1","code":"0101","need":true},)"
                       R"({"id":"e2","code":"0102","need":true},{"id":"e3","code":"0201","need":false}],)"
                       R"("projectEvidenceId":"pe-01"})"));
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::success);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("组卷成功"));
    QCOMPARE(LoadingOverlay::current()->displayTimeMs(), 500);
    QTRY_VERIFY(panels().isEmpty());
    QTRY_VERIFY(!page);
    // The message outlives the panel, for its own display time.
    QVERIFY(LoadingOverlay::current());
    // Four times the display time of 500 ms, to leave room on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!LoadingOverlay::current(), 2000);
}

void TestGroupVolumePage::failedConfirmKeepsThePanel()
{
    // The refusal is an envelope with code 500 and a message, and that message is what has to
    // reach the error sink.
    m_service.replyEnvelope("POST", kSave, 500, QStringLiteral("目录已锁定"), nullptr);
    GroupVolumePage *page = open();
    QTRY_COMPARE(rows(page).size(), 3);
    QVERIFY(testsupport::click(rows(page).at(1)));
    QVERIFY(testsupport::click(page->findChild<MyButton *>(QStringLiteral("confirm"))));
    QTRY_COMPARE(m_sink.errors, QStringList { QStringLiteral("目录已锁定") });
    // The answer handled: the confirmation has run to its end.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(panels().size(), 1);
    // The tick the person put on e2 is still there after the refusal, next to the two that were
    // set from the start.
    QCOMPARE(marks(page), (QList<bool> { true, true, true }));
}

void TestGroupVolumePage::sampleCard_data()
{
    QTest::addColumn<QByteArray>("sample");
    QTest::addColumn<QString>("link");
    QTest::newRow("named") << QByteArray(
        R"({"sampleFileId":"f-s","sampleFileName":"组卷样例","sampleFileSuffix":"pdf"})")
                           << "组卷样例";
    QTest::newRow("no name") << QByteArray(R"({"sampleFileId":"f-s","sampleFileSuffix":"pdf"})") << "";
    QTest::newRow("no file") << QByteArray(R"({"sampleFileName":"组卷样例"})") << "<none>";
    QTest::newRow("failed") << QByteArray() << "<none>";
}

void TestGroupVolumePage::sampleCard()
{
    QFETCH(QByteArray, sample);
    QFETCH(QString, link);
    // Empty bytes become a null Json, for which open() registers no reply.
    GroupVolumePage *page = open(sample.isEmpty() ? Json() : Json::parse(sample.toStdString()));
    QTRY_COMPARE(rows(page).size(), 3);
    // Read without a wait, so by the time the rows exist the sample must have been asked for once
    // and its outcome dealt with.
    QCOMPARE(m_service.countOf(kSample), 1);
    auto *shown = page->findChild<LinkText *>(QStringLiteral("sampleLink"));
    QCOMPARE(shown ? shown->text() : QStringLiteral("<none>"), link);
    bool titled = false;
    for (QLabel *label : page->findChildren<QLabel *>())
        titled = titled || label->text() == QStringLiteral("案本样例");
    // The heading goes with the link: present for "named" and "no name", absent when there is no
    // file or the request failed.
    QCOMPARE(titled, link != QStringLiteral("<none>"));
}

void TestGroupVolumePage::emptyCatalogueHasNoButtons()
{
    GroupVolumePage *page = open(Json(), Json::array());
    QTRY_VERIFY(page->model()->isEmpty());
    // The label is waited for separately, since an empty model does not show that the page has
    // been drawn.
    QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("title")));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("暂无数据"));
    QVERIFY(!page->findChild<MyButton *>(QStringLiteral("confirm")));
    QVERIFY(!page->findChild<MyButton *>(QStringLiteral("reset")));
}

} // namespace tst_group_volume_page

CHENGXI_TEST(tst_group_volume_page::TestGroupVolumePage);
#include "tst_group_volume_page.moc"
