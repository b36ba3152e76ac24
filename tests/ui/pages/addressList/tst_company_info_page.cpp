/*
 * Checks the page with an organisation's details: its tiles for managers, the badge of waiting
 * applicants, the header, the reload after a panel closes, and how members and tiles work with
 * keys and a screen reader. The page starts from an entry of the address list, then asks for the
 * full record and the applicant count, which the fake service answers. Before each test a user is
 * signed in, and the member with that user's mobile decides what the viewer may do. Tests
 * therefore vary the members' roles and the replies, and wait for both requests before they act or
 * end.
 */
#include "../../click_through.h"
#include "address_book_fixtures.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/focus_ring.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/detail/company_info_page.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/pages/addressList/review/apply_manager_page.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/view_model/company_info_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace tst_company_info_page {

using namespace addressfixtures;
using namespace Qt::StringLiterals;

namespace {

const QString kCompanyInfo = QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById");
const QString kApplyNum = QStringLiteral("/user-service/employeeAppI/countNewEmployee");
const QString kApplies = QStringLiteral("/user-service/employeeAppI/getTodoEmpByComId");
const QString kHandle = QStringLiteral("/user-service/todoEmployeeAppI/todoApproveEmployee");

AddressListItem entryOf(const Json &json)
{
    return AddressListItem::fromJson(json);
}

// The id is 1 whatever the name, the same as in an organisation(1) entry. A name that differs from
// the entry's shows when the loaded record has taken over.
Json company(const std::string &name)
{
    return Json { { "id", "1" }, { "companyName", name }, { "totalPeople", 12 }, { "corporateName", "王法人" },
        { "companyDescription", "专注消费金融纠纷" }, { "businessType", "2" } };
}

} // namespace

class TestCompanyInfoPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // The sink is a member, not a local, because it stays registered across all the tests.
        setToastSink(&m_sink);
        // Without a transition a panel is in place as soon as it opens, so keys and clicks need
        // not wait for an animation.
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        m_service.reset();
        m_store = std::make_unique<testsupport::SignedInStore>(employee("emp-1", "13800000000"));
    }
    void cleanup() { m_store.reset(); }

    void managerTiles_data();
    void managerTiles();
    void badgeFromTheCount_data();
    void badgeFromTheCount();
    void headerFollowsTheLoadedRecord();
    void emptyIdLoadsNothing();
    void closedWindowsReload_data();
    void closedWindowsReload();
    void membersReadByName();
    void membersTakeTheKeys_data();
    void membersTakeTheKeys();
    void memberPanelDoesNotOpenOnItsEnd_data();
    void memberPanelDoesNotOpenOnItsEnd();
    void newMembersToldByWhatStillWaits_data();
    void newMembersToldByWhatStillWaits();

private:
    testsupport::FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    // The user signed in for one test: made in init() and ended in cleanup(), so no sign-in
    // carries over.
    std::unique_ptr<testsupport::SignedInStore> m_store;
};

void TestCompanyInfoPage::managerTiles_data()
{
    QTest::addColumn<QString>("myRole"); // the role of the member with my mobile; empty: not listed
    QTest::addColumn<bool>("tiles");
    QTest::newRow("super administrator") << "-1" << true;
    QTest::newRow("administrator") << "0" << true;
    QTest::newRow("member") << "1" << false;
    QTest::newRow("not among the members") << "" << false;
}

void TestCompanyInfoPage::managerTiles()
{
    QFETCH(QString, myRole);
    QFETCH(bool, tiles);
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, 0);
    // Always lists somebody else as a plain member, so the "not among the members" row tests a
    // list without the user, not an empty one.
    Json members = Json::array({ member(7, "1", "13911112222") });
    if (!myRole.isEmpty())
        members.push_back(member(8, myRole.toStdString(), "13800000000"));
    // The entry's own role is not what decides.
    CompanyInfoPage page(entryOf(organisation(1, "-1", members)), nullptr);
    // A tile the user may not have is not created at all, so its accessor returns null; this is
    // not a matter of visibility. The entry says -1 in each row, yet role 1 in the member list
    // gives no tiles.
    QCOMPARE(page.newMemberTile() != nullptr, tiles);
    QCOMPARE(page.settingTile() != nullptr, tiles);
    if (tiles) {
        QCOMPARE(page.newMemberTile()->text(), QStringLiteral("新的成员"));
        QCOMPARE(page.settingTile()->text(), QStringLiteral("机构设置"));
    }
    // Requests still on their way would land in the next test's log.
    QTRY_VERIFY(m_service.countOf(kCompanyInfo) == 1 && m_service.countOf(kApplyNum) == 1);
}

