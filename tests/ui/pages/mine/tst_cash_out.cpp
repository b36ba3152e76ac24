/*
 * These tests drive the withdrawal, pending and history pages as a user would, against a fake HTTP
 * service that answers with canned JSON. A test first sets the replies, then creates and shows a
 * page, waits with QTRY checks for its load to arrive, and acts through clicks, keys, row taps or
 * direct calls. It then compares labels, list rows, model state and the recorded requests. The
 * order matters: a page asks for its data when it is first shown, so a reply set later would miss
 * that request. The service and the window session are shared by the tests and renewed around each
 * one.
 */
#include "mine_test_support.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include "../../click_through.h"
#include "model/entity/case_litigation_status.h"
#include "ui/dialog/action_sheets.h"
#include "ui/pages/mine/cash_out_card_page.h"
#include "ui/pages/mine/cash_out_log_detail_page.h"
#include "ui/pages/mine/cash_out_log_page.h"
#include "ui/pages/mine/cash_out_page.h"
#include "ui/pages/mine/cash_pending_page.h"
#include "ui/pages/mine/view_model/cash_out_card_model.h"
#include "ui/pages/mine/view_model/cash_out_log_detail_model.h"
#include "ui/pages/mine/view_model/cash_out_log_model.h"
#include "ui/pages/mine/view_model/cash_out_model.h"
#include "ui/pages/mine/view_model/cash_pending_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/mine/widget/money_tabs.h"
#include "ui/util/k_file_picker.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/list_footer.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryFile>

