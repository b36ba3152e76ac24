/*
 * Drives the litigation timeline page in a real window, by mouse, keyboard and accessibility
 * actions, and checks what it shows and what it reports to assistive technology. Each test builds
 * a list of entries from JSON and hands it to the page, which works on that same list: the open
 * flag of an entry is read back from it. Unfolded entries have a detail widget with a card, while
 * headers are reached only through their rectangles and accessible nodes. Since details may appear
 * after a delay, most checks on them wait.
 */
#include "../../click_through.h"
#include "support/accessibility_events.h"
#include "support/focus_ring.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/timer_text.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_litigation_info_process {

// Goes through fromJson, so the tests use entries parsed as service data would be. The review code
// is taken as Json so that a test can pass null for "no review".
CaseLitigationDealTimeLine entry(const char *code, const Json &review, const Json &extra = Json::object())
{
    Json json { { "operateCode", code }, { "operator", "林澄律师" }, { "createTime", "2026-12-03 10:00:00" },
        { "caseReviewStatus", review }, { "caseReviewDate", "2026-12-04 09:30:00" } };
    // Copied last, so a key in extra replaces a default of the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    return CaseLitigationDealTimeLine::fromJson(json);
}

// Collects labels at any depth below the widget, which must not be null; callers wait for the
// detail first.
QStringList texts(const QWidget *widget)
{
    QStringList all;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        all << label->text();
    return all;
}

// The cells of an unfolded entry's grid as "label value".
QStringList gridCells(const QWidget *row)
{
    QStringList cells;
    // No grid gives an empty list, so a comparison with expected cells fails instead of crashing.
    const auto *grid = row->findChild<CellGrid *>();
    if (!grid)
        return cells;
    for (QWidget *widget : grid->cells()) {
        auto *cell = qobject_cast<TextCell *>(widget);
        // The value comes from the label's accessible name, not its text. A title "立案费：" and a
        // value "350.0元" join to "立案费： 350.0元".
        cells << cell->titleLabel()->text() + u' ' + cell->contentLabel()->accessibleName();
    }
    return cells;
}

// A missing detail and a detail without a card both count as folded. Tests that need the widget
// itself to be gone check the pointer instead.
bool unfolded(const QWidget *detail)
{
    return detail && detail->findChild<QWidget *>(QStringLiteral("timelineDetail")) != nullptr;
}

// The node assistive technology reads for an entry: its cell in Qt's tree of the view.
QAccessibleInterface *entryNode(LitigationInfoProcessPage *page, int row)
{
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(page->view());
    return tree && tree->tableInterface() ? tree->tableInterface()->cellAt(row, 0) : nullptr;
}

// Without a node the default state is returned, with no flag set. A check that a flag is set then
// fails, but a check that one is clear would pass, so tests pair the two or look for a set flag.
QAccessible::State accessibleState(LitigationInfoProcessPage *page, int row)
{
    QAccessibleInterface *node = entryNode(page, row);
    return node ? node->state() : QAccessible::State();
}

QString entryText(LitigationInfoProcessPage *page, int row)
{
    QAccessibleInterface *node = entryNode(page, row);
    return node ? node->text(QAccessible::Name) : QString();
}

// A click on an entry's header, through the window.
bool clickHeader(LitigationInfoProcessPage *page, int row)
{
    // Scrolls first, because the header rectangle is in viewport coordinates and a row out of view
    // could not be hit. The position is passed as a function, which lets the click ask for it
    // after the scroll.
    TimelineView *view = page->view();
    view->scrollTo(view->model()->index(row, 0));
    return testsupport::click(view->viewport(), [view, row] { return view->headerRect(row).center(); });
}

class TestLitigationInfoProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after a failed test as well, so a window never stays open into the next one.
    void cleanup() { m_window.reset(); }

    void emptyTimelineHasNoRows();
    void firstEntryOpensUnfolded();
    void headerTapFlipsTheEntry();
    void severalEntriesOpenAtOnce();
    void reopeningUnfoldsTheFirstAgain();
    void reviewLine_data();
    void reviewLine();
    void submittedCellsAndFiles();
    void pendingShowsOnlyTheLawyer();
    void refreshReadsTheListAnew();
    void entriesAreExpandableItems();
    void rowHoldsItsCard();
    void onlyEntriesOnShowExist();
    void unfoldingTouchesThatEntryOnly();
    void keysFoldTheCurrentEntry();
    void ringFollowsTheKeys();
    void entryOpenedAtTheBottomComesIntoView();
    void readerHearsTheUnfoldedDetail();
    void readerReadsOneNodePerEntry();

private:
    // The page reads and writes the caller's list, so the list must stay alive as long as the page
    // is used. The returned pointer belongs to the window and is valid until m_window is reset or
    // replaced.
    LitigationInfoProcessPage *open(QList<CaseLitigationDealTimeLine> &timeLine)
    {
        m_window = std::make_unique<QWidget>();
        auto *page = new LitigationInfoProcessPage(timeLine, m_window.get());
        page->resize(900, 700);
        uitest::showWindow(m_window.get(), QSize(900, 700));
        return page;
    }

    std::unique_ptr<QWidget> m_window;
};

void TestLitigationInfoProcess::emptyTimelineHasNoRows()
{
    QList<CaseLitigationDealTimeLine> timeLine;
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 0);
    // A row that does not exist has an empty header rectangle.
    QVERIFY(page->view()->headerRect(0).isEmpty());
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(page->view());
    QCOMPARE(tree->tableInterface()->rowCount(), 0);
    // Qt's tree always has its column header: hidden, so no reader meets it.
    QCOMPARE(tree->childCount(), 1);
    QCOMPARE(tree->child(0)->role(), QAccessible::ColumnHeader);
    QVERIFY(tree->child(0)->state().invisible);
}

void TestLitigationInfoProcess::firstEntryOpensUnfolded()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "0") };
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 3);
    // entry() sets no open flag, so the page itself has unfolded the first entry, and has recorded
    // that in the list.
    QVERIFY(timeLine.at(0).isExpanded);
    QTRY_VERIFY(unfolded(page->detail(0)));
    QVERIFY(!unfolded(page->detail(1)));
    QVERIFY(!unfolded(page->detail(2)));
    // Time column: 150 wide, the time as sent; the step begins 20 after it.
    QVERIFY(entryText(page, 1).startsWith(QStringLiteral("2026-12-03 10:00:00，")));
    // The header begins kStepIndent to the right of x = 170.
    QCOMPARE(page->view()->headerRect(1).left(), 150 + 20 + TimelineView::kStepIndent);
}

void TestLitigationInfoProcess::headerTapFlipsTheEntry()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    QVERIFY(accessibleState(page, 0).expanded);
    QVERIFY(clickHeader(page, 0));
    // The flag in the list and the detail widget are awaited separately, as one may change before
    // the other.
    QTRY_VERIFY(!timeLine.at(0).isExpanded);
    QTRY_VERIFY(!unfolded(page->detail(0)));
    // Expanded and collapsed are separate bits of the state, so both are checked: one set and the
    // other clear.
    QVERIFY(accessibleState(page, 0).collapsed);
    QVERIFY(!accessibleState(page, 0).expanded);
    // The name is made of time, step and review badge. Here code "412" reads as 立案 and review "1"
    // as 审核成功.
    QCOMPARE(entryText(page, 0), QStringLiteral("2026-12-03 10:00:00，立案，审核成功"));
    QVERIFY(clickHeader(page, 0));
    QTRY_VERIFY(unfolded(page->detail(0)));
    QVERIFY(timeLine.at(0).isExpanded);
}

void TestLitigationInfoProcess::severalEntriesOpenAtOnce()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "2") };
    LitigationInfoProcessPage *page = open(timeLine);
    QVERIFY(clickHeader(page, 1));
    QTRY_VERIFY(unfolded(page->detail(1)));
    QVERIFY(clickHeader(page, 2));
    QTRY_VERIFY(unfolded(page->detail(2)));
    // Opening entries 1 and 2 must not close the first: the entries fold independently, not as an
    // accordion.
    QVERIFY(unfolded(page->detail(0)));
    QVERIFY(timeLine.at(0).isExpanded && timeLine.at(1).isExpanded && timeLine.at(2).isExpanded);
}