void TestCompanyInfoPage::badgeFromTheCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("badge"); // empty: none shown
    QTest::newRow("0") << 0 << "";
    QTest::newRow("99") << 99 << "99";
    // The first count that is cut: 99 still shows as it is, 100 becomes 99+.
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("250") << 250 << "99+";
}

void TestCompanyInfoPage::badgeFromTheCount()
{
    QFETCH(int, count);
    QFETCH(QString, badge);
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, count);
    // The entry's own count does not drive the badge.
    Json entry = organisation(1, "-1", Json::array({ member(8, "-1", "13800000000") }));
    // Differs from each count in the table. In the row with 0 the badge must stay hidden although
    // the entry says 5.
    entry["totalNewEmployee"] = 5;
    KeyboardFocus::install();
    CompanyInfoPage page(entryOf(entry), nullptr);
    page.resize(1000, 600);
    page.show();
    // isVisible() is true only when the parents are shown as well, so the badge can't be judged
    // before the page is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(m_service.countOf(kApplyNum), 1);
    // A request is counted before its answer has been applied, so the model is waited for as well.
    QTRY_COMPARE(page.model()->applyNum(), qint64(count));
    QCOMPARE(page.badge()->isVisible(), !badge.isEmpty());
    if (!badge.isEmpty()) {
        QCOMPARE(page.badge()->text(), badge);
        // The tile's spoken name carries the same text as the badge, so 250 is told as 99+ too.
        QVERIFY(page.newMemberTile()->accessibleName().contains(badge));
    }
    // The keys' ring on the tile leaves its count whole.
    // Shift+Tab from 机构设置: the keys bring it there.
    QVERIFY(testsupport::tabTo(page.settingTile()));
    QVERIFY(testsupport::key(page.settingTile(), Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), page.newMemberTile());
    QTRY_VERIFY(!testsupport::ringRect(&page).isEmpty());
    // In the page's coordinates, as the ring's rectangle is, so that the two can be compared.
    const QRect shown(page.badge()->mapTo(&page, QPoint(0, 0)), page.badge()->size());
    // The ring has to enclose at least the 64 by 64 pixels from the tile's top left corner.
    QVERIFY(
        testsupport::ringRect(&page).contains(QRect(page.newMemberTile()->mapTo(&page, QPoint(0, 0)), QSize(64, 64))));
    // Without a badge there is nothing on screen for the ring to cross.
    if (!badge.isEmpty())
        QVERIFY(!testsupport::ringCrosses(&page, shown));
}

void TestCompanyInfoPage::headerFollowsTheLoadedRecord()
{
    m_service.replyData("POST", kCompanyInfo, company("新名称律所"));
    // Not an integer: the count stays. Answered after the record, whose
    // success would clear the error state again.
    testsupport::CannedReply notANumber;
    // A valid envelope whose data is text instead of a number, so the request succeeds and only
    // reading the count fails.
    notANumber.body = testsupport::FakeService::envelope("三");
    notANumber.delayMs = 500;
    m_service.reply("POST", kApplyNum, notANumber);
    CompanyInfoPage page(entryOf(organisation(1)), nullptr);
    // Until the record arrives the header shows the entry's name.
    QCOMPARE(page.nameLabel()->text(), QStringLiteral("机构1"));
    QTRY_COMPARE(page.nameLabel()->text(), QStringLiteral("新名称律所"));
    QCOMPARE(queryValue(m_service.lastTo(kCompanyInfo), QStringLiteral("companyId")), QStringLiteral("1"));
    QVERIFY(page.descriptionLabel()->text().contains(QStringLiteral("专注消费金融纠纷")));
    QTRY_VERIFY(page.model()->isError());
    QCOMPARE(page.model()->applyNum(), qint64(0));
}

