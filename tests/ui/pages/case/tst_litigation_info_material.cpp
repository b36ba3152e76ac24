// "组卷列表": the real page on the case detail model against the fake service.
#include "ui/pages/case/litigation/litigation_info_material_page.h"

#include "../../click_through.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/print_capture.h"
#include "support/print_fixtures.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/util/document_printer.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "support/focus_ring.h"

#include <QFile>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <QAccessible>
#include <QApplication>

namespace tst_litigation_info_material {

using testsupport::CannedReply;
using testsupport::FakeService;

// The pe-1 at the end is the projectEvidenceId that init() puts into the case reply, so the two
// have to change together. catalogueRequests() compares request paths with this same string.
const QString kCatalogue = QStringLiteral("/order-service/evidenceCatalog/caseFindRootAndDetail/pe-1");
// The red fills the one page of the PDF fixture and the cyan fills the PNG. The drag test tells
// from these colours alone which material landed on which printed page, so they must stay clearly
// different.
const QColor kRed(0xF4, 0xA0, 0xA0);
const QColor kCyan(0x90, 0xE8, 0xE8);

// Only a template gets a titleName, which is its name plus "模板": "起诉状" is therefore looked up as
// "起诉状模板" in the tests, while the others keep their plain name under a null titleName. fileId and
// suffix are Json rather than strings so that a caller can pass nullptr for an entry without a
// file.
Json material(const char *id, const char *name, Json fileId, Json suffix, bool isTemplate)
{
    return Json { { "id", id }, { "name", name }, { "titleName", isTemplate ? Json(std::string(name) + "模板") : Json() },
        { "isTemplate", isTemplate }, { "fileId", std::move(fileId) }, { "fileSuffix", std::move(suffix) },
        { "need", "1" } };
}

// Two catalogue nodes; the service marks every entry chosen, the client clears the marks.
Json catalogue()
{
    // The page shows the nodes as one flat list: two entries from cat-1, none from the empty cat-2
    // and two from cat-3 give the rows e1, e2, e3, e4. The tests pass that total to load(4) and
    // use these positions as row indexes, so adding or reordering an entry here shifts their
    // expectations.
    return Json::array({ Json { { "id", "cat-1" }, { "name", "起诉材料" },
                             { "evidenceDetails",
                                 Json::array({ material("e1", "起诉状", "f-tpl", "docx", true),
                                     material("e2", "借款合同", "f-pdf", "pdf", false) }) } },
        Json { { "id", "cat-2" }, { "name", "空目录" }, { "evidenceDetails", Json::array() } },
        Json { { "id", "cat-3" }, { "name", "案件材料" },
            { "evidenceDetails",
                Json::array({ material("e3", "身份证明", "f-png", "png", false),
                    material("e4", "送达回证", nullptr, nullptr, false) }) } } });
}

// Each test runs a real model and page in a fresh window, with the fake service answering the
// requests. A test calls load() first, which fetches the catalogue and waits until the rows are on
// screen, then acts through clicks, keys, drags or accessibility actions, and compares the model's
// materials() with what the page shows. The lookups such as row() and handle() go by visible text
// and find only shown widgets, so they are called again after a reorder instead of keeping old
// pointers.
class TestLitigationInfoMaterial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fake service becomes the base URL once, before init() builds the first model, and
        // stays in place for the whole run.
        m_service.installAsBaseUrl();
        // Written once: a page QPdfWriter writes is slow under the sanitizers.
        m_pdf = testsupport::colourPagesPdf({ kRed });
        m_png = testsupport::pngOf(QSize(300, 200), kCyan);
    }

    void init()
    {
        // The service object outlives the single test, so its replies are set up again each time;
        // some tests put a different catalogue in place of the default one.
        m_service.reset();
        m_service.replyData("GET", QStringLiteral("/order-service/orderCase/findByCaseId/c-1"),
            Json { { "caseId", "c-1" }, { "caseNo", "TJ-c-1" }, { "assetPkgId", "p-1" }, { "projectEvidenceId", "pe-1" },
                { "caseStage", "412" }, { "isComplete", false }, { "isReviewing", false } });
        m_service.replyData("GET", QStringLiteral("/order-service/caseLog/getTimeline/c-1"), Json::array());
        m_service.replyData("GET", kCatalogue, catalogue());
        m_service.reply("GET", QStringLiteral("/file-service/file/preview/f-pdf"),
            CannedReply { 200, m_pdf, "application/pdf", {} });
        m_service.reply("GET", QStringLiteral("/file-service/file/preview/f-png"),
            CannedReply { 200, m_png, "image/png", {} });
        // printIntoFile() gets the address of this counter, so it is zeroed before each test; the
        // tests then compare it with 0 or 1 to learn whether printing got as far as the dialog.
        m_dialogs = 0;
        // Each run prints to a new name, printed-1.pdf, then printed-2.pdf and so on. The print
        // test waits for the file to exist, and a file left by an earlier test would end that wait
        // at once.
        m_output = m_dir.filePath(QStringLiteral("printed-%1.pdf").arg(++m_run));
        testsupport::printIntoFile(m_output, &m_dialogs);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        LoadingOverlay::setHost(m_window.get());
        // The window is the model's parent, and the layout below makes it the page's parent too.
        // Neither raw pointer is deleted by hand; both dangle after cleanup() until the next
        // init() sets them.
        m_model = new LitigationInfoModel(m_window.get());
        m_page = new LitigationInfoMaterialPage(m_model, QStringLiteral("c-1"), QStringLiteral("TJ-c-1"));
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        // Clicks, drags and ring checks need a window that is really on screen, so no test starts
        // before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Qt Test calls this after a failed test as well, so nothing carries over. The overlay is
    // dismissed while its host window still exists, and the dialog runner is emptied so that the
    // one set for this test is not kept.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        DocumentPrinter::setDialogRunner({});
        m_window.reset();
    }

    void rowsShowTheMaterialsUnselected()
    {
        load(4);
        // The keys run in catalogue order, straight through the empty node between e2 and e3.
        QCOMPARE(m_page->keys(), (QStringList { "e1", "e2", "e3", "e4" }));
        QCOMPARE(fileText(QStringLiteral("起诉状模板")), QStringLiteral("起诉状模板.docx"));
        QCOMPARE(fileText(QStringLiteral("借款合同")), QStringLiteral("借款合同.pdf"));
        QCOMPARE(fileText(QStringLiteral("送达回证")), QStringLiteral("暂无文件"));
        // The fixture sends "need": "1" for every entry, so a false here shows that the mark from
        // the service was dropped and not that it was never sent.
        for (const CaseDocTemplateDetail &one : m_model->materials())
            QVERIFY(!one.need);
        QCOMPARE(headerText(), QStringLiteral("全选"));
        QVERIFY(handle(QStringLiteral("身份证明")));
    }

    // Each data row lists the positions to tap in order, whether to tap the card or its checkbox,
    // the header text expected afterwards, and the state of every entry after one tap on the
    // header.
    void selectAllFollowsTheRows_data()
    {
        QTest::addColumn<QList<int>>("tapped");
        QTest::addColumn<bool>("onTheCard");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("afterHeaderTap");
        QTest::newRow("nothing chosen: the header chooses all") << QList<int> {} << false << "全选" << true;
        QTest::newRow("some chosen: the header chooses all") << QList<int> { 0, 2 } << false << "全选" << true;
        QTest::newRow("all chosen one by one: the header clears") << QList<int> { 0, 1, 2, 3 } << false << "取消全选"
                                                                  << false;
        QTest::newRow("a tap on the row's free space flips too") << QList<int> { 3, 2, 1, 0 } << true << "取消全选"
                                                                 << false;
        // Position 1 is tapped twice and ends unticked, leaving three of four chosen. The header
        // must then fall back to "全选", and tapping it chooses all instead of clearing.
        QTest::newRow("a second tap takes the choice back") << QList<int> { 0, 1, 2, 3, 1 } << false << "全选" << true;
    }
    void selectAllFollowsTheRows()
    {
        QFETCH(QList<int>, tapped);
        QFETCH(bool, onTheCard);
        QFETCH(QString, header);
        QFETCH(bool, afterHeaderTap);
        load(4);
        const QStringList names { "起诉状模板", "借款合同", "身份证明", "送达回证" };
        for (int index : tapped) {
            QWidget *card = row(names[index]);
            QVERIFY(card);
            // Three quarters across and half way down is the card's free space, away from its
            // checkbox. The point is passed as a function, so it is worked out from the card's
            // size at the time of the call.
            if (onTheCard)
                QVERIFY(testsupport::click(card, [card] { return QPoint(card->width() * 3 / 4, card->height() / 2); }));
            else
                QVERIFY(testsupport::click(card->findChild<NoStateRoundCheckBox *>()));
        }
        QCOMPARE(headerText(), header);
        // The page's own answer must agree with the text on the header: "取消全选" stands exactly for
        // everything being chosen.
        QCOMPARE(m_page->isSelectedAll(), header == QStringLiteral("取消全选"));
        QVERIFY(testsupport::click(m_page->findChild<NoStateRoundCheckBox *>(QStringLiteral("selectAll"))));
        // Model and checkbox are compared for each entry, since a header tap that updated only one
        // of them would leave the row showing a choice that the model does not hold.
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(m_model->materials()[i].need, afterHeaderTap);
            QCOMPARE(row(names[i])->findChild<NoStateRoundCheckBox *>()->value(), afterHeaderTap);
        }
        QCOMPARE(headerText(), afterHeaderTap ? QStringLiteral("取消全选") : QStringLiteral("全选"));
    }

    void anEmptyListHasNothingToPrint()
    {
        // This replaces the catalogue from init() for this test only, and must come before
        // initData() asks for it.
        m_service.replyData("GET", kCatalogue, Json::array());
        runTask(m_model->initData(QStringLiteral("c-1")));
        // load(0) would not do here, because a page that has loaded nothing also has zero keys.
        // Waiting for three requests, as many as init() has JSON replies for, and then for the
        // loads to end makes the empty list a result of the reply.
        QTRY_VERIFY(m_service.requests().size() >= 3);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(headerText(), QStringLiteral("全选"));
        // With no entries, "every entry is chosen" would hold trivially; the header must still be
        // unticked.
        QVERIFY(!m_page->findChild<NoStateRoundCheckBox *>(QStringLiteral("selectAll"))->value());
        clickPrint();
        QTRY_COMPARE(uitest::infoOverlayText(), QStringLiteral("暂无组卷材料"));
        // The notice takes the place of the print dialog, which must not have been run at all.
        QCOMPARE(m_dialogs, 0);
    }

    void draggingTheThirdOntoTheFirstPrintsItFirst()
    {
        load(4);
        QWidget *grip = handle(QStringLiteral("身份证明"));
        QVERIFY(grip);
        // The grip is dragged 140 pixels straight up, far enough to carry the third row above the
        // first.
        QVERIFY(testsupport::dragAndDrop(grip, QPoint(0, -140)));
        QStringList order;
        for (const CaseDocTemplateDetail &one : m_model->materials())
            order << one.id.value_or(QString());
        QCOMPARE(order, (QStringList { "e3", "e1", "e2", "e4" }));
        QCOMPARE(m_page->keys(), order);

        // Chosen: the picture (now first) and the contract.
        QVERIFY(testsupport::click(row(QStringLiteral("借款合同"))->findChild<NoStateRoundCheckBox *>()));
        // This one is ticked second yet has to print first: the pages follow the order of the
        // list, e3 before e2, and not the order of the ticks.
        QVERIFY(testsupport::click(row(QStringLiteral("身份证明"))->findChild<NoStateRoundCheckBox *>()));
        clickPrint();
        // The file can exist while it is still being written, so the wait also needs the loading
        // overlay to be gone before the document is opened. The longer limit leaves room for slow
        // rendering.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_output) && !LoadingOverlay::current(), 30000);
        QCOMPARE(m_dialogs, 1);
        QPdfDocument document;
        document.load(m_output);
        // One page comes from the picture and one from the single-page PDF; the two unticked
        // entries add none.
        QCOMPARE(document.pageCount(), 2);
        const QImage first = testsupport::renderedPage(document, 0);
        QVERIFY(testsupport::sameColour(first.pixelColor(testsupport::kContentSample), kCyan));
        // The picture's page carries a QR code, while on the PDF's page the same box stays blank,
        // as checked below.
        QVERIFY(testsupport::hasQrModules(first));
        const QImage second = testsupport::renderedPage(document, 1);
        QVERIFY(testsupport::sameColour(second.pixelColor(testsupport::kContentSample), kRed));
        QVERIFY(testsupport::qrBoxIsBlank(second));
    }

    // The keyboard moves the current entry: Ctrl+↑ and Ctrl+↓ through the
    // list's item model, whose rows follow the model's list; the ends hold.
    void ctrlArrowsMoveTheCurrentEntry()
    {
        load(4);
        QListView *list = m_page->list();
        // The tester stays attached to the list's model for the whole test, so a move that signals
        // its rows wrongly fails here even when the final order is right.
        QAbstractItemModelTester checker(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(testsupport::click(row(QStringLiteral("借款合同")), [this] {
            QWidget *card = row(QStringLiteral("借款合同"));
            return QPoint(card->width() * 3 / 4, card->height() / 2);
        }));
        // The mouse click made row 1 current, which is where the key presses start. It also ticked
        // the entry, which has no bearing on the order checked below.
        QCOMPARE(list->currentIndex().row(), 1);
        const auto order = [this] {
            QStringList ids;
            for (const CaseDocTemplateDetail &one : m_model->materials())
                ids << one.id.value_or(QString());
            return ids;
        };
        QVERIFY(testsupport::keyClick(list, Qt::Key_Down, Qt::ControlModifier));
        QCOMPARE(order(), (QStringList { "e1", "e3", "e2", "e4" }));
        // From position 2 the first of these two presses takes e2 to 3, the last place. The second
        // finds it at the end and changes nothing, so e2 stays at 3.
        QVERIFY(testsupport::keyClick(list, Qt::Key_Down, Qt::ControlModifier));
        QVERIFY(testsupport::keyClick(list, Qt::Key_Down, Qt::ControlModifier));
        QCOMPARE(order(), (QStringList { "e1", "e3", "e4", "e2" }));
        QCOMPARE(list->currentIndex().row(), 3);
        // Three presses carry e2 from 3 to 0, and the fourth shows that the top end holds as well.
        for (int step = 0; step < 4; ++step)
            QVERIFY(testsupport::keyClick(list, Qt::Key_Up, Qt::ControlModifier));
        QCOMPARE(order(), (QStringList { "e2", "e1", "e3", "e4" }));
        QCOMPARE(m_page->keys(), order());
        // The current index must go along with the entry. If it stayed on a row number, the next
        // key press would move a different entry.
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("借款合同"));
        // The row widgets moved with their entries.
        QVERIFY(row(QStringLiteral("借款合同"))->mapTo(list, QPoint()).y()
            < row(QStringLiteral("起诉状模板"))->mapTo(list, QPoint()).y());
        // An arrow alone moves the current entry, not the entry.
        QVERIFY(testsupport::keyClick(list, Qt::Key_Down));
        // Current goes from 0 to 1 while the order stays as it was, which separates a plain arrow
        // from one with Ctrl.
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(order(), (QStringList { "e2", "e1", "e3", "e4" }));
    }

    // The keyboard's current entry wears the ring from Tab on, the ring
    // follows it as Ctrl+↓ moves it and Space ticks it; the mouse puts the
    // ring away.
    void theCurrentEntryIsRingedAndSpaceTicksIt()
    {
        load(4);
        QListView *list = m_page->list();
        const QStringList names { "起诉状模板", "借款合同", "身份证明", "送达回证" };
        // Looks for the ring in a strip three pixels high along each card's top edge and returns
        // the names that have it. Returning a list also catches two rings at once. A row not shown
        // at the moment is skipped, so the function can be polled while rows are being rebuilt.
        const auto ringedNames = [this, &names] {
            QStringList ringed;
            for (const QString &name : names) {
                QWidget *card = row(name);
                if (card && testsupport::ringDrawn(card, QRect(0, 0, card->width(), 3)))
                    ringed << name;
            }
            return ringed;
        };
        // Before the keyboard reaches the list no row has a ring, although the rows are already
        // there.
        QCOMPARE(ringedNames(), QStringList());
        QVERIFY(testsupport::tabTo(list));
        QCOMPARE(QApplication::focusWidget(), list);
        QTRY_COMPARE(ringedNames(), QStringList { "起诉状模板" });
        QVERIFY(testsupport::key(list, Qt::Key_Down));
        QTRY_COMPARE(ringedNames(), QStringList { "借款合同" });
        // The entry moves from position 1 to 2 and the ring goes with it, which is why the Space
        // checks below read materials()[2].
        QVERIFY(testsupport::key(list, Qt::Key_Down, Qt::ControlModifier));
        QCOMPARE(m_page->keys(), (QStringList { "e1", "e3", "e2", "e4" }));
        QTRY_COMPARE(ringedNames(), QStringList { "借款合同" });
        QVERIFY(row(QStringLiteral("借款合同"))->mapTo(list, QPoint()).y()
            > row(QStringLiteral("身份证明"))->mapTo(list, QPoint()).y());

        // Space ticks the entry the ring is on, and again takes the tick back.
        QVERIFY(testsupport::key(list, Qt::Key_Space));
        QVERIFY(m_model->materials()[2].need);
        QVERIFY(row(QStringLiteral("借款合同"))->findChild<NoStateRoundCheckBox *>()->value());
        QCOMPARE(list->currentIndex().row(), 2);
        QVERIFY(testsupport::key(list, Qt::Key_Space));
        QVERIFY(!m_model->materials()[2].need);

        QWidget *card = row(QStringLiteral("送达回证"));
        // A click on the free space both removes the ring and ticks that row, so the last check
        // finds entry 3 chosen.
        QVERIFY(testsupport::click(card, QPoint(card->width() * 3 / 4, card->height() / 2)));
        QTRY_COMPARE(ringedNames(), QStringList());
        QVERIFY(m_model->materials()[3].need);
    }

    // A tick and a move by the keys are told to a reader: the row's tick as
    // a change of its checked state, once, and of no other row; the moved
    // row as the focus in its new place.
    void aTickAndAMoveAreTold()
    {
        load(4);
        QListView *list = m_page->list();
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::tabTo(list));
        QVERIFY(testsupport::key(list, Qt::Key_Down));
        // Tab and Down have caused events of their own; clearing them leaves only what Space
        // brings about to be counted.
        events.clear();
        QVERIFY(testsupport::key(list, Qt::Key_Space));
        QVERIFY(m_model->materials()[1].need);
        const auto ticked = events.told(QAccessible::StateChanged);
        // An event carries an id, not a state. The node is looked up by that id to read whether it
        // is checked now, and the lookup can give null.
        QVERIFY(std::any_of(ticked.begin(), ticked.end(), [](const auto &told) {
            QAccessibleInterface *node = QAccessible::accessibleInterface(told.id);
            return told.name == QStringLiteral("借款合同") && node && node->state().checked;
        }));
        QStringList changed;
        for (const auto &told : ticked)
            changed << told.name;
        QCOMPARE(changed.count(QStringLiteral("借款合同")), 1);
        QCOMPARE(changed.count(QStringLiteral("勾选借款合同")), 1);
        // One tick is told twice in all, once for the row "借款合同" and once for its checkbox
        // "勾选借款合同". A third event would mean another row was announced or one of these was
        // repeated.
        QCOMPARE(changed.size(), 2);
        events.clear();
        QVERIFY(testsupport::key(list, Qt::Key_Up, Qt::ControlModifier));
        QCOMPARE(m_page->keys(), (QStringList { "e2", "e1", "e3", "e4" }));
        // The focus must be told exactly once for the move, and for the moved entry, not for the
        // row that took its old place.
        QCOMPARE(events.focusNames(), QStringList { QStringLiteral("借款合同") });
        QAccessibleInterface *moved = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
        QVERIFY(moved);
        // The node behind the event must already sit at index 0, so a reader asking for its
        // position hears the new one.
        QCOMPARE(moved->parent()->indexOfChild(moved), 0);
        // A reader's toggle of a row's tick: its one change, not a tick and
        // its undoing before the page ticks it.
        QAccessibleInterface *tick = QAccessible::queryAccessibleInterface(
            row(QStringLiteral("身份证明"))->findChild<NoStateRoundCheckBox *>());
        QVERIFY(tick && tick->actionInterface());
        events.clear();
        tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(m_model->materials()[2].need);
        // Counts the events bearing the checkbox's name, each match adding 1. The row's own change
        // has a different name and is left out.
        int toldOfTick = 0;
        for (const auto &told : events.told(QAccessible::StateChanged))
            toldOfTick += told.name == QStringLiteral("勾选身份证明");
        QCOMPARE(toldOfTick, 1);
    }

    // Tab into the list: a reader is told the list, then the entry the keys
    // land on, once the focus has come (not the entry before its list).
    void comingInTellsTheListThenTheEntry()
    {
        load(4);
        QListView *list = m_page->list();
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::tabTo(list));
        // The entry's event may arrive after tabTo() has returned, so this polls until the last
        // focus told is the entry.
        QTRY_VERIFY(!events.told(QAccessible::Focus).isEmpty()
            && events.told(QAccessible::Focus).last().name == QStringLiteral("起诉状模板"));
        const auto told = events.told(QAccessible::Focus);
        QVERIFY(told.size() >= 2);
        // With the entry last, the one just before it has to be the list; that pair of positions
        // is what fixes the order.
        QCOMPARE(told.at(told.size() - 2).name, QStringLiteral("组卷列表"));
        QCOMPARE(told.at(told.size() - 2).role, QAccessible::List);
        QCOMPARE(told.last().role, QAccessible::ListItem);
        // The entry is named once only: a second time would mean that it was also announced before
        // its list.
        QCOMPARE(events.focusNames().count(QStringLiteral("起诉状模板")), 1);
    }

    // A reader meets each row as a node named after its document; the row's
    // tick, name, file link (or "暂无文件") and drag handle are its children,
    // and each action runs what the click (or the drag's keys) does.
    void aReaderReachesWhatARowHolds_data()
    {
        QTest::addColumn<int>("rowAt");
        QTest::addColumn<int>("childAt"); // -1: the row's own node
        QTest::addColumn<QString>("name");
        // A role of -1 skips the role check, as in the row for the tick.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("action"); // empty: the first one offered
        // The first word picks the check and the rest are its arguments: "ticked e2" expects that
        // entry alone to be chosen, "opened 借款合同" a panel with that title, and "order e1 e3 e2 e4"
        // the full order of keys. It is split at spaces, so a name used here must not contain one.
        QTest::addColumn<QString>("effect");
        QTest::newRow("the row ticks") << 1 << -1 << "借款合同" << int(QAccessible::ListItem) << ""
                                       << "ticked e2";
        QTest::newRow("its tick") << 2 << 0 << "勾选身份证明" << -1 << ""
                                  << "ticked e3";
        QTest::newRow("its name opens") << 1 << 1 << "借款合同" << int(QAccessible::Button) << ""
                                        << "opened 借款合同";
        QTest::newRow("its file link opens") << 2 << 2 << "身份证明.png" << int(QAccessible::Button) << ""
                                             << "opened 身份证明";
        QTest::newRow("no file: a text") << 3 << 2 << "暂无文件" << int(QAccessible::StaticText) << "none"
                                         << "";
        QTest::newRow("its handle moves it up") << 2 << 3 << "拖动排序：身份证明" << int(QAccessible::Grip) << "上移"
                                                << "order e1 e3 e2 e4";
        QTest::newRow("its handle moves it down")
            << 0 << 3 << "拖动排序：起诉状模板" << int(QAccessible::Grip) << "下移"
            << "order e2 e1 e3 e4";
    }
    void aReaderReachesWhatARowHolds()
    {
        QFETCH(int, rowAt);
        QFETCH(int, childAt);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, action);
        QFETCH(QString, effect);
        load(4);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_page->list());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("组卷列表"));
        QCOMPARE(list->childCount(), 4);
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i)
            rows << list->child(i)->text(QAccessible::Name);
        QCOMPARE(rows, (QStringList { "起诉状模板", "借款合同", "身份证明", "送达回证" }));
        QAccessibleInterface *rowNode = list->child(rowAt);
        QCOMPARE(rowNode->role(), QAccessible::ListItem);
        // The links are checked both ways, from list to row and back by parent and index, because
        // a reader walks the tree in both directions.
        QCOMPARE(rowNode->parent(), list);
        QCOMPARE(list->indexOfChild(rowNode), rowAt);
        QCOMPARE(rowNode->childCount(), 4);
        QAccessibleInterface *node = childAt < 0 ? rowNode : rowNode->child(childAt);
        QVERIFY(node);
        if (childAt >= 0) {
            QCOMPARE(node->parent(), rowNode);
            QCOMPARE(rowNode->indexOfChild(node), childAt);
        }
        QCOMPARE(node->text(QAccessible::Name), name);
        if (role >= 0)
            QCOMPARE(int(node->role()), role);
        if (action == u"none") {
            // A plain text may have no action interface or one that offers nothing; both count as
            // having no action.
            QVERIFY(!node->actionInterface() || node->actionInterface()->actionNames().isEmpty());
            return;
        }
        QVERIFY(node->actionInterface());
        const QStringList actions = node->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        // An empty action means the first one offered, so those data rows also fix which action
        // comes first.
        node->actionInterface()->doAction(action.isEmpty() ? actions.constFirst() : action);

        const QStringList said = effect.split(u' ');
        if (said.first() == u"ticked") {
            QTRY_VERIFY(entryNeed(said.at(1)));
            QVERIFY(rowNode->state().checked);
            // Exactly one entry may be chosen: need has to be true for the named id and false for
            // the other three.
            for (const CaseDocTemplateDetail &one : m_model->materials())
                QCOMPARE(one.need, one.id == said.at(1));
        } else if (said.first() == u"opened") {
            RightWindow *panel = nullptr;
            // The assignment sits inside the polled condition, so the search is repeated until a
            // panel exists and the pointer is then kept for the lines below.
            QTRY_VERIFY((panel = m_window->findChild<RightWindow *>()));
            QVERIFY(hasLabel(panel, said.at(1)));
            QVERIFY(testsupport::click(panel->closeButton()));
            // Opening an entry must not count as a tap on its row, so nothing is ticked.
            for (const CaseDocTemplateDetail &one : m_model->materials())
                QVERIFY(!one.need);
        } else {
            QCOMPARE(m_page->keys(), said.mid(1));
            // The reader's rows follow the new order.
            QStringList shown;
            for (const CaseDocTemplateDetail &one : m_model->materials())
                shown << one.docName().value_or(QString());
            QStringList read;
            // The children are fetched from the list again, since the move has changed which row
            // stands at which index.
            for (int i = 0; i < list->childCount(); ++i)
                read << list->child(i)->text(QAccessible::Name);
            QCOMPARE(read, shown);
        }
    }

    void aTemplateOpensInItsWindowAndReloadsOnClose()
    {
        load(4);
        // Ticked before the panel opens: the panel's barrier covers the rows.
        QVERIFY(testsupport::click(row(QStringLiteral("借款合同"))->findChild<NoStateRoundCheckBox *>()));
        QVERIFY(m_model->materials()[1].need);
        QVERIFY(testsupport::click(
            row(QStringLiteral("起诉状模板"))->findChild<QPushButton *>(QStringLiteral("materialName"))));
        RightWindow *panel = nullptr;
        QTRY_VERIFY((panel = m_window->findChild<RightWindow *>()));
        QVERIFY(hasLabel(panel, QStringLiteral("文书模板")));
        auto *templatePage = panel->findChild<DocumentTemplatePage *>();
        QVERIFY(templatePage);
        // The page in the panel has to be set up for this case and this entry, hence the checks on
        // caseId c-1 and id e1 below.
        QVERIFY(!templatePage->isAssetLevel());
        QCOMPARE(templatePage->docTemplateDetail().caseId, std::optional<QString>(QStringLiteral("c-1")));
        QCOMPARE(templatePage->docTemplateDetail().id, std::optional<QString>(QStringLiteral("e1")));
        // The count is taken and the reply exchanged before the panel closes, because closing is
        // what sends the new request. The new reply swaps e1 and e2 and drops the rest, so keys of
        // e2, e1 can only come from a reload.
        const qsizetype before = catalogueRequests();
        m_service.replyData("GET", kCatalogue, Json::array({ Json { { "id", "cat-1" }, { "name", "起诉材料" },
                                                   { "evidenceDetails",
                                                       Json::array({ material("e2", "借款合同", "f-pdf", "pdf", false),
                                                           material("e1", "起诉状", "f-tpl", "docx", true) }) } } }));
        QVERIFY(testsupport::click(panel->closeButton()));
        QTRY_COMPARE(catalogueRequests(), before + 1);
        QTRY_COMPARE(m_page->keys(), (QStringList { "e2", "e1" }));
        // Entry 0 is now e2, which was ticked before the panel opened. The reload clears that
        // tick, even though the service again sends the entry as chosen.
        QVERIFY(!m_model->materials()[0].need);
        QCOMPARE(headerText(), QStringLiteral("全选"));
    }

    // An empty title stands for an entry that opens no panel, which is the case of the one without
    // a file.
    void openingAnEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byLink");
        QTest::addColumn<QString>("title");
        QTest::newRow("a file by its name: the preview") << "借款合同" << false << "借款合同";
        QTest::newRow("a file by its link: the preview") << "身份证明" << true << "身份证明";
        QTest::newRow("no file: nothing opens") << "送达回证" << false << "";
    }
    void openingAnEntry()
    {
        QFETCH(QString, name);
        QFETCH(bool, byLink);
        QFETCH(QString, title);
        load(4);
        QWidget *card = row(name);
        // The two branches find different widget types, and the cast gives the expression the
        // common type QWidget.
        QWidget *target = byLink ? static_cast<QWidget *>(card->findChild<LinkText *>())
                                 : card->findChild<QPushButton *>(QStringLiteral("materialName"));
        QVERIFY(target);
        QVERIFY(testsupport::click(target));
        if (title.isEmpty()) {
            // The tap is handled on the click; anything it loads has ended.
            QTRY_VERIFY(testsupport::loadsEnded());
            QVERIFY(!m_window->findChild<RightWindow *>());
            // A click on the name of an entry without a file does nothing at all; it does not fall
            // through to the row and tick it.
            QVERIFY(!row(name)->findChild<NoStateRoundCheckBox *>()->value());
            return;
        }
        RightWindow *panel = nullptr;
        QTRY_VERIFY((panel = m_window->findChild<RightWindow *>()));
        QVERIFY(hasLabel(panel, title));
        QVERIFY(!row(name)->findChild<NoStateRoundCheckBox *>()->value());
        QVERIFY(testsupport::click(panel->closeButton()));
    }