void TestLitigationInfoProcess::reopeningUnfoldsTheFirstAgain()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    // Folds the first entry, which the page had opened, and opens the third. The list then holds
    // closed, closed, open.
    page->toggle(0);
    page->toggle(2);
    // The user leaves for another menu entry and comes back: a new page over the same entries.
    m_window.reset();
    // The flags live in the entries and outlast the old page, so the third comes up open. The
    // first is unfolded again although it was folded by hand, and the second stays as it was.
    page = open(timeLine);
    QTRY_VERIFY(unfolded(page->detail(0)));
    QVERIFY(!unfolded(page->detail(1)));
    QTRY_VERIFY(unfolded(page->detail(2)));
}

void TestLitigationInfoProcess::reviewLine_data()
{
    QTest::addColumn<QString>("review"); // the wire code, "" for none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value"); // "timer" for the running count
    QTest::addColumn<QString>("badge"); // "" for no badge
    // Every row gets the same caseReviewDate from entry(). The rows "under review" and "none"
    // therefore also show that a date in the data is not displayed unless the review code calls
    // for it.
    QTest::newRow("under review") << "0"
                                  << "等待时间："
                                  << "timer"
                                  << "审核中";
    QTest::newRow("passed") << "1"
                            << "审核时间："
                            << "2026-12-04 09:30:00"
                            << "审核成功";
    QTest::newRow("rejected") << "2"
                              << "审核时间："
                              << "2026-12-04 09:30:00"
                              << "审核驳回";
    QTest::newRow("cancelled") << "3"
                               << "取消时间："
                               << "2026-12-04 09:30:00"
                               << "已取消";
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "";
}

void TestLitigationInfoProcess::reviewLine()
{
    QFETCH(QString, review);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, badge);
    // An empty column value becomes JSON null and not an empty string.
    const Json code = review.isEmpty() ? Json() : Json(review.toStdString());
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", code) };
    LitigationInfoProcessPage *page = open(timeLine);
    // The detail is built after the page opens, so it is awaited before its card is looked up.
    QTRY_VERIFY(page->detail(0));
    QWidget *card = page->detail(0)->findChild<QWidget *>(QStringLiteral("timelineDetail"));
    QVERIFY(card);
    // The review line is the card's last cell.
    const QList<TextCell *> cells = card->findChildren<TextCell *>();
    TextCell *line = cells.last();
    QCOMPARE(line->titleLabel()->text(), label);
    if (value == QLatin1String("timer")) {
        auto *timer = line->findChild<TimerText *>();
        QVERIFY(timer);
        // The count depends on the current time, so only the unit for days can be compared, not
        // the whole text.
        QVERIFY(timer->text().contains(QStringLiteral("天")));
    } else {
        QCOMPARE(line->contentLabel()->text(), value);
    }
    // The header's badge, as the entry's node reads it: action, badge.
    const QString shown = badge.isEmpty() ? QString() : u'，' + badge;
    // Without a badge the name ends at the step, with no separator left hanging: "…，立案" as against
    // "…，立案，审核中".
    QCOMPARE(entryText(page, 0), QStringLiteral("2026-12-03 10:00:00，立案") + shown);
}