void TestCompanyInfoPage::emptyIdLoadsNothing()
{
    Json entry = organisation(1);
    // Only the id is emptied. The name stays, so the header can still be filled from the entry.
    entry["company"]["id"] = "";
    CompanyInfoPage page(entryOf(entry), nullptr);
    // Waits for any load to end first; a request that started late would otherwise escape the
    // check that none was sent.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QCOMPARE(page.nameLabel()->text(), QStringLiteral("机构1"));
}

void TestCompanyInfoPage::closedWindowsReload_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("title");
    QTest::newRow("new members") << false << "新的成员";
    QTest::newRow("settings") << true << "信息编辑";
}

void TestCompanyInfoPage::closedWindowsReload()
{
    QFETCH(bool, settings);
    QFETCH(QString, title);
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, 0);
    // The signed-in user is listed as an administrator (role 0), which gives the page both tiles
    // that the rows click.
    m_service.replyData("POST", kAddressList,
        Json { { "content", Json::array({ organisation(1, "0", Json::array({ member(8, "0", "13800000000") })) }) } });
    m_service.replyData("POST", QStringLiteral("/user-service/employeeAppI/getTodoEmpByComId"), Json::array());
    // The page as the address book shows it, which reloads it with the book.
    TabModel tabs;
    AddressBookPage book(&tabs);
    book.resize(1100, 700);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    CompanyInfoPage *page = nullptr;
    // The details page appears once the address list has been answered. Until then the cast gives
    // null and the wait goes on.
    QTRY_VERIFY((page = qobject_cast<CompanyInfoPage *>(book.currentPage())));
    // The counts below are the baseline for the reload, so nothing may still be on its way.
    QVERIFY(testsupport::loadsSettled());
    QCOMPARE(m_service.countOf(kAddressList), 1);
    QCOMPARE(m_service.countOf(kApplyNum), 1);
    QCOMPARE(m_service.countOf(kCompanyInfo), 1);
    QVERIFY(testsupport::click(settings ? page->settingTile() : page->newMemberTile()));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = book.findChild<RightWindow *>()));
    const auto labels = panel->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == title; }));
    QVERIFY(testsupport::loadsSettled());
    // Opening a panel doesn't reload the book; the second request has to come from closing it.
    QCOMPARE(m_service.countOf(kAddressList), 1);
    // Closed without acting: the record, the count and the address book
    // reload, each once.
    QVERIFY(testsupport::click(panel->closeButton()));
    // The wait stops as soon as the second request is logged. Letting the loads settle and
    // comparing again catches a third one.
    QTRY_COMPARE(m_service.countOf(kAddressList), 2);
    QVERIFY(testsupport::loadsSettled());
    QCOMPARE(m_service.countOf(kAddressList), 2);
    QCOMPARE(m_service.countOf(kApplyNum), 2);
    QCOMPARE(m_service.countOf(kCompanyInfo), 2);
}

// The accessible text is what a screen reader says for a row. Role -1 and role 0 follow the name,
// while a plain member (role 1) is told by name alone.
void TestCompanyInfoPage::membersReadByName()
{
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, 0);
    CompanyInfoPage page(
        entryOf(organisation(1, "1", Json::array({ member(1, "-1"), member(2, "0"), member(3, "1") }))), nullptr);
    MemberGridModel *model = page.memberList()->gridModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("成员1，超级管理员"));
    QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("成员2，管理员"));
    QCOMPARE(model->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("成员3"));
}

