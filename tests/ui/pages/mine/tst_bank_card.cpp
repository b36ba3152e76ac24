/*
 * Drives the bank card list, detail, add form, bank picker, phone check and card choice dialog
 * against a fake HTTP service, checking both what is shown and which requests were sent. A test
 * that loads data registers its replies by method and path before it builds the page, then waits
 * with the QTRY_ macros, since replies and panel answers arrive through the event loop. Request
 * counts per path tell a reload from a change made in place. The fake service and the session are
 * shared by the tests and are put back before each test or data row, and countdowns move only when
 * a test fires the ticker.
 */
#include "mine_test_support.h"
#include "support/test_main.h"

#include "../../click_through.h"

#include "support/accessibility_events.h"
#include "support/manual_ticker.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/bank_card_add_verify_phone_page.h"
#include "ui/pages/mine/bank_card_detail_page.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/bank_organ_choose_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/view_model/bank_organ_choose_model.h"
#include "ui/pages/mine/widget/bank_card_views.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/mine/widget/select_bank_dialog.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/sms_input_text_field.h"
#include "util/start_detached.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>

namespace tst_bank_card {

using namespace minetest;
using testsupport::runTask;

namespace {

// Each path serves twice: replies are registered under it and requests are counted by it, so a
// route that changes in the pages has to change here as well.
const QString kCardsPath = QStringLiteral("/user-service/bankCard/getBankCard");
const QString kAddPath = QStringLiteral("/user-service/bankCard/addBankCard");
const QString kBanksPath = QStringLiteral("/transfer-service/bankInfo/all");
// The query is no part of this key: the phone check counts by the path and reads the mobile number
// and flag from rawQuery.
const QString kSmsPath = QStringLiteral("/user-service/employeeAppI/getVCode");

// Only the id, type and number vary. The holder and the bank are fixed so that tests can write out
// whole texts such as "招商银行（1234）" or "个人账户 ｜ 林澄"; changing them here breaks those expectations.
Json card(const char *id, const char *type, const char *no)
{
    return Json { { "id", id }, { "type", type }, { "employeeId", "u1" }, { "bankAccountName", "林澄" },
        { "bankName", "招商银行" }, { "bankCardNo", no } };
}

// The card list on the root at 800 x 600, once its rows stand laid out;
// null if they never came.
BankCardPage *showCardList(Navigator *root, int rows)
{
    auto *page = new BankCardPage(root);
    page->resize(800, 600);
    page->show();
    QListView *view = page->list()->listView();
    // The QTRY_ macros leave with a bare return, which a function with a result cannot use, so
    // this waits with qWaitFor and the caller checks for null. The count must match exactly: the
    // reply for kCardsPath has to be registered before the call and hold that many cards.
    if (!QTest::qWaitFor([view, rows] { return view->model()->rowCount() == rows; }))
        return nullptr;
    // The model has its rows before the view has placed them. Callers go on to read visualRect()
    // and click by position, which needs the layout done.
    return testsupport::settle(view) ? page : nullptr;
}

// The id is appended as given, so a caller with an id that needs escaping passes it encoded: card
// "b/2" is asked for as "b%2F2".
QString deletePath(const QString &id)
{
    return QStringLiteral("/user-service/bankCard/cancelBankCard/") + id;
}

// The question an unsent form asks, once it shows.
CenterAlert *openQuestion(QWidget *root)
{
    // An answered alert can still be a child of the root until it is deleted, so finished ones are
    // passed over. Null while none is open lets the caller's QTRY_VERIFY go on polling.
    for (CenterAlert *alert : root->findChildren<CenterAlert *>()) {
        if (!alert->isFinished())
            return alert;
    }
    return nullptr;
}

// A row's buttons are reached through the delegate, which gives their names and rectangles. The
// rectangles are in the viewport's coordinates, so a click has to go to the viewport and not to
// the view.
RowDelegate *rowsOf(BankCardPage *page)
{
    return qobject_cast<RowDelegate *>(page->list()->listView()->itemDelegate());
}

// A button of a row as a reader meets it: a child of the row's node.
QAccessibleInterface *buttonNode(BankCardPage *page, int row, int button)
{
    // Goes from the list's node to the row's and on to the button's, with a null at either of the
    // first two steps passed on for the caller's QVERIFY. buttonNode(page, 1, 0) is the first
    // button of the second row.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(page->list()->listView());
    QAccessibleInterface *node = table ? table->child(row) : nullptr;
    return node ? node->child(button) : nullptr;
}

// Reads the page's model, not the view, so a test that also cares about the rows on screen checks
// rowCount() besides. The masked form keeps expectations short: a number ending in 1111 gives
// "**** **** **** 1111".
QStringList cardNumbers(BankCardPage *page)
{
    QStringList numbers;
    for (const BankCardInfo &one : page->model()->bankCards())
        numbers << BankCardViews::maskedNo(one.bankCardNo);
    return numbers;
}

} // namespace

// Qt Test runs the private slots in order on one object. A slot ending in _data fills the table
// for the slot of the same name without the ending, which then runs once per row and reads the
// columns by name with QFETCH.
class TestBankCard : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. The base address has to point at the fake service before a
    // page loads, and the factory has to be in place before a countdown is created, or the phone
    // check would have to wait out real seconds.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
        CountdownTicker::setFactory([] { return std::make_unique<testsupport::ManualTicker>(); });
    }
    // Runs before each test and before each data row. Many tests compare exact totals, such as one
    // request to kCardsPath, so counts must not carry over from the test before.
    void init()
    {
        m_service.reset();
        m_session.open();
    }
    // Runs after a failed test too. The overlay is reached through static calls and not through a
    // page, so a toast left standing could be read by the next test, and some of them expect an
    // empty overlay text.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_session.close();
    }

    void numbersShowMaskedInChoiceAndInFull_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        QTest::addColumn<QString>("choice");
        // Only the last four digits survive the mask, here 1234. A number shorter than four keeps
        // what it has: "12" stands whole behind the same twelve stars.
        QTest::newRow("19") << "6222021202001231234"
                            << "**** **** **** 1234"
                            << "招商银行（1234）";
        QTest::newRow("short") << "12"
                               << "**** **** **** 12"
                               << "招商银行（12）";
    }
    void numbersShowMaskedInChoiceAndInFull()
    {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QFETCH(QString, choice);
        // The byte array from toUtf8() is a temporary that lives to the end of this full
        // expression, so its pointer is good for the call to card() but must not be kept in a
        // variable.
        BankCardInfo info = BankCardInfo::fromJson(card("c", "1", number.toUtf8().constData()));
        QCOMPARE(BankCardViews::maskedNo(info.bankCardNo), masked);
        QCOMPARE(BankCardViews::choiceTitle(info), choice);
        QCOMPARE(BankCardViews::subtitle(info), QStringLiteral("个人账户 ｜ 林澄"));
        // Type "1" reads as 个人账户. The type "7" is used nowhere else here and still gives 机构账户, so
        // that text is the fallback for other types and not tied to "2".
        info.type = QStringLiteral("7");
        QCOMPARE(BankCardViews::subtitle(info), QStringLiteral("机构账户 ｜ 林澄"));
    }

    void noCardsShowsTheAddRowOverTheEmptyView()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array());
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        // currentView() is asked again on each try, because the view shown changes once the load
        // has ended; a pointer fetched before the wait could be the old one.
        QTRY_VERIFY(page->currentView()->findChild<ViewStateEmptyWidget *>() != nullptr);
        QVERIFY(page->currentView()->findChild<ViewStateEmptyWidget *>()->isVisible());
        // The add row is visible while the list is hidden, so it must not become a child of the
        // list: with no cards it would vanish, and the first card could not be added from here.
        QVERIFY(page->addRow()->isVisible());
        QVERIFY(!page->list()->isVisible());
        // The empty view brings no button of its own, which leaves the add row as the way on.
        QVERIFY(page->currentView()->findChildren<QPushButton *>().isEmpty());
    }

    void addingReloadsAndTheCloseIconDoesNot()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array());
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        // The count comes first because it proves that the load has started; isBusy() alone could
        // be false before the request went out.
        QTRY_COMPARE(m_service.countOf(kCardsPath), 1);
        QTRY_VERIFY(!page->model()->isBusy());

        QVERIFY(tap(page->addRow()));
        auto *add = openPanelPage<BankCardAddPage>(root);
        QVERIFY(add);
        // Closing by the icon gives the page an answer other than true, and only true makes it
        // load again.
        QVERIFY(testsupport::click(add->window()->findChild<RightWindow *>()->closeButton()));
        // The add row's tap ends once the page has had the panel's answer.
        QTRY_VERIFY(!qobject_cast<RippleWidget *>(page->addRow())->isPending());
        QCOMPARE(m_service.countOf(kCardsPath), 1);

        // A later reply for the same method and path replaces the earlier one. It is set before
        // the tap, so the reload is the request that finds the new card.
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "1", "6222021202001231234") }));
        QVERIFY(tap(page->addRow()));
        add = openPanelPage<BankCardAddPage>(root);
        QVERIFY(add);
        // Stands in for a form sent with success: the panel around the page closes with true, and
        // no add request is needed for the list to reload.
        RightWindow::closeWith(add, true);
        QTRY_COMPARE(m_service.countOf(kCardsPath), 2);
        // The request is counted before its answer has been read, so the model is polled as well.
        QTRY_COMPARE(cardNumbers(page), QStringList { QStringLiteral("**** **** **** 1234") });
        QTRY_VERIFY(page->list()->isVisible());
    }

    void typedCardAsksBeforeTheClickBesideThrowsItAway()
    {
        Navigator *root = m_session.showRoot();
        // The task returned by open() ends only when the panel closes. Detaching it lets the test
        // go on and work the panel meanwhile.
        startDetached(MinePanels::open(root, new BankCardAddPage, QStringLiteral("添加银行卡"), 2.6));
        auto *add = openPanelPage<BankCardAddPage>(root);
        QVERIFY(add);
        QPointer<RightWindow> panel = root->findChild<RightWindow *>();
        // The click beside the panel is made at x = 10, so the panel must first have reached the
        // right edge and left that strip free.
        QTRY_COMPARE(panel->panel()->geometry().right(), panel->rect().right());
        QVERIFY(testsupport::click(add->nameField()));
        QTest::keyClicks(add->nameField(), QStringLiteral("Lin"));
        // "否" comes first and must leave panel and text as they are, so that the second click
        // beside asks again; "是" then closes the panel. The other order would leave nothing open
        // for the second round.
        for (const QString &answer : { QStringLiteral("否"), QStringLiteral("是") }) {
            QVERIFY(testsupport::click(panel, QPoint(10, panel->height() / 2)));
            QPointer<CenterAlert> question;
            // The assignment inside the macro makes each try look for the question afresh until it
            // is there.
            QTRY_VERIFY((question = openQuestion(root)));
            // While the question stands the panel must still be open; closing first and asking
            // afterwards would already have lost the typed text.
            QVERIFY(panel && !panel->isFinished());
            QCOMPARE(question->cancelButton()->text(), QStringLiteral("否"));
            QVERIFY(testsupport::click(
                answer == QStringLiteral("否") ? question->cancelButton() : question->confirmButton()));
            // The pointer clears itself when the alert is deleted. Waiting for that keeps the next
            // round from meeting the old question.
            QTRY_VERIFY(!question);
        }
        // A closed panel may be deleted already or only marked as finished, depending on how far
        // the event loop has got. Either counts as closed.
        QTRY_VERIFY(!panel || panel->isFinished());
        QCOMPARE(m_service.countOf(kAddPath), 0);
    }

    void unbindingFromTheListSendsOneRequestAndNoReload()
    {
        Navigator *root = m_session.showRoot();
        // The second id holds a slash on purpose: it has to be sent as %2F to stay one segment of
        // the path, and the reply below is registered under that form only.
        m_service.replyData("GET", kCardsPath,
            Json::array({ card("a", "1", "6222021202001231111"), card("b/2", "2", "6222021202002222") }));
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(nullptr);
        // The delay keeps the first request under way while the second click of the double click
        // arrives. With an instant answer the row could be gone by then, and a missing guard
        // against repeats would not show.
        slow.delayMs = 100;
        m_service.reply("GET", deletePath(QStringLiteral("b%2F2")), slow);
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        QTRY_COMPARE(page->model()->bankCards().size(), 2);
        QListView *view = page->list()->listView();
        QTRY_COMPARE(view->model()->rowCount(), 2);
        QVERIFY(testsupport::settle(view));
        const QList<RowDelegate::Button> buttons = rowsOf(page)->buttons(1);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first().name, QStringLiteral("解绑"));
        QAccessibleInterface *unbind = buttonNode(page, 1, 0);
        QVERIFY(unbind);
        // The spoken name joins the action with the masked number, since "解绑" alone would sound
        // the same on every row.
        QVERIFY(unbind->text(QAccessible::Name).startsWith(QStringLiteral("解绑 ")));
        QVERIFY(unbind->text(QAccessible::Name).endsWith(QStringLiteral("**** **** **** 2222")));
        // A reload or a refilled model would announce itself with modelReset. No reset and one row
        // less mean that the row was taken out in place.
        QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
        QVERIFY(testsupport::doubleClick(view->viewport(), buttons.first().rect.center()));
        QTRY_COMPARE(cardNumbers(page), QStringList { QStringLiteral("**** **** **** 1111") });
        QCOMPARE(m_service.countOf(deletePath(QStringLiteral("b%2F2"))), 1);
        QCOMPARE(m_service.countOf(kCardsPath), 1);
        // The row went from the list shown; no reload, and no panel opened.
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(resets.count(), 0);
        QVERIFY(root->findChildren<RightWindow *>().isEmpty());
    }

    // A reader's press on "解绑" unbinds that card, as its click does.
    void unbindingByAReaderPressesTheRowsButton()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath,
            Json::array({ card("a", "1", "6222021202001231111"), card("b", "2", "6222021202002222") }));
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        QTRY_COMPARE(page->list()->listView()->model()->rowCount(), 2);
        QAccessibleInterface *unbind = buttonNode(page, 0, 0);
        QVERIFY(unbind);
        QCOMPARE(unbind->role(), QAccessible::Button);
        // The press goes through the accessibility interface, with no coordinates or mouse events,
        // so it covers a way to unbind that the click test does not reach.
        unbind->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(cardNumbers(page), QStringList { QStringLiteral("**** **** **** 2222") });
        QCOMPARE(m_service.countOf(deletePath(QStringLiteral("a"))), 1);
        QCOMPARE(m_service.countOf(kCardsPath), 1);
    }

    // A click on a card off "解绑" opens its detail, once until it closes.
    void cardClickOpensItsDetail()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "2", "6222021202001231234") }));
        BankCardPage *page = showCardList(root, 1);
        QVERIFY(page);
        QListView *view = page->list()->listView();
        const QRect row = view->visualRect(view->model()->index(0, 0));
        // 60 pixels in from the left at mid height lies on the card and clear of its button; a hit
        // on the button would send the delete request that the last check rules out.
        QVERIFY(testsupport::click(view->viewport(), QPoint(row.left() + 60, row.center().y())));
        auto *detail = openPanelPage<BankCardDetailPage>(root);
        QVERIFY(detail);
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("cardKind"))->text(), QStringLiteral("机构账户 ｜ 林澄"));
        QCOMPARE(root->findChildren<BankCardDetailPage *>().size(), 1);
        QCOMPARE(m_service.countOf(deletePath(QStringLiteral("a"))), 0);
    }

    // 解绑 pressed by the keys, in the list or in a card's detail: the reader
    // is told where they are now, the card that took the row's place, or
    // 添加银行卡 once no card is left (not the card just unbound, nor the
    // rail where Qt passes the keys as the list hides).
    void unbindingByKeysTellsWhereTheyAre_data()
    {
        // The two flags are independent, so the four rows cover each pairing of where "解绑" is
        // pressed and whether a card is left afterwards.
        QTest::addColumn<bool>("last");
        QTest::addColumn<bool>("fromDetail");
        QTest::newRow("another card stays") << false << false;
        QTest::newRow("the last card") << true << false;
        QTest::newRow("detail, another card stays") << false << true;
        QTest::newRow("detail, the last card") << true << true;
    }
    void unbindingByKeysTellsWhereTheyAre()
    {
        QFETCH(bool, last);
        QFETCH(bool, fromDetail);
        KeyboardFocus::install();
        Navigator *root = m_session.showRoot();
        Json cards = Json::array({ card("a", "1", "6222021202001231111") });
        if (!last)
            cards.push_back(card("b", "2", "6222021202002222"));
        m_service.replyData("GET", kCardsPath, cards);
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        BankCardPage *page = showCardList(root, last ? 1 : 2);
        QVERIFY(page);
        // A stop after the page, as the rail is in the window.
        auto *after = new QPushButton(QStringLiteral("首页"), root);
        // The page is 600 high, so at y = 610 the button stands below it and covers nothing.
        after->move(0, 610);
        after->show();
        QListView *view = page->list()->listView();
        QVERIFY(testsupport::tabTo(view));
        // What the reload after a detail's unbind answers.
        Json left = Json::array();
        if (!last)
            left.push_back(card("b", "2", "6222021202002222"));
        // Set only after the first load, which needed card "a" in its answer. Unbinding in the
        // list itself asks for no reload, so this reply matters to the two detail rows.
        m_service.replyData("GET", kCardsPath, left);
        // Stays null in the rows that unbind from the list, so the later wait for it to go passes
        // at once there.
        QPointer<BankCardDetailPage> detail;
        if (fromDetail) {
            QVERIFY(testsupport::key(view, Qt::Key_Return));
            QTRY_VERIFY((detail = root->findChild<BankCardDetailPage *>()));
            // The panel holds the keys, not "解绑": it is one Tab away.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ModalOverlay::enclosing(detail)));
            QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Tab));
            QCOMPARE(QApplication::focusWidget(), detail->unbindButton());
        } else {
            // In the list, Right moves the keys from the row to its "解绑" button, so the Return
            // below unbinds instead of opening the detail.
            QVERIFY(testsupport::key(view, Qt::Key_Right));
        }
        // Taken just before the key press, so the check for one more load does not depend on how
        // many came earlier.
        const int loads = m_service.countOf(kCardsPath);
        // Recording starts only now. The stops passed on the way to "解绑" are announced as well and
        // would spoil the count of exactly one below.
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::key(QApplication::focusWidget(), Qt::Key_Return));
        QTRY_COMPARE(page->model()->bankCards().size(), last ? 0 : 1);
        QTRY_VERIFY(!detail);
        // The detail's unbind reloads the list behind the keys: what a
        // reader hears is counted once that has come and been shown.
        if (fromDetail)
            QTRY_COMPARE(m_service.countOf(kCardsPath), loads + 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        QTRY_VERIFY(!events.focusNames().isEmpty());
        // Lets events still queued arrive, so that a second announcement would be in the list
        // before it is counted.
        QCoreApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The focus has to be inside the page. The extra button is the next stop Qt could pass the
        // keys to when the list hides, and it is a child of the root and not of the page.
        QVERIFY2(page->isAncestorOf(focus), qPrintable(focus->objectName()));
        const QStringList told = events.focusNames();
        QVERIFY2(!told.isEmpty(), "nothing told");
        if (last)
            QCOMPARE(told.last(), QStringLiteral("添加银行卡"));
        else
            QVERIFY2(told.last().endsWith(QStringLiteral("**** **** **** 2222")), qPrintable(told.join(u'|')));
        // One announcement, not merely the right one last: a stop named on the way would be heard
        // as well.
        QCOMPARE(told.size(), 1);
        delete after;
    }

    void unbindingTheLastCardShowsTheEmptyView()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "1", "6222021202001231111") }));
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        QTRY_COMPARE(page->model()->bankCards().size(), 1);
        // Calls the page's delete directly, without its button, and runs the task to its end, so
        // the model can be checked with no wait. The view may follow later and is polled.
        runTask(page->deleteCard(QStringLiteral("a")));
        QVERIFY(page->model()->bankCards().isEmpty());
        QTRY_VERIFY(page->currentView()->findChild<ViewStateEmptyWidget *>()->isVisible());
    }

    void failedUnbindToastsAndShowsTheErrorView()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "1", "6222021202001231111") }));
        // The failure comes in the reply's envelope, code and message together, and the toast must
        // show the service's own message.
        m_service.replyEnvelope(
            "GET", deletePath(QStringLiteral("a")), 500, QStringLiteral("解绑失败，请稍后再试"), nullptr);
        auto *page = new BankCardPage(root);
        page->resize(800, 600);
        page->show();
        QTRY_COMPARE(page->model()->bankCards().size(), 1);
        runTask(page->deleteCard(QStringLiteral("a")));
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("解绑失败，请稍后再试")));
        // Here the current view itself is the error widget, not a child of it: the failed unbind
        // takes the list's place on the page.
        QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(page->currentView()) != nullptr);
        // Still the first load alone: a failed unbind must not ask for the cards again.
        QCOMPARE(m_service.countOf(kCardsPath), 1);
    }

    void detailShowsTheNumberInBlocksAndClosesWithTrueAfterUnbinding()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        QVariant result;
        bool closed = false;
        // The lambda captures nothing and takes what it needs as parameters, because parameters
        // are copied into the coroutine's frame while captures stay in the lambda object. The
        // pointers lead to locals of this test, so the coroutine must have finished before the
        // test returns; waiting for closed sees to that.
        auto open = [](QWidget *host, QVariant *out, bool *done) -> QCoro::Task<void> {
            *out = co_await MinePanels::open(host,
                new BankCardDetailPage(BankCardInfo::fromJson(card("a", "2", "6222021202001231234"))),
                QStringLiteral("银行卡管理"), 2.6);
            *done = true;
        };
        startDetached(open(root, &result, &closed));
        auto *detail = openPanelPage<BankCardDetailPage>(root);
        QVERIFY(detail);
        // Nineteen digits give four blocks of four and a last one of three, with no blank at the
        // end.
        QCOMPARE(
            detail->findChild<QLabel *>(QStringLiteral("cardNo"))->text(), QStringLiteral("6222 0212 0200 1231 234"));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("cardKind"))->text(), QStringLiteral("机构账户 ｜ 林澄"));
        QVERIFY(tap(detail->unbindButton()));
        // The flag is set after the result has been stored, so once it is true the result can be
        // compared.
        QTRY_VERIFY(closed);
        QCOMPARE(result, QVariant(true));
        QCOMPARE(m_service.countOf(deletePath(QStringLiteral("a"))), 1);
    }

    // "解绑" in a card's detail, "确认" in the add form: the panel closes,
    // the list reloads, and the success went with the panel (解绑) or is
    // said over the list once the panel has gone (添加银行卡).
    void successGoesWithItsPanel_data()
    {
        // The second column is the overlay text expected once the panel is gone; an empty string
        // means that nothing may be left on show.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("staying");
        QTest::newRow("解绑") << false << QString();
        QTest::newRow("添加银行卡") << true << QStringLiteral("添加成功");
    }
    void successGoesWithItsPanel()
    {
        QFETCH(bool, adding);
        QFETCH(QString, staying);
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "2", "6222021202001231234") }));
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        m_service.replyData("POST", kAddPath, "card-9");
        BankCardPage *page = showCardList(root, 1);
        QVERIFY(page);
        QListView *view = page->list()->listView();
        if (adding) {
            QVERIFY(tap(page->addRow()));
            auto *add = openPanelPage<BankCardAddPage>(root);
            QVERIFY(add);
            // All four entries are needed, since the form checks name, number, bank and branch
            // before it sends.
            signintest::typeText(add->nameField(), QStringLiteral("林澄"));
            signintest::typeText(add->cardNoField(), QStringLiteral("62220212"));
            // Sets the bank directly instead of through the picker, whose way back to the form is
            // covered by tappingABankClosesThePanelWithIt.
            add->setSelectedBank(BankOrgan { QStringLiteral("308"), QStringLiteral("招商银行") });
            signintest::typeText(add->branchField(), QStringLiteral("西湖支行"));
            QVERIFY(tap(add->findChild<MyButton *>(QStringLiteral("confirm"))));
        } else {
            const QRect row = view->visualRect(view->model()->index(0, 0));
            QVERIFY(testsupport::click(view->viewport(), QPoint(row.left() + 60, row.center().y())));
            auto *detail = openPanelPage<BankCardDetailPage>(root);
            QVERIFY(detail);
            QVERIFY(tap(detail->unbindButton()));
        }
        // The first load and the one that follows the panel's answer of true; both branches have
        // to arrive here.
        QTRY_COMPARE(m_service.countOf(kCardsPath), 2);
        QTRY_VERIFY(!page->model()->isBusy());
        // Finished panels may still be children of the root for a while, so each is asked for its
        // state instead of expecting none.
        for (RightWindow *panel : root->findChildren<RightWindow *>())
            QVERIFY(panel->isFinished());
        QCOMPARE(m_service.countOf(adding ? kAddPath : deletePath(QStringLiteral("a"))), 1);
        QCOMPARE(signintest::overlayText(), staying);
    }

    // 添加银行卡 filled in and sent by keys: once the panel has closed, the
    // keys are back on the list's page, told there, and "添加成功" is told
    // once over what stays.
    void addingByKeysTellsTheSuccessWhereTheKeysAre()
    {
        KeyboardFocus::install();
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array({ card("a", "2", "6222021202001231234") }));
        m_service.replyData("POST", kAddPath, "card-9");
        BankCardPage *page = showCardList(root, 1);
        QVERIFY(page);
        // A stop after the page, as the rail is in the window.
        auto *after = new QPushButton(QStringLiteral("首页"), root);
        after->move(0, 610);
        after->show();
        // A failing check returns from the test at once. The guard deletes the button on those
        // ways out too, which a delete in the last line would not.
        const auto dropAfter = qScopeGuard([after] { delete after; });
        QVERIFY(testsupport::tabTo(page->addRow()));
        QVERIFY(testsupport::key(page->addRow(), Qt::Key_Return));
        BankCardAddPage *add = openPanelPage<BankCardAddPage>(root);
        QVERIFY(add);
        QPointer<ModalOverlay> panel = ModalOverlay::enclosing(add);
        QVERIFY(testsupport::tabTo(add->nameField()));
        signintest::typeText(add->nameField(), QStringLiteral("林澄"));
        QVERIFY(testsupport::tabTo(add->cardNoField()));
        signintest::typeText(add->cardNoField(), QStringLiteral("62220212"));
        add->setSelectedBank(BankOrgan { QStringLiteral("308"), QStringLiteral("招商银行") });
        QVERIFY(testsupport::tabTo(add->branchField()));
        signintest::typeText(add->branchField(), QStringLiteral("西湖支行"));
        // The new answer holds two cards where the first held one, so a size of two can only come
        // from the reload.
        m_service.replyData("GET", kCardsPath,
            Json::array({ card("a", "2", "6222021202001231234"), card("b", "1", "6222021202009999") }));
        // Started after the form has been filled in, so only what follows the send is recorded.
        testsupport::AccessibilityEvents events;
        // Return in the last field sends the form, so the keys never have to reach the confirm
        // button.
        QVERIFY(testsupport::key(add->branchField(), Qt::Key_Return));
        QTRY_VERIFY(!panel || panel->isFinished());
        QTRY_COMPARE(page->model()->bankCards().size(), 2);
        QTRY_VERIFY(testsupport::loadsEnded());
        QCoreApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // A hidden widget inside the page would pass the first half, but the keys would then be
        // somewhere the user cannot see.
        QVERIFY2(page->isAncestorOf(focus) && focus->isVisible(), focus->metaObject()->className());
        const QStringList told = events.focusNames();
        // The last name told must be that of the widget which really holds the focus. Unlike the
        // unbind test this allows names before it and compares only the last.
        QVERIFY2(!told.isEmpty() && told.last() == KeyboardFocus::trace(focus).name, qPrintable(told.join(u'|')));
        // Said once, after the panel went, and still on show over the list.
        QCOMPARE(events.messages().join(u'|'), QStringLiteral("添加成功"));
        QCOMPARE(signintest::overlayText(), QStringLiteral("添加成功"));
        QVERIFY(!panel || !panel->isAncestorOf(LoadingOverlay::current()));
    }

    // The detail on a route's page of its own: no panel to take the success
    // along, the unbind's end does.
    void unbindOnItsOwnPageEndsItsSuccess()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", deletePath(QStringLiteral("a")), nullptr);
        const BankCardInfo info = BankCardInfo::fromJson(card("a", "2", "6222021202001231234"));
        // The push is already under way when the task comes back, which is why the page can be
        // waited for here. The task is kept so that its answer can be read at the end.
        auto pushed = root->pushNamed(QStringLiteral("bankCardDetail"), QVariant::fromValue(info));
        BankCardDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<BankCardDetailPage *>(root->currentPage())) != nullptr);
        QVERIFY(testsupport::settle(detail));
        QVERIFY(tap(detail->unbindButton()));
        // Runs until the page has gone and hands over its answer. The task is moved in, so it must
        // not be used after this.
        QCOMPARE(runTask(std::move(pushed)), QVariant(true));
        QCOMPARE(m_service.countOf(deletePath(QStringLiteral("a"))), 1);
        QCOMPARE(signintest::overlayText(), QString());
    }

    void addFormChecksInOrderPerAccountType()
    {
        Navigator *root = m_session.showRoot();
        auto *page = new BankCardAddPage(root);
        page->resize(600, 700);
        page->show();
        // validate() reports only the first entry that is missing. Each step below fills in one
        // more and expects the next message, which fixes the order as name, number, bank, branch.
        QVERIFY(!page->validate());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入姓名"));

        startDetached(page->showChooseType());
        ActionSheets *sheet = nullptr;
        QTRY_VERIFY((sheet = uitest::openOverlay<ActionSheets>(root)) != nullptr);
        // The second row is 机构账户. Choosing it changes both the label of the name field and the
        // message for an empty name.
        QVERIFY(tap(sheet->rows().at(1)));
        QTRY_COMPARE(page->typeField()->text(), QStringLiteral("机构账户"));
        QCOMPARE(page->nameLabel(), QStringLiteral("开户名"));
        QVERIFY(!page->validate());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入开户名"));

        // A single blank passes as a name, and below a lone "1" passes as a number: the form asks
        // only whether something was entered and leaves the rest to the service.
        signintest::typeText(page->nameField(), QStringLiteral(" "));
        QVERIFY(!page->validate());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入银行卡号"));
        signintest::typeText(page->cardNoField(), QStringLiteral("1"));
        QVERIFY(!page->validate());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请选择开户行"));
        page->setSelectedBank(BankOrgan { QStringLiteral("308"), QStringLiteral("招商银行") });
        QVERIFY(!page->validate());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入开户行支行名称"));
        // The checks by themselves send nothing, whatever they find.
        QCOMPARE(m_service.countOf(kAddPath), 0);
    }

    // The account type is chosen with the keys alone: the field opens its
    // choice list, the arrows move, Enter or Space chooses, Esc keeps it.
    void accountTypeIsChosenByKeys_data()
    {
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Enter, Enter: the first")
            << int(Qt::Key_Return) << QList<int> { Qt::Key_Return } << QStringLiteral("个人账户");
        QTest::newRow("Space, Down, Enter")
            << int(Qt::Key_Space) << QList<int> { Qt::Key_Down, Qt::Key_Return } << QStringLiteral("机构账户");
        // The rows are 个人账户, 机构账户 and 取消, with the keys on the first. Two steps down reach 取消, the
        // third stays there, and one up gives 机构账户. If the list wrapped round, the third step
        // would land on the first row and the result would differ.
        QTest::newRow("Down past the end, Up, Space")
            << int(Qt::Key_Return) << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space }
            << QStringLiteral("机构账户");
        // 取消 is a row like the others for the keys, but choosing it leaves the field at the 个人账户
        // it started with.
        QTest::newRow("Down to 取消, Enter")
            << int(Qt::Key_Return) << QList<int> { Qt::Key_End, Qt::Key_Return } << QStringLiteral("个人账户");
        // Esc is pressed with the keys on 机构账户, so moving alone must not change the field.
        QTest::newRow("Down, Esc") << int(Qt::Key_Space) << QList<int> { Qt::Key_Down, Qt::Key_Escape }
                                   << QStringLiteral("个人账户");
    }

    void accountTypeIsChosenByKeys()
    {
        QFETCH(int, openKey);
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        KeyboardFocus::install();
        Navigator *root = m_session.showRoot();
        MinePanels::show(root, new BankCardAddPage, QStringLiteral("添加银行卡"), 2.6);
        auto *page = openPanelPage<BankCardAddPage>(root);
        QVERIFY(page);
        QVERIFY(testsupport::tabTo(page->typeField()));
        QVERIFY(testsupport::key(page, openKey));
        // The sheet goes away while the keys are being sent, so it is held by a pointer that
        // clears itself.
        QPointer<ActionSheets> sheet;
        QTRY_VERIFY((sheet = uitest::openOverlay<ActionSheets>(root)) != nullptr);
        // The key lists in the table count from the first row, so the first key must not be sent
        // before that row has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->rows().first()));
        for (int one : keys)
            QVERIFY(testsupport::key(root, one));
        QTRY_VERIFY(!sheet || sheet->isFinished());
        // The choice reaches the field once the page has read the sheet's answer.
        QTRY_COMPARE(page->typeField()->text(), chosen);
        // The focus goes back to the field, which opens the list again.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->typeField()));
    }

    void addSendsTheExactBodyOnceAndClosesWithTrue()
    {
        Navigator *root = m_session.showRoot();
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope("card-9");
        // Holds the answer back so that both clicks of the double click fall while the request is
        // under way; only one may be sent.
        slow.delayMs = 100;
        m_service.reply("POST", kAddPath, slow);
        QVariant result;
        bool closed = false;
        auto open = [](QWidget *host, QVariant *out, bool *done) -> QCoro::Task<void> {
            *out = co_await MinePanels::open(host, new BankCardAddPage, QStringLiteral("添加银行卡"), 2.6);
            *done = true;
        };
        startDetached(open(root, &result, &closed));
        auto *page = openPanelPage<BankCardAddPage>(root);
        QVERIFY(page);
        // The blanks round the name are sent as typed, and so is the one inside the branch. The
        // number is the exception: its field shows "1234 5678 9" and the body carries "123456789".
        signintest::typeText(page->nameField(), QStringLiteral(" 林澄 "));
        signintest::typeText(page->cardNoField(), QStringLiteral("123456789"));
        page->setSelectedBank(BankOrgan { QStringLiteral("308"), QStringLiteral("招商银行") });
        signintest::typeText(page->branchField(), QStringLiteral("杭州 西湖支行"));
        auto *confirm = page->findChild<MyButton *>(QStringLiteral("confirm"));
        QVERIFY(testsupport::doubleClick(confirm));
        QTRY_VERIFY(closed);
        QCOMPARE(result, QVariant(true));
        QCOMPARE(m_service.countOf(kAddPath), 1);
        // Compares the text and not the parsed value, so the order of the keys counts too, as does
        // the difference between an empty string (idCard, mobile) and null (msgId, msgCode).
        QCOMPARE(QString::fromStdString(m_service.lastTo(kAddPath).json().dump()),
            QStringLiteral(R"({"type":"1","bankAccountName":" 林澄 ","bankCardNo":"123456789","bankId":"308",)"
                           R"("bankName":"招商银行","openBank":"杭州 西湖支行","idCard":"","mobile":"","msgId":null,)"
                           R"("msgCode":null,"isDefault":false})"));
    }

    void failedAddToastsAndKeepsTheForm()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyEnvelope("POST", kAddPath, 500, QStringLiteral("银行卡号有误"), nullptr);
        auto *page = new BankCardAddPage(root);
        page->show();
        signintest::typeText(page->nameField(), QStringLiteral("林澄"));
        signintest::typeText(page->cardNoField(), QStringLiteral("62220212"));
        page->setSelectedBank(BankOrgan { QStringLiteral("102"), QStringLiteral("中国工商银行") });
        signintest::typeText(page->branchField(), QStringLiteral("西湖支行"));
        runTask(page->submit());
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("银行卡号有误")));
        // The number is still there in its blocks after the failure, so the user can correct it
        // instead of typing it again.
        QCOMPARE(page->cardNoField()->text(), QStringLiteral("6222 0212"));
        QCOMPARE(page->nameField()->text(), QStringLiteral("林澄"));
    }

    void cardNumberField_data()
    {
        // Each entry of edits is typed on its own, so the field regroups between them as it would
        // under a user's fingers.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nine digits typed")
            << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" } << "1234 5678 9";
        // "1 2" has three characters and is left alone, blank included; blocks are made only from
        // the fifth character on.
        QTest::newRow("blanks stay up to four") << QStringList { "1", " ", "2" } << "1 2";
        // "1 23" has four characters and stays. The "4" makes it "1 234", five long, so the blanks
        // are taken out, and the four digits left need none.
        QTest::newRow("the fifth character regroups") << QStringList { "1", " ", "2", "3", "4" } << "1234";
        // One more digit gives "12345", five characters again, which now splits into "1234 5".
        QTest::newRow("regrouped at five") << QStringList { "1", " ", "2", "3", "4", "5" } << "1234 5";
        QTest::newRow("letters refused") << QStringList { "a", "b", "c", "1", "2", "x", "3", "4" } << "1234";
        QTest::newRow("letters after a block") << QStringList { "6", "2", "2", "2", "Q", "0" } << "6222 0";
        // Twenty digits and their four blanks make 24 characters. The field is full at that
        // length, so the twenty-first digit is refused.
        QTest::newRow("typing stops at twenty") << QStringList(21, QStringLiteral("8")) << "8888 8888 8888 8888 8888";
        // The emoji takes two UTF-16 units in a QString, and neither half may stay behind.
        QTest::newRow("emoji dropped") << QStringList { "1", QString::fromUtf8("😀"), "2" } << "12";
    }
    void cardNumberField()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, shown);
        // Stands on the stack with no root under it, since typing in the field needs neither a
        // navigator nor a reply.
        BankCardAddPage page;
        page.show();
        for (const QString &edit : edits)
            signintest::typeText(page.cardNoField(), edit);
        QCOMPARE(page.cardNoField()->text(), shown);
        // Regrouping rewrites the text, which could leave the cursor before a new blank; the next
        // digit would then go in at the wrong place.
        QCOMPARE(page.cardNoField()->cursorPosition(), int(shown.size()));
    }

    void aLongPasteIsCutThenGrouped_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The limit of 24 applies to what comes in, before the blanks are added: 23 digits pass
        // uncut and are shown with five blanks, 28 characters in all. Typing stops at twenty
        // because there the blanks already count.
        QTest::newRow("23 without blanks") << QString(23, QLatin1Char('7')) << "7777 7777 7777 7777 7777 777";
        // Thirty digits are cut to 24 first and then grouped, so the last block is 1234 and the
        // remaining six digits are lost.
        QTest::newRow("30 cut to 24") << QStringLiteral("123456789012345678901234567890")
                                      << "1234 5678 9012 3456 7890 1234";
        QTest::newRow("letters dropped from a paste") << QStringLiteral("6222abc0212x0200") << "6222 0212 0200";
    }
    void aLongPasteIsCutThenGrouped()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        BankCardAddPage page;
        page.show();
        // insert() puts the whole text in at once, as a paste does, where typing would go through
        // the field one character at a time.
        page.cardNoField()->insert(pasted);
        QCOMPARE(page.cardNoField()->text(), shown);
    }

    void bankSearchFiltersOnSubmitOnly()
    {
        Navigator *root = m_session.showRoot();
        Json banks = Json::array();
        // One bank has an empty name on purpose: an empty string is contained in every key, so it
        // matches each search below.
        for (const char *name : { "招商银行", "中国银行", "中国工商银行", "", "Bank of Hangzhou" })
            banks.push_back(Json { { "bankCodeId", name }, { "bankName", name } });
        m_service.replyData("GET", kBanksPath, banks);
        auto *page = new BankOrganChoosePage(root);
        page->resize(500, 600);
        page->show();
        QTRY_COMPARE(page->list()->rowCount(), 5);
        QLineEdit *edit = page->searchView()->edit();
        signintest::typeText(edit, QStringLiteral("中国"));
        // Typing alone must leave the five rows as they are; the Return that follows is what
        // filters.
        QCOMPARE(page->list()->rowCount(), 5);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(page->list()->rowCount(), 3); // the two names holding the key, and "" held by it
        // A match counts in either direction. This key is longer than the names, so it finds those
        // it contains: 招商银行 and the empty one.
        page->model()->search(QStringLiteral("招商银行杭州分行"));
        QCOMPARE(page->model()->filteredBanks().size(), 2);
        QCOMPARE(page->model()->filteredBanks().first().bankName, QStringLiteral("招商银行"));
        page->model()->search(QStringLiteral("bank"));
        QCOMPARE(page->model()->filteredBanks().size(), 1); // case-sensitive: only ""
        // A reload keeps the key; no match shows the strip over an empty list.
        m_service.replyData("GET", kBanksPath, Json::array({ Json { { "bankCodeId", "1" }, { "bankName", "甲" } } }));
        runTask(page->model()->initData());
        QCOMPARE(page->model()->searchKey(), QStringLiteral("bank"));
        QCOMPARE(page->list()->rowCount(), 0);
        QVERIFY(page->searchView()->isVisible());
        QVERIFY(page->list()->isVisible());
    }

    void tappingABankClosesThePanelWithIt()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kBanksPath,
            Json::array({ Json { { "bankCodeId", "102" }, { "bankName", "中国工商银行" } },
                Json { { "bankCodeId", "308" }, { "bankName", "招商银行" } } }));
        auto *add = new BankCardAddPage(root);
        add->show();
        startDetached(add->chooseBankParent());
        auto *choose = openPanelPage<BankOrganChoosePage>(root);
        QVERIFY(choose);
        // The picker's rows come with a reply, and an index means nothing until they are there.
        QTRY_COMPARE(choose->list()->rowCount(), 2);
        choose->choose(1);
        // The bank travels back through the panel's close to the form that is waiting for it, so
        // the field is polled.
        QTRY_COMPARE(add->bankField()->text(), QStringLiteral("招商银行"));
    }

    void phoneCheckSendsCountsAndAnswers()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("POST", kSmsPath, Json { { "id", "msg-1" } });
        QVariant result;
        bool closed = false;
        auto open = [](Navigator *navigator, QVariant *out, bool *done) -> QCoro::Task<void> {
            *out = co_await navigator->pushNamed(
                QStringLiteral("bankCardAddVerifyPhone"), QStringLiteral("13800000001"));
            *done = true;
        };
        startDetached(open(root, &result, &closed));
        BankCardAddVerifyPhonePage *page = nullptr;
        QTRY_VERIFY((page = root->findChild<BankCardAddVerifyPhonePage *>()) != nullptr);
        // The countdown text stands at its full value at once, before the request has been seen by
        // the service.
        QCOMPARE(page->buttonText(), QStringLiteral("确认提交(120s)"));
        QTRY_COMPARE(m_service.countOf(kSmsPath), 1);
        QCOMPARE(m_service.lastTo(kSmsPath).rawQuery, QByteArray("mobile=13800000001&flag=1"));
        // last is the ticker created most recently. It has to exist and be running before it is
        // fired, or the tick would not reach this countdown.
        QTRY_VERIFY(testsupport::ManualTicker::last && testsupport::ManualTicker::last->isRunning());
        testsupport::ManualTicker::last->fire();
        QCOMPARE(page->buttonText(), QStringLiteral("确认提交(119s)"));

        // Five digits are too few: the page neither closes nor answers. The six digits entered
        // further down are taken.
        signintest::typeText(page->codeField()->field(), QStringLiteral("12345"));
        page->submit();
        QVERIFY(!closed);

        // Starts at 1 because one tick has been fired already. Together they make
        // kCountdownSeconds ticks, which takes the button from 120s to its resend text.
        for (int i = 1; i < BankCardAddVerifyPhonePage::kCountdownSeconds; ++i)
            testsupport::ManualTicker::last->fire();
        QCOMPARE(page->buttonText(), QStringLiteral("重新获取验证码"));
        m_service.replyData("POST", kSmsPath, Json { { "id", "msg-2" } });
        // With the countdown run out, the same submit() asks for a new code instead of answering.
        // It also empties the field, as the digits there belonged to the earlier message.
        page->submit();
        QCOMPARE(page->codeField()->text(), QString());
        QTRY_COMPARE(m_service.countOf(kSmsPath), 2);
        QTRY_COMPARE(page->buttonText(), QStringLiteral("确认提交(120s)"));

        signintest::typeText(page->codeField()->field(), QStringLiteral("654321"));
        page->submit();
        QTRY_VERIFY(closed);
        const QVariantMap answer = result.toMap();
        // The id must come from the second send, msg-2. Answering with msg-1 would pair the new
        // code with the message it did not come in.
        QCOMPARE(answer,
            (QVariantMap { { QStringLiteral("smsCodeId"), QStringLiteral("msg-2") },
                { QStringLiteral("smsCode"), QStringLiteral("654321") } }));
    }

    void phoneCheckPrintsNoCode()
    {
        Navigator *root = m_session.showRoot();
        // The failure message carries the phone number itself, so a log line that printed the
        // error as received would be caught below.
        m_service.replyEnvelope("POST", kSmsPath, 500, QStringLiteral("发送失败 13800000001"), nullptr);
        // A message handler is a plain function pointer, so the lambda cannot capture a local; the
        // list has to be static, and is cleared because it outlives the test.
        static QStringList captured;
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { captured << message; });
        auto *page = new BankCardAddVerifyPhonePage(QStringLiteral("13800000001"), root);
        page->show();
        QTRY_COMPARE(m_service.countOf(kSmsPath), 1);
        QTRY_VERIFY(testsupport::loadsEnded());
        signintest::typeText(page->codeField()->field(), QStringLiteral("987654"));
        // The earlier handler is back before the lines are gone through, so nothing is added to
        // the list while it is being read.
        qInstallMessageHandler(previous);
        // A failed send leaves the button at its full countdown and does not switch it to the
        // resend text.
        QCOMPARE(page->buttonText(), QStringLiteral("确认提交(120s)"));
        for (const QString &line : std::as_const(captured)) {
            QVERIFY2(!line.contains(QStringLiteral("987654")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("13800000001")), qPrintable(line));
        }
    }

    void dialogPerBillType_data()
    {
        // answer is the id of the card the dialog should give back, and an empty one means that
        // the tap is refused. With agent set only the personal card is turned away.
        QTest::addColumn<bool>("agent");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QString>("answer");
        QTest::newRow("court, personal") << false << 0 << "p";
        QTest::newRow("court, organisation") << false << 1 << "o";
        QTest::newRow("agent, personal refused") << true << 0 << "";
        // The last card has type "9". It is accepted, so the rule for agents is "not personal" and
        // not "type 2".
        QTest::newRow("agent, other type") << true << 2 << "x";
    }
    void dialogPerBillType()
    {
        QFETCH(bool, agent);
        QFETCH(int, tapped);
        QFETCH(QString, answer);
        Navigator *root = m_session.showRoot();
        m_service.replyData(
            "GET", kCardsPath, Json::array({ card("p", "1", "1111"), card("o", "2", "2222"), card("x", "9", "3333") }));
        QVariant result;
        bool closed = false;
        auto open = [](QWidget *host, bool agentFee, QVariant *out, bool *done) -> QCoro::Task<void> {
            *out = co_await SelectBankDialog::show(host, agentFee);
            *done = true;
        };
        startDetached(open(root, agent, &result, &closed));
        SelectBankDialog *dialog = nullptr;
        // The null check has to come first, as isLoaded() is called on the pointer just assigned.
        // The rows exist only after the load, so the open dialog alone is not enough.
        QTRY_VERIFY((dialog = uitest::openOverlay<SelectBankDialog>(root)) != nullptr && dialog->isLoaded());
        QCOMPARE(dialog->cardRows().size(), 3);
        QCOMPARE(static_cast<RippleWidget *>(dialog->cardRows().at(0))->text(),
            QStringLiteral("招商银行（1111） 个人账户 ｜ 林澄"));
        dialog->chooseCard(tapped);
        // Gives a dialog that wrongly closed on the refused card the chance to finish, without
        // which the check of closed would pass too early.
        QCoreApplication::processEvents();
        if (answer.isEmpty()) {
            QVERIFY(!closed);
            QCOMPARE(signintest::overlayText(), QStringLiteral("代理费只能提现到机构账户"));
            QTRY_VERIFY(dialog->cancelRow()->isVisible());
            QVERIFY(tap(dialog->cancelRow()));
            QTRY_VERIFY(closed);
            // Cancelling answers with an invalid QVariant, which a caller can tell from a card and
            // from the true of the add row.
            QVERIFY(!result.isValid());
        } else {
            QTRY_VERIFY(closed);
            QCOMPARE(result.value<BankCardInfo>().id, answer);
        }
        // Neither a refusal nor a choice loads the cards again.
        QCOMPARE(m_service.countOf(kCardsPath), 1);
    }

    void dialogWithoutCardsOffersAddingAndAFailedLoadClosesIt()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kCardsPath, Json::array());
        QVariant result;
        bool closed = false;
        auto open = [](QWidget *host, QVariant *out, bool *done) -> QCoro::Task<void> {
            *out = co_await SelectBankDialog::show(host, false);
            *done = true;
        };
        startDetached(open(root, &result, &closed));
        SelectBankDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = uitest::openOverlay<SelectBankDialog>(root)) != nullptr && dialog->isLoaded());
        QVERIFY(dialog->cardRows().isEmpty());
        // The rows are remade with the answer: the new one, once it shows.
        QTRY_VERIFY(dialog->addRow()->isVisible());
        QVERIFY(tap(dialog->addRow()));
        QTRY_VERIFY(closed);
        // The add row answers with true in place of a card, so a caller has to look at the type of
        // the result before reading a BankCardInfo from it.
        QCOMPARE(result, QVariant(true));

        // The second opening reuses result, which still holds true, so finding it invalid
        // afterwards shows that the failed load really gave an answer.
        m_service.replyEnvelope("GET", kCardsPath, 500, QStringLiteral("服务异常"), nullptr);
        closed = false;
        startDetached(open(root, &result, &closed));
        QTRY_VERIFY(closed);
        QVERIFY(!result.isValid());
        // The toast looked for is the dialog's own text and not the message from the service's
        // reply.
        QVERIFY(signintest::toasts(root).contains(QStringLiteral("银行卡获取失败")));
    }

private:
    // Members are destroyed in reverse order, so the session goes first and the service its pages
    // send to is still there.
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_bank_card

// Q_OBJECT stands in a .cpp here, so the .moc has to be included after the class; without it the
// meta-object is undefined and the program does not link.
CHENGXI_TEST(tst_bank_card::TestBankCard);
#include "tst_bank_card.moc"