void TestLitigationInfoProcess::submittedCellsAndFiles()
{
    // The fee is sent as the integer 350 and is expected on screen with one decimal, as "350.0元".
    const Json litigation { { "caseLitigationNo", "(2026)沪0115民初1号" }, { "caseReceivingDate", "2026-12-01" },
        { "courtFilingFee", 350 } };
    const Json files = Json::array({ Json { { "id", "f1" }, { "fileName", "受理通知书" }, { "fileSuffix", "pdf" } } });
    QList<CaseLitigationDealTimeLine> timeLine { entry(
        "412", "1", Json { { "litigationEntity", litigation }, { "fileIds", files } }) };
    LitigationInfoProcessPage *page = open(timeLine);
    QTRY_VERIFY(page->detail(0));
    // The comparison fixes the order of the cells too. The lawyer's name comes from the entry's
    // operator field, not from the litigation data.
    QCOMPARE(gridCells(page->detail(0)),
        (QStringList {
            "立案号： (2026)沪0115民初1号", "立案时间： 2026-12-01", "立案费： 350.0元", "代理律师： 林澄律师" }));
    QVERIFY(texts(page->detail(0)).contains(QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）")));
    auto *fileList = page->detail(0)->findChild<FileListReviewWidget *>();
    QVERIFY(fileList);
    QCOMPARE(fileList->tiles().size(), 1);
    // The card's grid takes its columns from the card's inner width ÷ 260.
    auto *grid = page->detail(0)->findChild<CellGrid *>();
    // Before layout the width can be zero, and the formula below would be tested on a grid that
    // has no size yet.
    QTRY_VERIFY(grid->width() > 0);
    // The division drops the remainder: a width of 700 gives 2 columns. Below 260 it gives 0,
    // which is raised to 1.
    QCOMPARE(grid->columnCount(), qMax(1, grid->width() / 260));
}

void TestLitigationInfoProcess::pendingShowsOnlyTheLawyer()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("0", Json()), entry("410", Json()) };
    LitigationInfoProcessPage *page = open(timeLine);
    // Only the first entry opens by itself, so the second has to be toggled to have a grid to
    // read.
    page->toggle(1);
    QTRY_VERIFY(page->detail(0));
    QCOMPARE(gridCells(page->detail(0)), QStringList { "代理律师： 林澄律师" });
    QCOMPARE(gridCells(page->detail(1)), QStringList { "代理律师： 林澄律师" });
}

void TestLitigationInfoProcess::refreshReadsTheListAnew()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    // A reload refills the same list with entries read anew: the entry that
    // was open stays open, a new one comes folded.
    timeLine.clear();
    // These are new objects without an open flag, so nothing in the list itself says which entry
    // was open.
    timeLine << entry("412", "1") << entry("420", "0");
    // A plain QList announces no changes, so the page has to be told that its list was refilled.
    page->refresh();
    QCOMPARE(page->entryCount(), 2);
    QTRY_VERIFY(unfolded(page->detail(0)));
    QVERIFY(!unfolded(page->detail(1)));
    QCOMPARE(entryText(page, 1), QStringLiteral("2026-12-03 10:00:00，开庭通知，审核中"));
}

void TestLitigationInfoProcess::entriesAreExpandableItems()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("430", "1"), entry("498", "0") };
    LitigationInfoProcessPage *page = open(timeLine);
    // Each entry a row of the tree, as the area tree's rows are: open or not.
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface *face = entryNode(page, i);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::TreeItem);
        QVERIFY(face->state().expandable);
        // Each row must have exactly one of the two flags: row 0 is expanded and row 1 collapsed.
        QCOMPARE(face->state().expanded, i == 0);
        QCOMPARE(face->state().collapsed, i != 0);
    }
    QCOMPARE(entryText(page, 0), QStringLiteral("2026-12-03 10:00:00，判决，审核成功"));
    QCOMPARE(entryText(page, 1), QStringLiteral("2026-12-03 10:00:00，达成和解，审核中"));
    // The press action unfolds the entry as a tap does.
    QAccessibleActionInterface *actions = entryNode(page, 1)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(unfolded(page->detail(1)));
    QVERIFY(accessibleState(page, 1).expanded);
}