private:
    // Loads the case and returns with `count` rows on screen. The number has to match the
    // catalogue currently set at the service, or the first wait runs out. The waits go from the
    // keys to the end of the loads to the visible cards, since the keys can be right before the
    // row widgets are.
    void load(int count)
    {
        runTask(m_model->initData(QStringLiteral("c-1")));
        QTRY_COMPARE(m_page->keys().size(), count);
        QTRY_VERIFY(testsupport::loadsEnded());
        // The rows of an earlier rebuild go, and a layout shows its new rows,
        // once control is back in the event loop.
        const auto shown = [this, count] {
            // Cards left from an earlier rebuild raise the total above `count`, so an exact match
            // also proves that they are gone.
            const QList<QWidget *> cards = m_window->findChildren<QWidget *>(QStringLiteral("materialRow"));
            return cards.size() == count
                && std::all_of(cards.begin(), cards.end(), [](QWidget *card) { return card->isVisible(); });
        };
        QTRY_VERIFY(shown());
    }

    // Gives false for an unknown id as well as for an unticked entry, so it can be polled while
    // the list is changing.
    bool entryNeed(const QString &id) const
    {
        for (const CaseDocTemplateDetail &one : m_model->materials()) {
            if (one.id == id)
                return one.need;
        }
        return false;
    }

    // Inside the class this name hides the one in testsupport, hence the qualified call. The task
    // is taken by value and moved on because a QCoro task cannot be copied.
    static void runTask(QCoro::Task<void> task) { testsupport::runTask(std::move(task)); }

    // Counts every request made to the catalogue path so far in this test; callers compare it with
    // an earlier count.
    qsizetype catalogueRequests() const
    {
        qsizetype count = 0;
        for (const auto &request : m_service.requests())
            count += request.path == kCatalogue ? 1 : 0;
        return count;
    }

    // The shown row whose name reads `name`.
    QWidget *row(const QString &name) const
    {
        for (QWidget *card : m_window->findChildren<QWidget *>(QStringLiteral("materialRow"))) {
            auto *button = card->findChild<QPushButton *>(QStringLiteral("materialName"));
            // A hidden card is passed over, as it may be an old row or one not laid out yet. The
            // result is null when no shown row has the name, so callers either check it or rely on
            // load() having finished.
            if (card->isVisible() && button && button->text() == name)
                return card;
        }
        return nullptr;
    }

    QString fileText(const QString &name) const
    {
        // The file cell is a link when the entry has a file and a plain label with "暂无文件" when it
        // has none, so both types are tried. The row must be on screen, because the result of
        // row() is used unchecked.
        QWidget *file = row(name)->findChild<QWidget *>(QStringLiteral("materialFile"));
        if (auto *link = qobject_cast<LinkText *>(file))
            return link->text();
        return qobject_cast<QLabel *>(file)->text();
    }

    QWidget *handle(const QString &name) const
    {
        for (QWidget *grip : m_window->findChildren<QWidget *>(QStringLiteral("dragHandle"))) {
            // Grips carry no visible text, so they are found by their accessible name, for example
            // "拖动排序：身份证明".
            if (grip->isVisible() && grip->accessibleName() == QStringLiteral("拖动排序：") + name)
                return grip;
        }
        return nullptr;
    }

    QString headerText() const
    {
        // The header's wording is read from the checkbox's accessible name, so these checks also
        // cover what a screen reader is given.
        return m_page->findChild<NoStateRoundCheckBox *>(QStringLiteral("selectAll"))->accessibleName();
    }

    void clickPrint() const
    {
        QVERIFY(testsupport::click(m_page->findChild<MyButton *>(QStringLiteral("printDocument"))));
    }

    // Matches the whole text of any label inside the panel, at any depth; a label that merely
    // contains the text does not count.
    static bool hasLabel(QWidget *panel, const QString &text)
    {
        for (QLabel *label : panel->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }

    FakeService m_service;
    // Owns the whole widget tree of one test, the model and the page included; resetting it in
    // cleanup() deletes them all.
    std::unique_ptr<QWidget> m_window;
    LitigationInfoModel *m_model = nullptr;
    LitigationInfoMaterialPage *m_page = nullptr;
    // Holds the printed files of all tests and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_output;
    QByteArray m_pdf;
    QByteArray m_png;
    int m_dialogs = 0;
    // Never set back between tests, unlike m_dialogs, so the output names do not repeat.
    int m_run = 0;
};

} // namespace tst_litigation_info_material

// Hands the class to the test runner. The moc file is included after it because a class with
// Q_OBJECT that is defined in a .cpp needs its generated code in the same file.
CHENGXI_TEST(tst_litigation_info_material::TestLitigationInfoMaterial);
#include "tst_litigation_info_material.moc"