void TestCompanyInfoPage::membersTakeTheKeys_data()
{
    // Pressed in order after Tab has reached the list. With Down and Enter the current row goes
    // from the first to the second, which Enter opens as 成员2.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("opened");
    QTest::newRow("Tab in, Enter opens the first") << QList<int> { Qt::Key_Return } << QStringLiteral("成员1");
    QTest::newRow("↓ then Enter opens the second")
        << QList<int> { Qt::Key_Down, Qt::Key_Return } << QStringLiteral("成员2");
    QTest::newRow("End then Space opens the last")
        << QList<int> { Qt::Key_End, Qt::Key_Space } << QStringLiteral("成员3");
    QTest::newRow("↑ stays on the first") << QList<int> { Qt::Key_Up, Qt::Key_Return } << QStringLiteral("成员1");
    // An empty name means that no panel may open.
    QTest::newRow("arrows alone open nothing") << QList<int> { Qt::Key_Down, Qt::Key_Down } << QString();
}

// Keys only, at the smallest window: Tab reaches the members, the arrows
// move among them and Enter (or Space) opens "成员详情", as a click does.
void TestCompanyInfoPage::membersTakeTheKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, opened);
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, 0);
    QWidget window;
    window.resize(1024, 640);
    // The window is the page's parent and deletes it, so the page is made with new and never
    // deleted here.
    auto *page = new CompanyInfoPage(
        entryOf(organisation(1, "1", Json::array({ member(1, "-1"), member(2, "0"), member(3, "1") }))), nullptr,
        &window);
    page->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The record's answer lays the page out anew; a person presses keys after it.
    QTRY_VERIFY(m_service.countOf(kCompanyInfo) >= 1 && m_service.countOf(kApplyNum) >= 1);
    MemberGridView *members = page->memberList();
    QVERIFY(testsupport::tabTo(members));
    for (const int key : keys)
        QVERIFY(testsupport::key(members, key));
    // Looked up once, after the last key. Null is the right result for the row with arrows alone,
    // where the test ends early.
    RightWindow *panel = window.findChild<RightWindow *>();
    if (opened.isEmpty()) {
        QVERIFY(!panel);
        return;
    }
    QVERIFY(panel);
    const auto labels = panel->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) { return label->text() == u"成员详情"_s; }));
    auto *shown = panel->findChild<MemberInfoPage *>();
    QVERIFY(shown);
    // The title is the same for each member, so the member inside the page tells which row was
    // opened.
    QCOMPARE(shown->emp().employeeName, opened);
}

void TestCompanyInfoPage::memberPanelDoesNotOpenOnItsEnd_data()
{
    // The signed-in user's role in the organisation.
    QTest::addColumn<QString>("viewer");
    // The member opened: the user (成员1) or a member (成员2).
    QTest::addColumn<bool>("self");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("action");
    QTest::newRow("超级管理员 on a member, by Enter") << "-1" << false << true << "移除";
    QTest::newRow("超级管理员 on a member, by a click") << "-1" << false << false << "移除";
    QTest::newRow("管理员 on a member, by Enter") << "0" << false << true << "移除";
    QTest::newRow("管理员 on a member, by a click") << "0" << false << false << "移除";
    // The user opens their own entry here, so the action is to leave (退出) instead of removing
    // somebody else.
    QTest::newRow("a member on themself, by Enter") << "1" << true << true << "退出";
}