void TestLitigationInfoProcess::rowHoldsItsCard()
{
    // Two attachments in the first entry and none in the second, so the row height is tested with
    // cards of different content.
    const Json files = Json::array(
        { Json { { "id", "f1" }, { "fileSuffix", "pdf" } }, Json { { "id", "f2" }, { "fileSuffix", "pdf" } } });
    QList<CaseLitigationDealTimeLine> timeLine { entry("413", "0", Json { { "fileIds", files } }), entry("411", "3") };
    LitigationInfoProcessPage *page = open(timeLine);
    page->toggle(1);
    TimelineView *view = page->view();
    for (int i = 0; i < 2; ++i) {
        QWidget *detail = nullptr;
        // The assignment is inside the condition so that every retry asks for the detail again; a
        // pointer fetched once beforehand could stay null.
        QTRY_VERIFY((detail = page->detail(i)));
        // The card ends 10 above the row's gap of 20 (and the list's padding
        // of 20 under the last): nothing is cut and nothing overlaps the next row.
        auto *card = detail->findChild<QWidget *>(QStringLiteral("timelineDetail"));
        QVERIFY(card);
        const QRect row = view->visualRect(view->model()->index(i, 0));
        // A point at y = height lies one below the card's last pixel, so this is the first free
        // line under the card.
        const int cardBottom = card->mapTo(view->viewport(), QPoint(0, card->height())).y();
        // QRect::bottom() is the last line inside the row, hence the + 1 to match. For row 0 the
        // card ends 20 + 10 = 30 above the row's end; for row 1, the last, it ends 20 + 20 + 10 =
        // 50 above.
        QCOMPARE(cardBottom, row.bottom() + 1 - (i == 1 ? 20 : 0) - 20 - 10);
        // The review line is the card's last view and ends at its inner bottom.
        const QList<TextCell *> cells = card->findChildren<TextCell *>();
        // The cell stops 10 short of the card's lower edge, which is the card's inner padding.
        QCOMPARE(cells.last()->mapTo(card, QPoint(0, cells.last()->height())).y(), card->height() - 10);
    }
}

void TestLitigationInfoProcess::onlyEntriesOnShowExist()
{
    QList<CaseLitigationDealTimeLine> timeLine;
    for (int i = 0; i < 60; ++i) {
        timeLine << entry("412", "1");
        // All entries are marked open, so a missing detail can only mean that its row is out of
        // view, not that it is folded.
        timeLine.last().isExpanded = true;
    }
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 60);
    QTRY_VERIFY(page->detail(0));
    QVERIFY(!page->detail(59));
    QScrollBar *bar = page->view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Checked at once and without waiting: moving the scroll bar must itself bring in the details
    // now on show and drop the others.
    QVERIFY(page->detail(59));
    QVERIFY(!page->detail(0));
    // An upper bound is enough, since the number of cards that fit depends on their height. With
    // one grid per entry made up front there would be 60.
    QVERIFY(page->view()->viewport()->findChildren<CellGrid *>().size() < 30);
    // Scrolled back, the first entry is made again as it was: still unfolded.
    bar->setValue(0);
    QVERIFY(unfolded(page->detail(0)));
}

void TestLitigationInfoProcess::unfoldingTouchesThatEntryOnly()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "2") };
    LitigationInfoProcessPage *page = open(timeLine);
    TimelineView *view = page->view();
    QTRY_VERIFY(unfolded(page->detail(0)));
    // A QPointer turns null when its widget is deleted. A detail that was torn down and rebuilt
    // would thus be noticed below, even if the new one got the same address.
    QPointer<QWidget> first = page->detail(0);
    const QRect firstRow = view->visualRect(view->model()->index(0, 0));
    // The top of the row after the one to be clicked, kept to measure how far it moves.
    const int below = view->visualRect(view->model()->index(2, 0)).top();
    // Both spies are attached after the page has settled, so only what the click causes is
    // counted.
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(view->model(), &QAbstractItemModel::modelReset);
    QVERIFY(clickHeader(page, 1));
    QTRY_VERIFY(unfolded(page->detail(1)));
    // One row changed; the one above kept its detail and its place, the one below moved down by the card.
    QCOMPARE(changed.size(), 1);
    // Arguments 0 and 1 of dataChanged are the first and last index of the changed range; both
    // being row 1 means that no neighbour is included.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(reset.size(), 0);
    // The very same widget must still be there, so a state held in it, such as a selection, is not
    // lost when another entry unfolds.
    QCOMPARE(page->detail(0), first.data());
    QCOMPARE(view->visualRect(view->model()->index(0, 0)), firstRow);
    QCOMPARE(view->visualRect(view->model()->index(2, 0)).top(), below + page->detail(1)->height());
    // Stricter than !unfolded(): no detail widget may exist for the folded row.
    QVERIFY(!page->detail(2));
    QVERIFY(timeLine.at(1).isExpanded && !timeLine.at(2).isExpanded);
    // The second click of a double click flips nothing: one flip back.
    QVERIFY(testsupport::doubleClick(view->viewport(), [view] { return view->headerRect(1).center(); }));
    // The entry was open, so one flip leaves it folded. Had both clicks counted, it would end up
    // open again.
    QTRY_VERIFY(!timeLine.at(1).isExpanded);
    QVERIFY(!page->detail(1));
    // Folding gives back the exact height that unfolding took, so the row returns to its first
    // position.
    QCOMPARE(view->visualRect(view->model()->index(2, 0)).top(), below);
}