namespace tst_cash_out {

using namespace minetest;
using namespace Qt::StringLiterals;
using testsupport::runTask;

namespace {

// Each path serves twice: a reply is set under it, and requests are counted and read back by it. A
// changed endpoint therefore has to be changed here or the page gets no prepared answer.
const QString kBillsPath = QStringLiteral("/order-service/expenditureBill/getBills");
const QString kPendingPath = QStringLiteral("/order-service/expenditureBill/getApproveBills");
const QString kCardsPath = QStringLiteral("/user-service/bankCard/getBankCard");
const QString kApplyPath = QStringLiteral("/order-service/withdrawalApply/zeriziVerly");
const QString kLogPath = QStringLiteral("/order-service/withdrawalApply/getWithdrawalApplyByStatus");
const QString kOtherPath = QStringLiteral("/order-service/expenditureBill/findOtherExpenditureBills");

// Builds one bill with its amount in yuan, not cents. It carries no litigation status code, which
// the detail test relies on when it checks the text of a fee without one.
Json line(const std::string &id, double amount)
{
    return Json { { "id", id }, { "debtorName", "张某" }, { "billType", "1" }, { "subBillType", "2" },
        { "costName", "诉讼费" }, { "payableAmount", amount } };
}

// The payer's name is padded with a space on both sides on purpose: the row texts expected below,
// such as "甲 项目，已展开", hold only if the padding is trimmed.
Json group(const std::string &payer, Json lines)
{
    return Json { { "id", "g-" + payer }, { "payerCoName", " " + payer + " " }, { "projectName", "项目" },
        { "billList", std::move(lines) } };
}

// The type decides who may use the card: the court application takes a "1" card, while the agent
// one passes over "1" and picks "7". The last four digits, 1234, are what the card title shows in
// brackets.
Json card(const char *id, const char *type)
{
    return Json { { "id", id }, { "type", type }, { "employeeId", "u1" }, { "bankAccountName", "林澄" },
        { "bankName", "招商银行" }, { "bankCardNo", "6222021202001231234" } };
}

// Builds a withdrawal of 100 yuan that reads as paid out (status "8"). Payment time and failure
// reason are empty, so those parts are absent from its card unless a test fills them in.
Json withdrawal(const std::string &id, const char *type)
{
    return Json { { "id", id }, { "billType", type }, { "status", "8" }, { "applyAmount", 100.0 },
        { "applyTime", "2026-12-01 10:00" }, { "repaymentTime", "" }, { "cancelRepaymentReason", "" },
        { "invoiceStatus", "1" }, { "billList", Json::array() } };
}

// Paged endpoints answer with their rows under "content"; the bill and card lists above are bare
// arrays and must not be wrapped this way.
Json page(const Json &rows)
{
    return Json { { "content", rows } };
}

// What a reader hears for a row of a list: its node in the list's table.
QString rowName(RefreshListView *list, int row)
{
    // A missing table or row gives an empty string, so a wrong row shows up as a failed comparison
    // instead of a crash. The child number equals the row number because the table is read as a
    // single column.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list->listView());
    QAccessibleInterface *node = table ? table->child(row) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// Reads the ticks from the model, not from the painted rows, in the order of the bills. The group
// has to exist, since at() does not accept an index out of range.
QList<bool> ticks(const CashOutModel *model, int group)
{
    QList<bool> list;
    for (const ExpenditureBill &bill : model->list().at(group).billList)
        list << bill.isChecked;
    return list;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data feeds rows to the slot of the
// same name, and init and cleanup run around each of those rows too, so no row can lean on the one
// before it.
class TestCashOut : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. With a transition time of zero, a page change is not held
    // up by an animation that the checks would have to wait out.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    // Counts of requests are compared with plain numbers such as 1 or 2, so what an earlier test
    // sent has to be forgotten before the next window opens.
    void init()
    {
        m_service.reset();
        m_session.open();
    }
    // Runs even after a failed check, because a failing QCOMPARE merely returns from the slot. A
    // loading overlay still up at that moment is taken down before its window is closed.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_session.close();
    }

    // Follows one page through its states: loaded with the first group open, one bill ticked, the
    // other group opened, and finally no group open. Ticks belong to the open group, so leaving it
    // has to clear both the ticks and the total.
    void stateAfterALoadAndAnotherGroupDropsTheSelection()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath,
            Json::array({ group("甲", Json::array({ line("a1", 100), line("a2", 200) })),
                group("乙", Json::array({ line("b1", 5) })) }));
        auto *page = new CashOutCourtPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 2);
        // Court bills are asked for with billType 1 and status 3. The agent tab differs in
        // billType (2), the pending pages in status (2).
        QCOMPARE(QString::fromStdString(m_service.lastTo(kBillsPath).json().dump()),
            QStringLiteral(R"({"billType":"1","status":"3"})"));
        CashOutModel *model = page->model();
        QVERIFY(model->list().at(0).isExpanded);
        QVERIFY(!model->list().at(1).isExpanded);
        QCOMPARE(model->groupBillCount(), 2);
        // Two headers plus the two bills of the open group; the closed group adds its header
        // alone.
        QCOMPARE(page->items()->rowCount(), 4);
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("0.00"));
        QVERIFY(!page->allCheck()->isChecked());
        QCOMPARE(page->cashOutButton()->property("accent").toBool(), false);
        QVERIFY(page->bottomBar()->isVisible());
        QCOMPARE(page->items()->rowText(0), QStringLiteral("甲 项目，已展开"));

        // rowOf turns group 0, bill 1 into a list row, here row 2. It is asked again before every
        // tap because folding a group moves the rows after it.
        page->items()->tapRow(page->items()->rowOf(0, 1));
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("200.00"));
        QCOMPARE(page->cashOutButton()->property("accent").toBool(), true);
        // The header of the closed group is tapped while a bill of 200.00 is ticked in the other.
        // If the tick survived, the total would count a bill whose row is no longer shown.
        page->items()->tapRow(page->items()->rowOf(1));
        QVERIFY(!model->list().at(0).isExpanded);
        QVERIFY(model->list().at(1).isExpanded);
        QCOMPARE(ticks(model, 0), (QList<bool> { false, false }));
        QCOMPARE(model->selectedCents(), 0);
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("0.00"));
        QCOMPARE(page->cashOutButton()->property("accent").toBool(), false);
        QCOMPARE(page->items()->rowCount(), 3);

        // Closing the open group leaves none open; "全选" then does nothing.
        page->items()->tapRow(page->items()->rowOf(1));
        QCOMPARE(page->items()->rowCount(), 2);
        // Select-all works on the open group, and there is none now. The box must not stay ticked
        // either, or it would claim a selection while the list of ids is empty.
        page->allCheck()->click();
        QVERIFY(!page->allCheck()->isChecked());
        QVERIFY(model->selectedBillIds().isEmpty());
    }

    // Clicks through the window: a header opens its group and closes the
    // other, a bill's tick ticks it; the rows come, go and change in place
    // (Qt's row signals), never laid out anew.
    void clicksFoldAndTickRowsInPlace()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath,
            Json::array({ group("甲", Json::array({ line("a1", 100), line("a2", 200) })),
                group("乙", Json::array({ line("b1", 5) })) }));
        auto *page = new CashOutCourtPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(page->items()->rowCount(), 4);
        QAbstractItemModel *rows = page->list()->listView()->model();
        // Both accessors have to return the same view, otherwise the spies below would watch one
        // model while the clicks change another.
        QCOMPARE(page->items()->listView(), page->list()->listView());
        // The spies are made after the rows have loaded, so the first fill of the list is not
        // counted among the signals.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        // The point is worked out at each click from the row's present place. Without a given
        // offset the helper chooses where in the row to click.
        const auto clickRow = [page](int row, std::optional<QPoint> at = std::nullopt) {
            const testsupport::RowPoint point = testsupport::rowPoint(page->list(), row, at);
            return testsupport::click(point.viewport, point.at);
        };
        // The tick of 甲's second bill.
        QVERIFY(clickRow(page->items()->rowOf(0, 1), QPoint(36, 50)));
        QTRY_COMPARE(page->totalLabel()->text(), QStringLiteral("200.00"));
        // 甲's header is row 0 and its bills are rows 1 and 2, so the second bill's tick is read
        // from row 2.
        QCOMPARE(rows->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!changed.isEmpty());
        QVERIFY(clickRow(page->items()->rowOf(1)));
        QTRY_COMPARE(page->items()->rowCount(), 3);
        QCOMPARE(page->items()->rowText(0), QStringLiteral("甲 项目，已收起"));
        QCOMPARE(page->items()->rowText(1), QStringLiteral("乙 项目，已展开"));
        // With 甲 folded, the two headers take rows 0 and 1, and 乙's only bill follows at 2.
        QCOMPARE(page->items()->rowOf(1, 0), 2);
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("0.00"));
        // 甲's two bills leave as one range and 乙's bill enters as another, hence one signal each:
        // 4 - 2 + 1 = 3 rows. A reset would also end with the right rows but would lose the view's
        // current row and selection.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(resets.size(), 0);
    }

    // Covers how the select-all box and the single ticks follow each other: 100 + 200 + 50.5 is
    // 350.50, and taking off the second bill leaves 150.50 and clears the box.
    void selectAllDeselectOneSelectItAgain()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath,
            Json::array({ group("甲", Json::array({ line("a1", 100), line("a2", 200), line("a3", 50.5) })) }));
        auto *page = new CashOutCourtPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 1);
        page->allCheck()->click();
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("350.50"));
        QVERIFY(page->allCheck()->isChecked());
        QCOMPARE(page->model()->selectedBillIds(), (QStringList { "a1", "a2", "a3" }));
        page->items()->tapRow(page->items()->rowOf(0, 1));
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("150.50"));
        QVERIFY(!page->allCheck()->isChecked());
        // Ticking the last missing bill by hand must set the select-all box again, although the
        // box itself was not clicked.
        page->items()->tapRow(page->items()->rowOf(0, 1));
        QVERIFY(page->allCheck()->isChecked());
        // Ids are kept in the order of ticking, not of the rows: a2 was taken off and ticked
        // again, so it moves to the end. The application body sends them in this order.
        QCOMPARE(page->model()->selectedBillIds(), (QStringList { "a1", "a3", "a2" }));
        page->allCheck()->click();
        QCOMPARE(page->totalLabel()->text(), QStringLiteral("0.00"));
        QCOMPARE(ticks(page->model(), 0), (QList<bool> { false, false, false }));
    }

    // What one action changes is told a reader once, however many bills it
    // ticks: the list's data once, the rows on show whose names changed (the
    // ticked one among them, and its tick), the new total once, and "全选"
    // by its state, its name staying.
    void anActionIsToldOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("allChecks");
        // Bill number i costs i + 1 yuan, so the second one makes 2.00 and all thousand make 1000
        // × 1001 / 2 = 500,500.00. The last column counts changes of the select-all box: one tick
        // among a thousand does not alter it.
        QTest::newRow("a tick") << u"tick"_s << u"合计：2.00元"_s << 0;
        QTest::newRow("全选") << u"all"_s << u"合计：500,500.00元"_s << 1;
        QTest::newRow("全选 cleared") << u"none"_s << u"合计：0.00元"_s << 1;
    }
    void anActionIsToldOnce()
    {
        QFETCH(QString, action);
        QFETCH(QString, total);
        QFETCH(int, allChecks);
        Navigator *root = m_session.showRoot();
        // A thousand bills make the cost of telling them one by one visible; with two or three, an
        // event per bill would pass the limits checked below.
        Json lines = Json::array();
        for (int i = 0; i < 1000; ++i)
            lines.push_back(line("b" + std::to_string(i), i + 1));
        m_service.replyData("POST", kBillsPath, Json::array({ group("甲", std::move(lines)) }));
        auto *page = new CashOutCourtPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(page->items()->rowCount(), 1001);
        // Events of the load itself must be over before listening starts, or they would be counted
        // as the action's.
        QTRY_VERIFY(testsupport::loadsEnded());
        // Clearing needs everything ticked first. That click is part of the setup and so comes
        // before the events are recorded.
        if (action == u"none"_s)
            QVERIFY(testsupport::click(page->allCheck()));
        const int ticked = page->items()->rowOf(0, 1);
        const testsupport::RowPoint tick = testsupport::rowPoint(page->list(), ticked, QPoint(36, 50));

        testsupport::AccessibilityEvents events;
        if (action == u"tick"_s)
            QVERIFY(testsupport::click(tick.viewport, tick.at));
        else
            QVERIFY(testsupport::click(page->allCheck()));
        QTRY_COMPARE(page->totalLabel()->accessibleName(), total);

        // One change for the whole table, even when a thousand ticks change with it.
        QCOMPARE(events.told(QAccessible::TableModelChanged).size(), 1);
        QStringList totals;
        QStringList allCheck;
        QStringList rows;
        // Name changes are sorted by how the name begins: the total, the select-all box, and
        // whatever is left is taken to be a bill row.
        for (const auto &told : events.told(QAccessible::NameChanged)) {
            if (told.name.startsWith(u"合计："_s))
                totals << told.name;
            else if (told.name.startsWith(u"全选"_s))
                allCheck << told.name;
            else
                rows << told.name;
        }
        QCOMPARE(totals, QStringList { total });
        // The box must not be renamed to express its state; the state event counted next carries
        // that.
        QCOMPARE(allCheck, QStringList());
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(page->allCheck());
        // Other widgets may change state too, so an event counts only if it comes from the
        // select-all box and concerns its checked flag.
        int allStates = 0;
        for (const auto &told : events.told(QAccessible::StateChanged))
            allStates += told.id == QAccessible::uniqueId(box) && told.changed.checked;
        QCOMPARE(allStates, allChecks);
        QCOMPARE(box->text(QAccessible::Name), u"全选"_s);
        QCOMPARE(bool(box->state().checked), action == u"all"_s);
        QListView *view = page->list()->listView();
        // Counts the rows that at least partly lie in the viewport; the limit on row events
        // further down is measured against this number.
        int shown = 0;
        for (int row = 0; row < page->items()->rowCount(); ++row)
            shown += view->viewport()->rect().intersects(view->visualRect(view->model()->index(row, 0)));
        // The spoken name is the row's text plus its tick state. Only in the "none" case does the
        // second bill end unticked; in the other two it was just ticked.
        const QString tickedName
            = page->items()->rowText(ticked) + (action == u"none"_s ? u"，未选中"_s : u"，已选中"_s);
        QVERIFY2(rows.contains(tickedName), qPrintable(rows.join(u'|')));
        // Removing duplicates must not shorten the list, which proves that no row name was told
        // twice.
        QStringList once = rows;
        once.removeDuplicates();
        QCOMPARE(once.size(), rows.size());
        // The limit grows with the rows in view, not with the bills ticked, while leaving some
        // room for rows just outside. Telling all thousand bills would break it.
        QVERIFY2(rows.size() <= 2 * shown, qPrintable(rows.join(u'|')));
    }

    // Each amount is read to the nearest cent; several fall just under a
    // whole cent when multiplied by 100 (0.29 * 100 is 28.999...).
    void selectedAmountsAddUpInWholeCents_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("total");
        // Rounding gives 29 + 115 = 144 cents. Cutting off the fraction would give 28 + 114 = 142,
        // since 1.15 * 100 also falls just short of 115.
        QTest::newRow("just under whole cents") << QList<double> { 0.29, 1.15 } << qint64(144) << u"1.44"_s;
        // Here 57 + 201 + 435 + 29 make 722; cutting off would lose a cent on each of the four and
        // end at 718.
        QTest::newRow("more of them") << QList<double> { 0.57, 2.01, 4.35, 0.29 } << qint64(722) << u"7.22"_s;
        QTest::newRow("binary fractions") << QList<double> { 0.1, 0.2, 1234.56 } << qint64(123486) << u"1,234.86"_s;
        // From 167,772.15 yuan a single-precision total is a cent off.
        QTest::newRow("beyond float precision")
            << QList<double> { 167772.15, 0.01 } << qint64(16777216) << u"167,772.16"_s;
    }
    // The same amounts are added by two routes, select-all and single ticks, and taken off again
    // by both. Since the sums are whole cents, each route must reach exactly the same total and
    // return to exactly zero.
    void selectedAmountsAddUpInWholeCents()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(qint64, cents);
        QFETCH(QString, total);
        Navigator *root = m_session.showRoot();
        Json lines = Json::array();
        for (qsizetype i = 0; i < amounts.size(); ++i)
            lines.push_back(line("b" + std::to_string(i), amounts.at(i)));
        m_service.replyData("POST", kBillsPath, Json::array({ group("甲", std::move(lines)) }));
        auto *page = new CashOutAgentPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 1);
        QVERIFY(testsupport::click(page->allCheck()));
        QCOMPARE(page->model()->selectedCents(), cents);
        QCOMPARE(page->totalLabel()->text(), total);
        QVERIFY(testsupport::click(page->allCheck()));
        QCOMPARE(page->model()->selectedCents(), qint64(0));
        QCOMPARE(page->totalLabel()->text(), u"0.00"_s);
        // One fee at a time, ticked and unticked by a click on its row: each
        // untick takes off what its tick added.
        const auto clickFee = [page](int bill) {
            // Group 0 is the only group and starts open, so each bill has a row to click. No
            // offset is given: a click on the row itself counts as a tick.
            const testsupport::RowPoint point = testsupport::rowPoint(page->list(), page->items()->rowOf(0, bill));
            return testsupport::click(point.viewport, point.at);
        };
        for (qsizetype i = 0; i < amounts.size(); ++i)
            QVERIFY(clickFee(int(i)));
        QCOMPARE(page->model()->selectedCents(), cents);
        QCOMPARE(page->totalLabel()->text(), total);
        for (qsizetype i = 0; i < amounts.size(); ++i)
            QVERIFY(clickFee(int(i)));
        // The ticks are checked apart from the sum, because a sum of zero alone would not show
        // that every fee was really released.
        QCOMPARE(ticks(page->model(), 0), QList<bool>(amounts.size(), false));
        QCOMPARE(page->model()->selectedCents(), qint64(0));
        QCOMPARE(page->totalLabel()->text(), u"0.00"_s);
    }

    // Keys only, in the "提现申请" panel at the smallest window: Tab into the
    // fees, then ↑/↓ move between the rows and Space (or Enter) ticks the
    // current fee alone, as a click on it does.
    void keysMoveAndTickOneFee_data()
    {
        // A case lists the keys pressed in turn, then the row that must be current, the ticks of
        // the first group and the total. Rows are 0 for 甲's header, 1 to 3 for its fees and 4 for
        // 乙's header.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QString>("total");
        QTest::newRow("↓ moves to the first fee")
            << QList<int> { Qt::Key_Down } << 1 << QList<bool> { false, false, false } << u"0.00"_s;
        QTest::newRow("Space ticks it") << QList<int> { Qt::Key_Down, Qt::Key_Space } << 1
                                        << QList<bool> { true, false, false } << u"100.00"_s;
        QTest::newRow("↓ ↓ Space ticks the second") << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Space } << 2
                                                    << QList<bool> { false, true, false } << u"200.00"_s;
        QTest::newRow("↑ goes back") << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space } << 1
                                     << QList<bool> { true, false, false } << u"100.00"_s;
        QTest::newRow("Space again unticks") << QList<int> { Qt::Key_Down, Qt::Key_Space, Qt::Key_Space } << 1
                                             << QList<bool> { false, false, false } << u"0.00"_s;
        // End goes to row 4 and two steps up reach row 2, where Enter ticks 200. One step down to
        // row 3, Space adds 50.5, which makes 250.50.
        QTest::newRow("Enter ticks too") << QList<int> { Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return,
            Qt::Key_Down, Qt::Key_Space } << 3
                                         << QList<bool> { false, true, true } << u"250.50"_s;
    }
    void keysMoveAndTickOneFee()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, current);
        QFETCH(QList<bool>, ticked);
        QFETCH(QString, total);
        Navigator *root = m_session.showRoot();
        root->window()->resize(1024, 640);
        m_service.replyData("POST", kBillsPath,
            Json::array({ group("甲", Json::array({ line("a1", 100), line("a2", 200), line("a3", 50.5) })),
                group("乙", Json::array({ line("b1", 5) })) }));
        auto *page = new CashOutPage(root);
        page->resize(root->size());
        page->show();
        // The first tab's page exists as soon as the tabs are shown. A tab not yet visited has a
        // null page, so this cast would be of no use for index 1 here.
        auto *court = static_cast<CashOutListPage *>(page->tabs()->page(0));
        QTRY_COMPARE(court->model()->list().size(), 2);
        QListView *fees = court->list()->listView();
        // The view must hold the focus before any key is sent, and it has to be reachable with Tab
        // alone, without a click.
        QVERIFY(testsupport::tabTo(fees));
        // Tabbed in: on the open group's header.
        QCOMPARE(fees->currentIndex().row(), 0);
        for (const int key : keys)
            QVERIFY(testsupport::key(fees, key));
        QCOMPARE(fees->currentIndex().row(), current);
        // The row marked on screen has to follow the view's current index; if they parted, Space
        // would tick a different fee from the one highlighted.
        QCOMPARE(court->items()->markedRow(), current);
        QCOMPARE(ticks(court->model(), 0), ticked);
        QCOMPARE(court->totalLabel()->text(), total);
    }

    // Space on a group's header does what its click does: opens or closes it.
    void spaceOnAHeaderFoldsTheGroup()
    {
        Navigator *root = m_session.showRoot();
        root->window()->resize(1024, 640);
        m_service.replyData("POST", kBillsPath,
            Json::array(
                { group("甲", Json::array({ line("a1", 100) })), group("乙", Json::array({ line("b1", 5) })) }));
        auto *page = new CashOutPage(root);
        page->resize(root->size());
        page->show();
        auto *court = static_cast<CashOutListPage *>(page->tabs()->page(0));
        QTRY_COMPARE(court->model()->list().size(), 2);
        QListView *fees = court->list()->listView();
        QVERIFY(testsupport::tabTo(fees));
        // Rows are 甲's header, its fee, then 乙's header, so two steps down from row 0 land on the
        // closed group.
        QVERIFY(testsupport::key(fees, Qt::Key_Down));
        QVERIFY(testsupport::key(fees, Qt::Key_Down));
        QVERIFY(testsupport::key(fees, Qt::Key_Space));
        // Both groups have one bill, so the list has three rows before and after the key. The row
        // count cannot show the change, and the expanded flags have to.
        QVERIFY(!court->model()->list().at(0).isExpanded);
        QVERIFY(court->model()->list().at(1).isExpanded);
        QCOMPARE(court->items()->rowCount(), 3);
    }

    // An answer without groups replaces the rows with the empty view. The bottom bar with the
    // total and the button goes too, as there is nothing to select.
    void noGroupsShowsTheEmptyTextWithoutTheBar()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath, Json::array());
        auto *page = new CashOutCourtPage(root);
        page->show();
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(page->list()->stateView()));
        // Any label in the empty view may hold the text, so all are looked through and one match
        // is enough.
        bool found = false;
        for (QLabel *label : page->list()->stateView()->findChildren<QLabel *>())
            found |= label->text() == QStringLiteral("暂无待提现账单");
        QVERIFY(found);
        QVERIFY(!page->bottomBar()->isVisible());
    }

    void tabsLoadWhenFirstShownAndKeepTheirState()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath, Json::array({ group("甲", Json::array({ line("a1", 100) })) }));
        auto *page = new CashOutPage(root);
        page->resize(700, 600);
        page->show();
        QTRY_COMPARE(m_service.countOf(kBillsPath), 1);
        // A tab's page is not built until the tab is first shown, which is why one request has
        // gone out so far.
        QVERIFY(!page->tabs()->page(1));
        auto *court = static_cast<CashOutListPage *>(page->tabs()->page(0));
        QTRY_COMPARE(court->model()->list().size(), 1);
        court->items()->tapRow(court->items()->rowOf(0, 0));
        page->tabs()->setCurrentIndex(1);
        QTRY_COMPARE(m_service.countOf(kBillsPath), 2);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kBillsPath).json().dump()),
            QStringLiteral(R"({"billType":"2","status":"3"})"));
        page->tabs()->setCurrentIndex(0);
        // Coming back to the first tab must not load it again: a reload would bring a third
        // request and drop the tick on a1 checked next.
        QCOMPARE(m_service.countOf(kBillsPath), 2);
        QCOMPARE(court->model()->selectedBillIds(), QStringList { "a1" });
    }

    // The full court application, from ticks to the reloaded list. It guards against a double
    // click sending two applications and against the change being announced more than once.
    void courtApplicationSendsTheBodyAndFiresAmountChangedOnce()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData(
            "POST", kBillsPath, Json::array({ group("甲", Json::array({ line("a1", 100), line("a2", 0.3) })) }));
        m_service.replyData("GET", kCardsPath, Json::array({ card("A", "1"), card("B", "2") }));
        // The answer is held back for 100 ms so that the second click on submit falls while the
        // first request is still under way. An instant answer could hide a missing guard.
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(nullptr);
        slow.delayMs = 100;
        m_service.reply("POST", kApplyPath, slow);
        int fired = 0;
        QObject owner;
        // The listener is tied to owner and writes to fired by reference. owner is declared after
        // fired, so it is destroyed first when the slot returns.
        EventBus::instance().addListener(QStringLiteral("amountChanged"), &owner, [&fired](auto) { ++fired; });
        auto *page = new CashOutCourtPage(root);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 1);
        // The second bill is ticked before the first; the body below must then list a2 before a1.
        page->items()->tapRow(page->items()->rowOf(0, 1));
        page->items()->tapRow(page->items()->rowOf(0, 0));
        page->cashOutButton()->click();
        auto *apply = openPanelPage<CashOutCardPage>(root);
        QVERIFY(apply);
        // Submitting has to wait for the cards: the title changes to the bank and last digits once
        // one is chosen, and without a card the application would be refused.
        QTRY_COMPARE(apply->cardTitle()->text(), QStringLiteral("招商银行（1234）"));
        // Court applications have no invoice type to choose, so this label does not exist and the
        // pointer is null.
        QVERIFY(!apply->invoiceTypeText());
        QCOMPARE(apply->findChild<QLabel *>(QStringLiteral("amount"))->text(), QStringLiteral("提现金额：100.30元"));
        apply->submitButton()->click();
        apply->submitButton()->click();
        QTRY_COMPARE(fired, 1);
        QCOMPARE(m_service.countOf(kApplyPath), 1);
        // The text is compared, so the order of the keys counts as well as their values. Fields
        // that a court application does not use are sent as null, not left out.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kApplyPath).json().dump()),
            QStringLiteral(R"({"bankCardId":"A","billIds":["a2","a1"],"billType":"1","invoice":null,)"
                           R"("invoiceType":null,"companyId":null,"companyName":null})"));
        // After a success the page loads its bills again, which makes the second request and
        // clears the ticks that were just applied for.
        QTRY_COMPARE(m_service.countOf(kBillsPath), 2);
        QTRY_VERIFY(page->model()->selectedBillIds().isEmpty());
        // Checked once more after the reload, so that an event fired by the reload would be
        // noticed.
        QCOMPARE(fired, 1);
    }

    // The success closes the panel it was said over; a reader hears it once,
    // not again as it goes on over the page beneath.
    void successIsToldOnceAsItsPanelCloses()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kBillsPath, Json::array({ group("甲", Json::array({ line("a1", 100) })) }));
        m_service.replyData("GET", kCardsPath, Json::array({ card("A", "1") }));
        m_service.replyData("POST", kApplyPath, nullptr);
        auto *page = new CashOutCourtPage(root);
        page->show();
        QTRY_COMPARE(page->model()->list().size(), 1);
        page->items()->tapRow(page->items()->rowOf(0, 0));
        QVERIFY(testsupport::click(page->cashOutButton()));
        auto *apply = openPanelPage<CashOutCardPage>(root);
        QVERIFY(apply);
        QTRY_COMPARE(apply->cardTitle()->text(), QStringLiteral("招商银行（1234）"));
        // Recording starts after the cards have arrived, so what the page says while it opens is
        // not among the messages.
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::click(apply->submitButton()));
        // A panel counts as open until it is finished, which can be before it disappears; the
        // second helper below asks for visibility instead.
        const auto panelsOpen = [root] {
            const QList<RightWindow *> panels = root->findChildren<RightWindow *>();
            return std::any_of(panels.cbegin(), panels.cend(), [](RightWindow *panel) { return !panel->isFinished(); });
        };
        QTRY_VERIFY(!panelsOpen());
        // Gone from the window once it has slid out.
        const auto panelsShown = [root] {
            const QList<RightWindow *> panels = root->findChildren<RightWindow *>();
            return std::any_of(panels.cbegin(), panels.cend(), [](RightWindow *panel) { return panel->isVisible(); });
        };
        QTRY_VERIFY(!panelsShown());
        // Counted only after both waits. Right after the click, a second announcement made while
        // the panel closes would not have come yet.
        QCOMPARE(events.messages().count(QStringLiteral("提现成功")), 1);
    }

    // Walks through the agent application's refusals in order, first the invoice type and then the
    // invoice file, and only then lets it succeed. The file must be uploaded first because the
    // application carries the id the upload returns.
    void agentApplicationPreselectsChecksInOrderUploadsThenApplies()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("A", "1"), card("B", "7") }));
        m_service.replyData("POST", QStringLiteral("/file-service/file/upload"), Json { { "id", "f-9" } });
        m_service.replyData("POST", kApplyPath, nullptr);
        // The file must exist under its name until the upload has read it. QTemporaryFile deletes
        // it when the object is destroyed, so photo lives to the end of the slot; closing it just
        // flushes the content.
        QTemporaryFile photo(QDir::tempPath() + QStringLiteral("/invoiceXXXXXX.png"));
        QVERIFY(photo.open());
        photo.write("png");
        photo.close();
        const QString path = photo.fileName();
        // Stands in for the file dialog and returns the temporary file at once, since a real
        // dialog would wait for a user.
        KFilePicker::setDialogRunner([path](QString, bool) -> QCoro::Task<QStringList> {
            QStringList chosen;
            chosen << path;
            co_return chosen;
        });
        QVariant result;
        bool closed = false;
        // Host and results are passed as parameters, not captured: a coroutine keeps copies of its
        // parameters, while captures stay in the lambda object. The flag is set last, so once it
        // is true the result is there to read.
        auto open = [](QWidget *host, QVariant *out, bool *done) -> QCoro::Task<void> {
            auto *form = new CashOutCardPage(BillType::agent, QStringList(QStringLiteral("b1")), 10000);
            *out = co_await MinePanels::open(host, form, QStringLiteral("提现申请"), 2.6);
            *done = true;
        };
        startDetached(open(root, &result, &closed));
        auto *apply = openPanelPage<CashOutCardPage>(root);
        QVERIFY(apply);
        // The first card has type "1" and is skipped. value_or gives a card with no matching id
        // while the load is still running, so the check can be repeated without reading an empty
        // optional.
        QTRY_COMPARE(apply->model()->currBankCard().value_or(BankCardInfo()).id, QStringLiteral("B"));
        runTask(apply->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("请选择发票类型")));
        // Started without waiting, because the task cannot end before a row of its sheet has been
        // tapped, and that happens further down in this same slot.
        startDetached(apply->showSelectInvoiceTypeDialog());
        ActionSheets *sheet = nullptr;
        QTRY_VERIFY((sheet = uitest::openOverlay<ActionSheets>(root)) != nullptr);
        // The space at the front belongs to the label and must be kept when comparing.
        QCOMPARE(sheet->rows().at(3)->text(), QStringLiteral(" 专票6%"));
        QVERIFY(tap(sheet->rows().at(1)));
        // The 10000 cents passed to the form are 100.00 yuan; with 专票1% this leaves 9528 cents,
        // shown as 95.28.
        QTRY_COMPARE(apply->afterTaxText()->text(), QStringLiteral("95.28"));
        QCOMPARE(apply->invoiceTypeText()->text(), QStringLiteral("专票1%"));
        signintest::clearToasts(root);
        runTask(apply->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("请添加发票")));
        // Neither of the two refused attempts may have reached the service.
        QCOMPARE(m_service.countOf(kApplyPath), 0);
        runTask(apply->chooseInvoice());
        QCOMPARE(apply->invoiceButtonText()->text(), QStringLiteral("发票已添加"));
        runTask(apply->submit());
        QTRY_VERIFY(closed);
        QCOMPARE(result, QVariant(true));
        const QList<testsupport::RecordedRequest> &requests = m_service.requests();
        // Positions start at -1, meaning not found, and a repeated request would overwrite the
        // earlier position with the later one.
        int upload = -1;
        int applied = -1;
        for (int i = 0; i < requests.size(); ++i) {
            if (requests.at(i).path == QStringLiteral("/file-service/file/upload"))
                upload = i;
            if (requests.at(i).path == kApplyPath)
                applied = i;
        }
        // Since upload is at least 0, a larger applied proves that the application was found too,
        // and that it came after the upload.
        QVERIFY(upload >= 0 && upload < applied);
        // The id answered by the upload, f-9, comes back as the invoice. Row 1 of the sheet is
        // sent as invoiceType 2, so the code is one more than the row here.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kApplyPath).json().dump()),
            QStringLiteral(R"({"bankCardId":"B","billIds":["b1"],"billType":"2","invoice":"f-9",)"
                           R"("invoiceType":"2","companyId":null,"companyName":null})"));
        // The runner was set through a static call and would outlast this slot, so it is emptied
        // for the tests that come after.
        KFilePicker::setDialogRunner({});
    }

    // A "1" card does not qualify for an agent application, so none is preselected and the title
    // asks for one. Submitting names the card as missing although the invoice type is missing too:
    // the card is checked first.
    void agentWithOnlyPersonalCardsAsksForACardFirst()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("A", "1") }));
        auto *apply = new CashOutCardPage(BillType::agent, { QStringLiteral("b1") }, 100, root);
        apply->show();
        QTRY_COMPARE(apply->cardTitle()->text(), QStringLiteral("请先添加银行卡"));
        runTask(apply->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("请选择银行卡")));
    }

    // The envelope's code 500 makes the application fail. The page must then stay open with its
    // card still chosen, so that submitting again does not mean starting over.
    void failedApplicationKeepsEveryChoice()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("A", "1") }));
        m_service.replyEnvelope("POST", kApplyPath, 500, QStringLiteral("账单状态已变"), nullptr);
        auto *apply = new CashOutCardPage(BillType::court, { QStringLiteral("b1") }, 100, root);
        apply->show();
        QTRY_VERIFY(apply->model()->currBankCard().has_value());
        runTask(apply->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("提现失败")));
        QVERIFY(apply->isVisible());
        QCOMPARE(apply->model()->currBankCard()->id, QStringLiteral("A"));
    }

    void afterTaxAmountPerInvoiceType_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("after");
        // The figures in this table fit cents × (100 + rate) / 106, to the nearest cent, with rate
        // 0 for 普票. 1,000,000 / 106 is 9433.96 and gives 9434; 1% gives 1,010,000 / 106 = 9528.30,
        // so 9528; at 6% nothing is taken off.
        QTest::newRow("普票") << qint64(10000) << 0 << qint64(9434);
        QTest::newRow("专票1%") << qint64(10000) << 1 << qint64(9528);
        QTest::newRow("专票3%") << qint64(10000) << 2 << qint64(9717);
        QTest::newRow(" 专票6%") << qint64(10000) << 3 << qint64(10000);
        QTest::newRow("a half rounds up") << qint64(53) << 0 << qint64(50); // 5300 / 106 = 50
        // 100 / 106 is 0.94, which rounds to 1: a single cent must not vanish.
        QTest::newRow("odd cents") << qint64(1) << 0 << qint64(1);
    }
    void afterTaxAmountPerInvoiceType()
    {
        QFETCH(qint64, cents);
        QFETCH(int, type);
        QFETCH(qint64, after);
        // The function is static and works on whole cents, so it is tested without a page or a
        // service.
        QCOMPARE(CashOutCardPage::afterTaxCents(cents, type), after);
    }

    // The pending pages show the same kind of groups but take no ticks, and their groups fold
    // independently: opening one leaves the other open.
    void pendingTabsAreReadOnly()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kPendingPath,
            Json::array(
                { group("甲", Json::array({ line("a1", 100) })), group("乙", Json::array({ line("b1", 5) })) }));
        auto *page = new CashPendingPage(root);
        page->resize(700, 600);
        page->show();
        auto *court = static_cast<CashPendingListPage *>(page->tabs()->page(0));
        QTRY_COMPARE(court->model()->list().size(), 2);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kPendingPath).json().dump()),
            QStringLiteral(R"({"billType":"1","status":"2"})"));
        // Two headers and the one bill of the first group, which starts open as on the withdrawal
        // page.
        QCOMPARE(court->items()->rowCount(), 3);
        // Row 1 is 甲's bill. The tap must neither tick it nor make its text speak of a selection.
        court->items()->tapRow(1);
        QVERIFY(!court->model()->list().at(0).billList.at(0).isChecked);
        QVERIFY(!court->items()->rowText(1).contains(QStringLiteral("选中")));
        // 乙 opens and 甲 stays open, so the count rises to two headers plus two bills. On the
        // withdrawal page the same tap would have closed 甲.
        court->items()->tapRow(court->items()->rowOf(1));
        QCOMPARE(court->items()->rowCount(), 4);
        // The new answer is set before the tab changes, because the second tab sends its request
        // when it is first shown. The first tab must keep its four rows all the same.
        m_service.replyData("POST", kPendingPath, Json::array());
        page->tabs()->setCurrentIndex(1);
        auto *agent = static_cast<CashPendingListPage *>(page->tabs()->page(1));
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(agent->list()->stateView()));
        QCOMPARE(court->items()->rowCount(), 4);
    }

    // The history joins three requests: the withdrawals, their total and a summary of other fees.
    // Loading more asks again for the first two but not for the summary.
    void historySummaryOnlyWithPageOne()
    {
        Navigator *root = m_session.showRoot();
        Json rows = Json::array();
        for (int i = 0; i < 20; ++i)
            rows.push_back(withdrawal("w" + std::to_string(i), "1"));
        m_service.replyData("POST", kLogPath, page(rows));
        m_service.replyData("GET", kSumPath, Json { { "settle", 1500.5 } });
        m_service.replyData("POST", kOtherPath, Json { { "amount", 100 }, { "time", "2026-12-01" } });
        auto *log = new CashOutLogPage(root);
        log->resize(700, 700);
        log->show();
        QTRY_COMPARE(log->model()->list().size(), 20);
        // The summary card needs no list of fees, so a single row is asked for; the detail page
        // asks the same path for 20.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kOtherPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":1})"));
        QCOMPARE(log->headerRows(), 2);
        // The total card and the summary card come before the withdrawals, so withdrawal i stands
        // in row i + 2.
        QCOMPARE(log->list()->rowCount(), 22);
        QCOMPARE(rowName(log->list(), 1), QStringLiteral("其他结算费用 提现成功 累计账单：100.0元"));
        QCOMPARE(rowName(log->list(), 0), QStringLiteral("累计提现金额 1,500.50"));
        QCOMPARE(rowName(log->list(), 2), CashOutLogPage::cardText(log->model()->list().at(0)));
        // The next page comes in after the rows shown, the total changed in
        // place, with no reload of the list.
        QSignalSpy resets(log->list()->listView()->model(), &QAbstractItemModel::modelReset);
        // All three answers change before the next page is loaded. The summary's new amount of 5
        // is a marker: it must not appear, as the amount has to remain 100.
        m_service.replyData("POST", kLogPath, page(Json::array({ withdrawal("w20", "2") })));
        m_service.replyData("GET", kSumPath, Json { { "settle", 2000 } });
        m_service.replyData("POST", kOtherPath, Json { { "amount", 5 } });
        runTask(log->model()->loadMore());
        QCOMPARE(m_service.countOf(kOtherPath), 1);
        QCOMPARE(m_service.countOf(kSumPath), 2);
        QCOMPARE(log->model()->otherInfo()->amount, 100.0);
        QCOMPARE(log->model()->totalAmount(), 2000.0);
        QCOMPARE(log->list()->rowCount(), 23);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(rowName(log->list(), 0), QStringLiteral("累计提现金额 2,000.00"));
        QCOMPARE(rowName(log->list(), 1), QStringLiteral("其他结算费用 提现成功 累计账单：100.0元"));
        // The twenty-first withdrawal has index 20, and the two cards in front put it in row 22.
        QCOMPARE(rowName(log->list(), 22), CashOutLogPage::cardText(log->model()->list().at(20)));
    }

    // One failed request out of three is enough to put the whole page into its error state,
    // without withdrawals, even though those were answered.
    void historyFailsWhenOneRequestFails()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kLogPath, page(Json::array({ withdrawal("w1", "1") })));
        m_service.replyEnvelope("GET", kSumPath, 500, QStringLiteral("统计失败"), nullptr);
        m_service.replyData("POST", kOtherPath, Json { { "amount", 100 } });
        auto *log = new CashOutLogPage(root);
        log->show();
        QTRY_VERIFY(log->model()->isError());
        QVERIFY(qobject_cast<ViewStateErrorWidget *>(log->list()->stateView()));
        QVERIFY(log->model()->list().isEmpty());
        // The failure of the total does not keep the other two from being sent, and none of them
        // is repeated.
        QCOMPARE(m_service.countOf(kLogPath), 1);
        QCOMPARE(m_service.countOf(kOtherPath), 1);
        // The summary that did arrive is kept.
        QVERIFY(log->model()->otherInfo().has_value());
    }

    void historyWithNeitherShowsTheEmptyText()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kLogPath, page(Json::array()));
        m_service.replyData("GET", kSumPath, Json { { "settle", 0 } });
        // The answer is an empty object, without amount or time. It still counts as a summary, so
        // the model is empty while the list has its two cards to show.
        m_service.replyEnvelope("POST", kOtherPath, 200, std::nullopt, Json::object());
        auto *log = new CashOutLogPage(root);
        log->show();
        QTRY_VERIFY(log->model()->isEmpty());
        // An answered summary shows the cards without the empty view.
        QVERIFY(log->model()->otherInfo().has_value());
        QVERIFY(!log->list()->stateView());
        QCOMPARE(log->list()->rowCount(), 2);
        // With no withdrawals there is nothing to load more of, so no footer appears under the
        // cards.
        QVERIFY(log->list()->isFooterShown() == false);
    }

    void historyCardRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("repaid");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("rows");
        // Type "1" is titled as court fees and has no invoice line. The payment time appears
        // because it is filled in.
        QTest::newRow("court, paid") << "1"
                                     << "8"
                                     << "2026-12-02"
                                     << ""
                                     << "法院费用:100.00元"
                                     << "提现成功" << QStringList { "applyTime", "repaymentTime" };
        // An agent withdrawal adds the invoice line in front. It has no payment time, so that line
        // is left out, and the reason comes last.
        QTest::newRow("agent, failed with reason") << "2"
                                                   << "6"
                                                   << ""
                                                   << "账户有误"
                                                   << "代理费用:100.00元"
                                                   << "提现失败" << QStringList { "invoice", "applyTime", "reason" };
        // An unknown type falls back to the agent wording and its invoice line, and status "5"
        // reads as waiting for payment.
        QTest::newRow("other type, unknown status") << "x"
                                                    << "5"
                                                    << ""
                                                    << ""
                                                    << "代理费用:100.00元"
                                                    << "等待付款" << QStringList { "invoice", "applyTime" };
    }
    void historyCardRows()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, repaid);
        QFETCH(QString, reason);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QStringList, rows);
        Json json = withdrawal("w", type.toUtf8().constData());
        json["status"] = status.toStdString();
        json["repaymentTime"] = repaid.toStdString();
        json["cancelRepaymentReason"] = reason.toStdString();
        const WithdrawalBillInfo info = WithdrawalBillInfo::fromJson(json);
        const CashOutLogPage::Card card = CashOutLogPage::cardOf(info);
        QCOMPARE(card.title, title);
        QCOMPARE(card.status, label);
        // The reason is not one of the card's lines but a field of its own, so it is added by hand
        // to compare everything shown in one list.
        QStringList shown;
        for (const CashOutLogPage::CardLine &line : card.lines)
            shown << line.name;
        if (!card.reason.isEmpty())
            shown << QStringLiteral("reason");
        QCOMPARE(shown, rows);
        QCOMPARE(card.reason, reason);
        // The card reads as what it shows, and its painted height follows its rows.
        const QString text = CashOutLogPage::cardText(info);
        QVERIFY(text.startsWith(title + u' ' + label));
        // With no payment date the label itself must be missing; otherwise the card would read out
        // a caption with nothing after it.
        QCOMPARE(text.contains(QStringLiteral("付款时间：") + repaid), !repaid.isEmpty());
        QCOMPARE(text.contains(QStringLiteral("发票邮寄状态：")), rows.contains(QStringLiteral("invoice")));
        // The reason takes its own height in the sum below, so it is not counted among the
        // 26-pixel lines.
        const int lines = int(rows.size()) - int(rows.contains(QStringLiteral("reason")));
        // Two lines without a reason give 24 + 30 + 8 + 52 + 12 = 126; a reason adds 32 and makes
        // 158. A change in the card's layout has to be made in this sum too.
        QCOMPARE(CashOutLogPage::cardHeight(info), 24 + 30 + 8 + lines * 26 + (reason.isEmpty() ? 0 : 26 + 6) + 12);
    }

    // A click on the summary opens the other fees; on a withdrawal, its bills;
    // the total card opens nothing.
    void historyCardsOpenTheirBills()
    {
        Navigator *root = m_session.showRoot();
        Json paid = withdrawal("w1", "1");
        paid["billList"] = Json::array({ line("b1", 30), line("b2", 40) });
        m_service.replyData("POST", kLogPath, page(Json::array({ paid })));
        m_service.replyData("GET", kSumPath, Json { { "settle", 70 } });
        m_service.replyData("POST", kOtherPath, Json { { "amount", 100 }, { "time", "2026-12-01" } });
        auto *log = new CashOutLogPage(root);
        log->resize(700, 700);
        log->show();
        QTRY_COMPARE(log->list()->rowCount(), 3);
        // The rows must have stopped moving before their rectangles are read, or the click could
        // land on a neighbouring card.
        QVERIFY(testsupport::settle(log->list()));
        QListView *view = log->list()->listView();
        // Row 0 is the total card. Its click comes first, while no panel exists, so that an empty
        // search afterwards proves it opened none.
        QVERIFY(testsupport::click(view->viewport(), view->visualRect(view->model()->index(0, 0)).center()));
        QVERIFY(root->findChildren<RightWindow *>().isEmpty());
        // Row 2 is the first withdrawal; its panel shows the bills that came inside the
        // withdrawal, in their order.
        QVERIFY(testsupport::click(view->viewport(), view->visualRect(view->model()->index(2, 0)).center()));
        auto *bills = openPanelPage<CashOutLogDetailPage>(root);
        QVERIFY(bills);
        QStringList ids;
        for (const ExpenditureBill &bill : bills->lines())
            ids << bill.id;
        QCOMPARE(ids, QStringList({ "b1", "b2" }));
    }

    // In its panel as on a page, a click on the footer of a failed page asks
    // for it again and leaves the keys on the rows: ↓ goes on to the new ones.
    void footerClickInAPanelLeavesTheKeysOnTheRows()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kLogPath, page(Json::array({ withdrawal("w1", "1") })));
        m_service.replyData("GET", kSumPath, Json { { "settle", 70 } });
        m_service.replyData("POST", kOtherPath, Json { { "amount", 100 }, { "time", "2026-12-01" } });
        auto *log = new CashOutLogPage(root);
        log->resize(700, 700);
        log->show();
        QTRY_COMPARE(log->list()->rowCount(), 3);
        QTRY_VERIFY(testsupport::loadsEnded());
        // Makes a page of twenty fees numbered from the given start, so that the first and second
        // pages have different ids.
        const auto fees = [](int from) {
            Json lines = Json::array();
            for (int i = from; i < from + 20; ++i)
                lines.push_back(line("o" + std::to_string(i), 1));
            return Json { { "amount", 40 }, { "billList", page(lines) } };
        };
        // The history's summary and the panel's fees use the same path. The answer is therefore
        // replaced after the history has loaded and before the panel opens.
        m_service.replyData("POST", kOtherPath, fees(0));
        QListView *summary = log->list()->listView();
        // The point is handed over as a function, so it can be read when the click is made and not
        // before.
        QVERIFY(testsupport::click(
            summary->viewport(), [summary] { return summary->visualRect(summary->model()->index(1, 0)).center(); }));
        auto *others = openPanelPage<CashOutLogDetailPage>(root);
        QVERIFY(others);
        RefreshListView *list = others->list();
        QTRY_COMPARE(list->rowCount(), 20);
        QTRY_VERIFY(testsupport::loadsEnded());
        // Set only once the first twenty fees are in, so that the failure meets the second page.
        m_service.replyEnvelope("POST", kOtherPath, 500, QStringLiteral("服务繁忙"), nullptr);
        QListView *rows = list->listView();
        QVERIFY(testsupport::tabTo(rows));
        // End moves to the last fee, row 19, and reaching the end of the list asks for the next
        // page, which fails. The footer then offers the retry.
        QVERIFY(testsupport::key(rows, Qt::Key_End));
        QTRY_COMPARE(list->footerState(), RefreshListView::FooterState::failed);
        QTRY_VERIFY(testsupport::loadsEnded());
        m_service.replyData("POST", kOtherPath, fees(20));
        QVERIFY(testsupport::click(list->footerView()));
        QTRY_COMPARE(list->rowCount(), 40);
        // The footer must not take the focus when clicked. The current row also stays at 19 while
        // twenty rows are added behind it, so one step down reaches row 20, the first new fee.
        QCOMPARE(QApplication::focusWidget(), rows);
        QCOMPARE(rows->currentIndex().row(), 19);
        QVERIFY(testsupport::key(rows, Qt::Key_Down));
        QCOMPARE(rows->currentIndex().row(), 20);
    }

    void detailShowsGivenLinesOrLoadsTheOtherFees()
    {
        Navigator *root = m_session.showRoot();
        QList<ExpenditureBill> given { ExpenditureBill::fromJson(line("a", 10)) };
        auto *fixed = new CashOutLogDetailPage(given, root);
        fixed->show();
        // The lines given are the model's rows, with no load.
        QCOMPARE(fixed->model()->list().size(), 1);
        QCOMPARE(fixed->list()->rowCount(), 1);
        // A fee without a status code reads as the first litigation status.
        QCOMPARE(CashOutLogDetailPage::statusText(given.first()), QStringLiteral("已接单"));
        // Waiting first gives a stray request time to show up; a count taken at once could be zero
        // merely because it was too early.
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(kOtherPath), 0);

        Json lines = Json::array();
        for (int i = 0; i < 20; ++i)
            lines.push_back(line("o" + std::to_string(i), 1));
        m_service.replyData("POST", kOtherPath, Json { { "amount", 20 }, { "billList", page(lines) } });
        // An empty list is the signal to load: the page then asks for the other fees itself,
        // twenty at a time.
        auto *others = new CashOutLogDetailPage({}, root);
        others->show();
        QTRY_COMPARE(others->list()->rowCount(), 20);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kOtherPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20})"));
        QVERIFY(others->list()->rowCount() == 20);
        // The third page loads as well, but gets no rows and must show the empty view.
        m_service.replyData("POST", kOtherPath, Json { { "amount", 20 }, { "billList", page(Json::array()) } });
        auto *none = new CashOutLogDetailPage({}, root);
        none->show();
        QTRY_VERIFY(qobject_cast<ViewStateEmptyWidget *>(none->list()->stateView()));
    }

private:
    // Members are destroyed in reverse order, so the session goes before the service that its
    // pages talk to.
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_cash_out

// The class uses Q_OBJECT inside a .cpp file, so the code that moc generates for it has to be
// included below the class, as the next line does.
CHENGXI_TEST(tst_cash_out::TestCashOut);
#include "tst_cash_out.moc"