// "成员详情" whose first control ends a membership (移除, 退出) opens on
// itself, told by its title, by Enter as by a click: the next Enter asks
// nothing. The action is one Tab away, and Enter there asks first.
void TestCompanyInfoPage::memberPanelDoesNotOpenOnItsEnd()
{
    QFETCH(QString, viewer);
    QFETCH(bool, self);
    QFETCH(bool, byKeys);
    QFETCH(QString, action);
    KeyboardFocus::install();
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kApplyNum, 0);
    std::unique_ptr<QWidget> window = overlayWindow(QSize(1024, 640));
    // 成员1 is the signed-in user, with the viewer's role from the table; 成员2 is a plain member with
    // another mobile.
    const Json members = Json::array({ member(1, viewer.toStdString(), "13800000000"), member(2, "1") });
    auto *page = new CompanyInfoPage(entryOf(organisation(1, viewer.toStdString(), members)), nullptr, window.get());
    page->resize(window->size());
    page->show();
    QTRY_VERIFY(m_service.countOf(kCompanyInfo) >= 1 && m_service.countOf(kApplyNum) >= 1);
    // The answers can lay the page out anew. The cell's place is read below and clicked, so it
    // must not move any more.
    QTRY_VERIFY(testsupport::loadsEnded());
    MemberGridView *grid = page->memberList();
    const QString opened = self ? QStringLiteral("成员1") : QStringLiteral("成员2");
    QModelIndex cell;
    for (int row = 0; row < grid->model()->rowCount() && !cell.isValid(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex at = grid->model()->index(row, column);
            // Compares the start only, because the role can follow the name, as in 成员1，超级管理员. The
            // outer loop stops once a row has given a match.
            if (at.data(Qt::AccessibleTextRole).toString().startsWith(opened))
                cell = at;
        }
    }
    QVERIFY(cell.isValid());
    testsupport::AccessibilityEvents events;
    if (byKeys) {
        QVERIFY(testsupport::tabTo(grid));
        // Tab into the list makes the first member current, so 成员2 takes one step down and the
        // user's own entry none.
        if (!self)
            QVERIFY(testsupport::key(grid, Qt::Key_Down));
        // Makes sure the keys lead to the same cell that the other rows click.
        QCOMPARE(grid->currentIndex(), cell);
        // Drops the focus events from walking to the cell, so that only those caused by opening
        // the panel are left.
        events.clear();
        QVERIFY(testsupport::key(grid, Qt::Key_Return));
    } else {
        // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not
        // to the grid around it.
        QVERIFY(testsupport::click(grid->viewport(), grid->visualRect(cell).center()));
    }
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(window.get())));
    auto *shown = panel->findChild<MemberInfoPage *>();
    QVERIFY(shown);
    QCOMPARE(shown->emp().employeeName, opened);
    // The panel itself takes the focus, not the first button inside it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel));
    // value() gives an empty string for an index out of range, so with no events this fails the
    // comparison instead of asserting.
    QCOMPARE(events.focusNames().value(events.focusNames().size() - 1), QStringLiteral("成员详情"));
    // Focus that touched the button only for a moment would already be read out, so the whole list
    // of events is searched, not just the last one.
    QVERIFY(!events.focusNames().contains(action));

    QVERIFY(testsupport::key(window.get(), Qt::Key_Return));
    // Lets the window come to rest first. An alert that opened a little after the key would
    // otherwise be missed by the check for none.
    QVERIFY(testsupport::settle(window.get()));
    QVERIFY(!uitest::openOverlay<CenterAlert>(window.get()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel));
    QVERIFY(testsupport::key(window.get(), Qt::Key_Tab));
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QVERIFY(button);
    QCOMPARE(button->text(), action);
    QVERIFY(testsupport::key(window.get(), Qt::Key_Return));
    // Enter on the action asks in an alert before it does anything. The test stops at that
    // question and confirms nothing.
    QTRY_VERIFY(uitest::openOverlay<CenterAlert>(window.get()));
}

void TestCompanyInfoPage::newMembersToldByWhatStillWaits_data()
{
    QTest::addColumn<QStringList>("waiting");
    // Each answered in turn by the keys: true accepts, false refuses (and
    // closes the window).
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("told");
    // A refusal closes the window, so false can only be the last answer in a row: after it there
    // is no page left to take another.
    QTest::newRow("the only one refused") << QStringList { "吴新" } << QList<bool> { false } << "新的成员";
    QTest::newRow("one accepted, the last refused")
        << QStringList { "吴新", "郑晴" } << QList<bool> { true, false } << "新的成员";
    // Two wait and one is refused, so one is left and the tile says 1条申请. In the rows above none
    // is left, and the name has no count at all.
    QTest::newRow("one of two refused") << QStringList { "吴新", "郑晴" } << QList<bool> { false }
                                        << "新的成员，1条申请";
}