void TestLitigationInfoProcess::keysFoldTheCurrentEntry()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "2") };
    LitigationInfoProcessPage *page = open(timeLine);
    TimelineView *view = page->view();
    // Key events go to the focused widget, so the view has to get the focus before any key is
    // sent.
    QVERIFY(testsupport::tabTo(view));
    // Sets a known starting row, so that Down must land on row 1.
    view->setCurrentIndex(view->model()->index(0, 0));
    QVERIFY(testsupport::key(view, Qt::Key_Down));
    QCOMPARE(view->currentIndex().row(), 1);
    QVERIFY(testsupport::key(view, Qt::Key_Return));
    QTRY_VERIFY(timeLine.at(1).isExpanded);
    // Left only folds and Right only unfolds, while Return and Space flip. The steps alternate
    // open and closed so that each key has a change to make.
    QVERIFY(testsupport::key(view, Qt::Key_Left));
    QTRY_VERIFY(!timeLine.at(1).isExpanded);
    QVERIFY(testsupport::key(view, Qt::Key_Right));
    QTRY_VERIFY(timeLine.at(1).isExpanded);
    QVERIFY(testsupport::key(view, Qt::Key_Space));
    QTRY_VERIFY(!timeLine.at(1).isExpanded);
    // Right on an unfolded entry leaves it so.
    QVERIFY(testsupport::key(view, Qt::Key_Up));
    QVERIFY(testsupport::key(view, Qt::Key_Right));
    QVERIFY(timeLine.at(0).isExpanded);
    // The focus is reported on the entry's node and not just on the view, so a reader knows which
    // entry is current.
    QVERIFY(accessibleState(page, 0).focused);
}

void TestLitigationInfoProcess::ringFollowsTheKeys()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "2") };
    LitigationInfoProcessPage *page = open(timeLine);
    TimelineView *view = page->view();
    // Left of a header, where its ring runs.
    const auto edge = [view](int row) {
        const QRect header = view->headerRect(row);
        return QRect(header.left() - 6, header.center().y() - 3, 5, 6);
    };
    QVERIFY(testsupport::tabTo(view));
    // Moved by key and not by setCurrentIndex, because the ring is expected only after keyboard
    // use.
    QVERIFY(testsupport::key(view, Qt::Key_Home));
    QVERIFY(testsupport::ringDrawn(view->viewport(), edge(0)));
    // A click on a header flips it and makes it current, with no ring.
    QVERIFY(clickHeader(page, 1));
    QTRY_VERIFY(timeLine.at(1).isExpanded);
    QCOMPARE(view->currentIndex().row(), 1);
    QVERIFY(view->hasFocus());
    QVERIFY(!testsupport::ringDrawn(view->viewport(), edge(1)));
    // The ring drawn earlier at row 0 has to be erased too, not merely left out at the new row.
    QVERIFY(!testsupport::ringDrawn(view->viewport(), edge(0)));
    // An arrow shows it on the entry it moved to.
    QVERIFY(testsupport::key(view, Qt::Key_Down));
    QCOMPARE(view->currentIndex().row(), 2);
    QVERIFY(testsupport::ringDrawn(view->viewport(), edge(2)));
    QVERIFY(!testsupport::ringDrawn(view->viewport(), edge(1)));
}

// Enter on the last entry of a list longer than the view: the entry
// unfolds in view, and its ring stands whole inside the view, clear of the
// scroll bar.
void TestLitigationInfoProcess::entryOpenedAtTheBottomComesIntoView()
{
    // Twenty entries make the list overflow a window 700 high, although only the first is unfolded
    // on opening.
    QList<CaseLitigationDealTimeLine> timeLine;
    for (int i = 0; i < 20; ++i)
        timeLine << entry("412", "1");
    LitigationInfoProcessPage *page = open(timeLine);
    TimelineView *view = page->view();
    // Without a scroll bar everything would fit, and the test would pass without any scrolling
    // into view.
    QVERIFY(view->verticalScrollBar()->isVisible());
    QVERIFY(testsupport::tabTo(view));
    QVERIFY(testsupport::key(view, Qt::Key_End));
    const int last = page->entryCount() - 1;
    QCOMPARE(view->currentIndex().row(), last);
    // The last entry must start folded, or Return would fold it instead.
    QVERIFY(!timeLine.at(last).isExpanded);
    QVERIFY(testsupport::key(view, Qt::Key_Return));
    QTRY_VERIFY(unfolded(page->detail(last)));
    // Read only after the detail exists. It grows below a header that stands at the bottom of the
    // view, so the view has to scroll for the whole of it to show.
    const QRect detail = view->detailRect(last);
    QVERIFY(!detail.isEmpty());
    QVERIFY2(view->viewport()->rect().contains(detail),
        qPrintable(QStringLiteral("%1,%2 %3x%4 in %5 high")
                       .arg(detail.x())
                       .arg(detail.y())
                       .arg(detail.width())
                       .arg(detail.height())
                       .arg(view->viewport()->height())));
    // The ring's right side, in the view's last columns beside the header.
    const QRect header = view->headerRect(last);
    // QRect::right() is the last column inside, hence width − 1. The header reaches the edge of
    // the viewport, so there is no room for a ring outside it.
    QCOMPARE(header.right(), view->viewport()->width() - 1);
    // Looks at the last three columns of the header, where the ring's right side has to be drawn
    // inside the viewport to be visible.
    QVERIFY(testsupport::ringDrawn(view->viewport(), QRect(header.right() - 2, header.center().y() - 3, 3, 6)));
}