// 新的成员 opened by Enter and its requests answered by the keys: when
// the window closes, the keys go back to its tile, told by the count that
// still waits, not the one it opened with.
void TestCompanyInfoPage::newMembersToldByWhatStillWaits()
{
    QFETCH(QStringList, waiting);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, told);
    KeyboardFocus::install();
    // Sets the list and its count together, so that the panel's rows and the tile's number agree
    // after each reload.
    const auto replyWaiting = [this](const QStringList &names) {
        Json rows = Json::array();
        // The ids are built from the names, so each applicant keeps the same id from one reply to
        // the next.
        for (const QString &name : names)
            rows.push_back(Json { { "id", ("id-" + name).toStdString() }, { "employeeName", name.toStdString() },
                { "mobile", "13911112222" }, { "employeeId", ("e-" + name).toStdString() } });
        m_service.replyData("POST", kApplies, rows);
        m_service.replyData("POST", kApplyNum, qint64(names.size()));
    };
    m_service.replyData("POST", kCompanyInfo, company("机构1"));
    m_service.replyData("POST", kHandle, nullptr);
    replyWaiting(waiting);
    std::unique_ptr<QWidget> window = overlayWindow(QSize(1024, 640));
    const Json members = Json::array({ member(1, "0", "13800000000"), member(2, "1") });
    auto *page = new CompanyInfoPage(entryOf(organisation(1, "0", members)), nullptr, window.get());
    page->resize(window->size());
    page->show();
    QAbstractButton *tile = page->newMemberTile();
    QVERIFY(tile);
    // With two waiting this reads 新的成员，2条申请, the same pattern as the expected name at the end but
    // with the count from before the answers.
    const QString opening = u"新的成员，"_s + QString::number(waiting.size()) + u"条申请"_s;
    // Waits for the name, not just the request: it changes only once the count has been applied.
    QTRY_COMPARE(tile->accessibleName(), opening);
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(testsupport::tabTo(tile));
    QVERIFY(testsupport::key(tile, Qt::Key_Return));
    ApplyManagerPage *applies = nullptr;
    QTRY_VERIFY((applies = window->findChild<ApplyManagerPage *>()));
    // The page exists before its list has been answered, so the rows are waited for as well.
    QTRY_COMPARE(applies->buttons(u"同意"_s).size(), waiting.size());

    // Created after the panel has opened, so the events begin with the answers and the tile's
    // focus from before is not among them.
    testsupport::AccessibilityEvents events;
    QStringList left = waiting;
    for (const bool accept : answers) {
        // Fetched anew on each turn, because the list is reloaded after an approval and a button
        // from the turn before may be gone.
        QAbstractButton *button = applies->buttons(accept ? u"同意"_s : u"拒绝"_s).first();
        left.removeFirst();
        // The answered applicant leaves the replies before the key is pressed, since the reload
        // follows the answer without a further step from the test.
        replyWaiting(left);
        QVERIFY(testsupport::tabTo(button));
        QVERIFY(testsupport::key(button, Qt::Key_Return));
        if (accept) {
            // The row has to be gone and the loads ended before the next turn, or first() could
            // still pick the applicant just accepted.
            QTRY_COMPARE(applies->buttons(u"同意"_s).size(), left.size());
            QTRY_VERIFY(testsupport::loadsEnded());
            continue;
        }
        CenterDialog *reason = nullptr;
        QTRY_VERIFY((reason = uitest::openOverlay<CenterDialog>(window.get())));
        auto *field = reason->findChild<QPlainTextEdit *>();
        QVERIFY(field);
        // The dialog has to bring the focus to its text field by itself, since a keyboard user
        // types at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        uitest::typeText(field, u"资料不全"_s);
        QVERIFY(testsupport::click(reason->buttons()->rightButton()));
    }
    // Looks for an open panel, so one that has closed but not yet been deleted doesn't hold up the
    // wait.
    QTRY_VERIFY(!uitest::openOverlay<RightWindow>(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tile));
    const QList<testsupport::AccessibilityEvents::Told> focus = events.told(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    // What is read out when the focus comes back must already hold the new count; a name corrected
    // only later would not be heard.
    QCOMPARE(focus.last().name, told);
    // The id ties the event to this very tile, as another widget could have the same name.
    QCOMPARE(focus.last().id, QAccessible::uniqueId(QAccessible::queryAccessibleInterface(tile)));
}

} // namespace tst_company_info_page

CHENGXI_TEST(tst_company_info_page::TestCompanyInfoPage);
#include "tst_company_info_page.moc"