void TestLitigationInfoProcess::readerHearsTheUnfoldedDetail()
{
    const Json litigation { { "caseLitigationNo", "(2026)沪0115民初1号" }, { "caseReceivingDate", "2026-12-01" },
        { "courtFilingFee", 350 } };
    const Json files = Json::array({ Json { { "id", "f1" }, { "fileName", "受理通知书" }, { "fileSuffix", "pdf" } } });
    QList<CaseLitigationDealTimeLine> timeLine {
        entry("412", "1", Json { { "litigationEntity", litigation }, { "fileIds", files } }), entry("420", "1")
    };
    LitigationInfoProcessPage *page = open(timeLine);
    QTRY_VERIFY(page->detail(0));
    auto *fileList = page->detail(0)->findChild<FileListReviewWidget *>();
    QVERIFY(fileList && fileList->tiles().size() == 1);
    // The name is read from the tile, so the test does not fix its wording, only that it is not
    // empty and is heard later.
    const QString tile = fileList->tiles().first()->accessibleName();
    QVERIFY(!tile.isEmpty());
    // Has to exist before the keys are sent, as it can tell only of events raised while it
    // listens.
    testsupport::AccessibilityEvents events;
    TimelineView *view = page->view();
    QVERIFY(testsupport::tabTo(view));
    // Down and back up: the first entry is told of.
    QVERIFY(testsupport::key(view, Qt::Key_Down));
    QVERIFY(testsupport::key(view, Qt::Key_Up));
    QCOMPARE(view->currentIndex().row(), 0);
    // Leaving the first entry and coming back raises a focus event for it, whichever entry was
    // current at first.
    QVERIFY(!events.told(QAccessible::Focus).isEmpty());
    // Takes the node from the event's own id, which is how a reader would find it, instead of
    // looking it up by row.
    QAccessibleInterface *header = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
    QVERIFY(header);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("2026-12-03 10:00:00，立案，审核成功"));
    // What the unfolded entry shows is heard with it.
    const QString heard = header->text(QAccessible::Description);
    // Each text is only searched for, so the order and the separators of the description stay free
    // to change.
    for (const QString &shown : { QStringLiteral("立案号："), QStringLiteral("(2026)沪0115民初1号"),
             QStringLiteral("立案费："), QStringLiteral("350.0元"), QStringLiteral("林澄律师"),
             QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）"), tile })
        QVERIFY2(heard.contains(shown), qPrintable(heard));
    // The detail is the entry's child: its attachment is a button a reader
    // reaches there and presses.
    QCOMPARE(header->childCount(), 1);
    QAccessibleInterface *detail = header->child(0);
    QVERIFY(detail);
    QCOMPARE(detail->object(), page->detail(0));
    QCOMPARE(header->indexOfChild(detail), 0);
    // Searches the detail breadth first: nodes are taken from the front and their children added
    // at the back, until the attachment is found or nothing is left.
    QList<QAccessibleInterface *> nodes { detail };
    QAccessibleInterface *attachment = nullptr;
    while (!nodes.isEmpty() && !attachment) {
        QAccessibleInterface *node = nodes.takeFirst();
        // The role is checked along with the name, so that a plain label with the same text is not
        // mistaken for the button.
        if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == tile)
            attachment = node;
        for (int i = 0; i < node->childCount(); ++i)
            nodes << node->child(i);
    }
    QVERIFY(attachment);
    QVERIFY(attachment->actionInterface()
        && attachment->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A folded entry has nothing more to tell.
    QVERIFY(testsupport::key(view, Qt::Key_Down));
    QAccessibleInterface *folded = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
    QVERIFY(folded);
    QCOMPARE(folded->text(QAccessible::Name), QStringLiteral("2026-12-03 10:00:00，开庭通知，审核成功"));
    // An empty description and no children: a reader is not told of content that is not on screen.
    QCOMPARE(folded->text(QAccessible::Description), QString());
    QCOMPARE(folded->childCount(), 0);
}

void TestLitigationInfoProcess::readerReadsOneNodePerEntry()
{
    // One entry each for passed, under review and no review, so the names below differ in their
    // last part and the third has none.
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "0"), entry("421", Json()) };
    LitigationInfoProcessPage *page = open(timeLine);
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(page->view());
    QVERIFY(tree && tree->tableInterface());
    QCOMPARE(tree->tableInterface()->rowCount(), 3);
    QCOMPARE(tree->tableInterface()->columnCount(), 1);
    // The entries, after the tree's hidden column header.
    QCOMPARE(tree->childCount(), 1 + 3);
    QVERIFY(tree->child(0)->state().invisible);
    const QStringList expected { QStringLiteral("2026-12-03 10:00:00，立案，审核成功"),
        QStringLiteral("2026-12-03 10:00:00，开庭通知，审核中"), QStringLiteral("2026-12-03 10:00:00，开庭") };
    for (int i = 0; i < 3; ++i) {
        // The same entry is read by table cell and by child index, as readers use either route;
        // both must give the same name.
        QCOMPARE(entryText(page, i), expected.at(i));
        QCOMPARE(tree->child(1 + i)->text(QAccessible::Name), expected.at(i));
        QVERIFY(!tree->child(1 + i)->state().invisible);
        QCOMPARE(tree->child(1 + i)->state().expanded, i == 0);
    }
    QVERIFY(clickHeader(page, 1));
    QTRY_VERIFY(accessibleState(page, 1).expanded);
    // Unfolding changes the state but not the name. What the detail shows goes into the
    // description instead.
    QCOMPARE(entryText(page, 1), expected.at(1));
}

} // namespace tst_litigation_info_process

CHENGXI_TEST(tst_litigation_info_process::TestLitigationInfoProcess);
#include "tst_litigation_info_process.moc"
