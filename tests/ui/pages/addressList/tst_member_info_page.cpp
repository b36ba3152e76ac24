/*
 * Checks a member's detail page: which buttons the viewer's and the member's roles give, how the
 * phone number is masked, and what leaving, removing and changing the administrator role send and
 * show. Table tests build the page alone from an Emp made by seen(); the action tests open it in a
 * right-hand window, press a bar button, answer the alert where there is one, and then read the
 * recorded request, the overlay and the page's new state. A signed-in user "emp-1" is in place
 * before a page is made and is removed only after the window.
 */
#include "../../click_through.h"
#include "address_book_fixtures.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace tst_member_info_page {

using namespace addressfixtures;

namespace {

// Serves both leaving and removing; the ecId in the query says whom it concerns.
const QString kResign = QStringLiteral("/user-service/employeeAppI/leaveAndDelete");
const QString kSetAdmin = QStringLiteral("/user-service/employeeAppI/setAdmin");

// A member seen by the signed-in user ("emp-1") with a role there.
Emp seen(int number, const char *role, const char *viewerRole)
{
    // The member's own role comes in with the JSON, the viewer's is set afterwards. Roles are
    // strings: "-1" is the super administrator, "0" an administrator, "1" a plain member.
    Emp emp = Emp::fromJson(member(number, role));
    emp.viewerRole = QString::fromLatin1(viewerRole);
    return emp;
}

// Gives the bar's labels from left to right, whichever kind of bar the page has. With no bar both
// casts yield null and the list is empty, so "no buttons" compares like any other case.
QStringList barTexts(const MemberInfoPage &page)
{
    if (auto *two = qobject_cast<AppBottomButtons *>(page.bottomBar()))
        return { two->leftButton()->text(), two->rightButton()->text() };
    if (auto *one = qobject_cast<AppBottomButton *>(page.bottomBar()))
        return { one->button()->text() };
    return {};
}

} // namespace

// Keeps one fake service for the whole run, but gives every test its own signed-in user and
// window.
class TestMemberInfoPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        MyToast::installAsToastSink();
    }
    void init()
    {
        m_service.reset();
        // Member number 1 is this user, so seen(1, ...) is a look at oneself and seen(2, ...) a
        // look at somebody else.
        m_store = std::make_unique<testsupport::SignedInStore>(employee("emp-1"));
        m_window = overlayWindow(QSize(1000, 700));
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        // The window goes before the store, so a page inside it isn't left alive without a
        // signed-in user.
        m_window.reset();
        m_store.reset();
    }

    void bar_data();
    void bar();
    void masking_data();
    void masking();
    void everyMemberShowsTheMark();
    void leaveOrRemove_data();
    void leaveOrRemove();
    void failedRemovalKeepsTheWindowAndItsError();
    void adminButtonFlips();
    void adminDoubleClickSendsOnce();
    void noStopOnWhatOnlyShowsText();

private:
    // The page in a right-hand window over the test window.
    MemberInfoPage *openInWindow(Emp emp, QCoro::Task<QVariant> *closed)
    {
        // The task goes back through the pointer, so the caller can later wait on it for the
        // window's result, as noStopOnWhatOnlyShowsText() does.
        auto *page = new MemberInfoPage(std::move(emp));
        *closed = DialogHelper::showRightWindow(page, m_window.get(), QStringLiteral("成员详情"));
        return page;
    }
    void confirmAlert(bool yes)
    {
        CenterAlert *alert = nullptr;
        // The assignment sits inside the condition on purpose: the lookup is repeated until the
        // alert has appeared, and the pointer found is used for the click.
        QTRY_VERIFY((alert = uitest::openOverlay<CenterAlert>(m_window.get())));
        QVERIFY(testsupport::click(yes ? alert->confirmButton() : alert->cancelButton()));
        // The alert closes with the tap, before its callback runs.
        QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(m_window.get()));
    }

    testsupport::FakeService m_service;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<QWidget> m_window;
};

void TestMemberInfoPage::bar_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("oneself");
    QTest::addColumn<QStringList>("buttons");
    // An empty list stands for a page without any bar.
    const QStringList none;
    QTest::newRow("the super administrator, seen by himself") << "-1"
                                                              << "-1" << true << none;
    QTest::newRow("the super administrator, seen by an administrator") << "0"
                                                                       << "-1" << false << none;
    // Administrators and plain members may leave by themselves, while the super administrator in
    // the first row gets no button even on his own page.
    QTest::newRow("an administrator, oneself") << "0"
                                               << "0" << true << QStringList { "退出" };
    QTest::newRow("a member, oneself") << "1"
                                       << "1" << true << QStringList { "退出" };
    // Only the super administrator gets the second button, and its label follows the member's
    // role: "0" offers to take the role away, "1" to give it.
    QTest::newRow("super administrator sees an administrator") << "-1"
                                                               << "0" << false << QStringList { "移除", "取消管理员" };
    QTest::newRow("super administrator sees a member") << "-1"
                                                       << "1" << false << QStringList { "移除", "设置为管理员" };
    QTest::newRow("administrator sees a member") << "0"
                                                 << "1" << false << QStringList { "移除" };
    // An equal rank gives no power: the viewer "0" can remove a "1" but not another "0".
    QTest::newRow("administrator sees another administrator") << "0"
                                                              << "0" << false << none;
    QTest::newRow("member sees a member") << "1"
                                          << "1" << false << none;
    QTest::newRow("member sees an administrator") << "1"
                                                  << "0" << false << none;
}

void TestMemberInfoPage::bar()
{
    QFETCH(QString, viewer);
    QFETCH(QString, target);
    QFETCH(bool, oneself);
    QFETCH(QStringList, buttons);
    // The temporary byte arrays live until the end of this statement, long enough for seen() to
    // turn the pointers into strings.
    Emp emp = seen(oneself ? 1 : 2, target.toLatin1().constData(), viewer.toLatin1().constData());
    MemberInfoPage page(emp);
    QCOMPARE(barTexts(page), buttons);
    // Also rules out an empty bar: without buttons there must be no bar at all.
    QCOMPARE(page.bottomBar() == nullptr, buttons.isEmpty());
}

void TestMemberInfoPage::masking_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<std::optional<QString>>("hide");
    QTest::addColumn<QString>("shown");
    const std::optional<QString> yes(QStringLiteral("1"));
    // The first three digits stay, the next four become stars and the rest follows: 138, ****,
    // 5678.
    QTest::newRow("11 digits") << "13812345678" << yes << "138****5678";
    // The shortest number that is masked: three digits and the four stars use it up, so nothing
    // follows.
    QTest::newRow("7 digits") << "1381234" << yes << "138****";
    // With fewer than seven digits there aren't four to hide after the first three, and the number
    // is shown whole.
    QTest::newRow("6 digits stay") << "138123" << yes << "138123";
    QTest::newRow("not hidden") << "13812345678" << std::optional<QString>(QStringLiteral("0")) << "13812345678";
    // A missing flag counts as not hidden, the same as "0".
    QTest::newRow("no flag") << "13812345678" << std::optional<QString>() << "13812345678";
}

void TestMemberInfoPage::masking()
{
    QFETCH(QString, mobile);
    QFETCH(std::optional<QString>, hide);
    QFETCH(QString, shown);
    // Tests the rule by itself first, then through the label, so a failure tells whether the
    // masking or its use on the page is wrong.
    QCOMPARE(MemberInfoPage::maskedMobile(mobile, hide), shown);
    Emp emp = seen(2, "1", "1");
    emp.mobile = mobile;
    emp.isHideMobile = hide;
    MemberInfoPage page(emp);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("联系方式"))->text(), shown);
}

void TestMemberInfoPage::everyMemberShowsTheMark()
{
    Emp emp = seen(2, "1", "1");
    // Set to false on purpose: the mark is expected all the same, so it doesn't depend on this
    // field.
    emp.isRealNameAuthentication = false;
    emp.orderReceivingStatus = QStringLiteral("0");
    MemberInfoPage page(emp);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("authed"))->text(), QStringLiteral(" 已身份认证"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("接单状态"))->text(), QStringLiteral("停止接单"));
}

void TestMemberInfoPage::leaveOrRemove_data()
{
    QTest::addColumn<bool>("oneself");
    QTest::addColumn<QString>("success");
    QTest::newRow("leave") << true << "退出成功";
    QTest::newRow("remove") << false << "已移除";
}

void TestMemberInfoPage::leaveOrRemove()
{
    QFETCH(bool, oneself);
    QFETCH(QString, success);
    m_service.replyData("POST", kResign, nullptr);
    QCoro::Task<QVariant> closed;
    // Both cases are chosen to give a bar with a single button, which the cast below relies on:
    // oneself as "1", or a member seen by an administrator "0". A super administrator would get
    // the bar with two.
    MemberInfoPage *page = openInWindow(seen(oneself ? 1 : 2, "1", oneself ? "1" : "0"), &closed);
    auto *button = qobject_cast<AppBottomButton *>(page->bottomBar())->button();
    button->click();
    confirmAlert(false);
    // Declining sends nothing, and neither did opening the page, since this looks at all requests
    // and not just at one path.
    QVERIFY(m_service.requests().isEmpty());
    // The same button is pressed again, so a declined alert must leave page and bar usable.
    button->click();
    confirmAlert(true);
    QTRY_COMPARE(m_service.countOf(kResign), 1);
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("ecId")),
        oneself ? QStringLiteral("ec-1") : QStringLiteral("ec-2"));
    // The window has to close by itself after the success, while the message stays up over the
    // test window.
    QTRY_VERIFY(!m_window->findChild<RightWindow *>());
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->text(), success);
}

void TestMemberInfoPage::failedRemovalKeepsTheWindowAndItsError()
{
    m_service.replyEnvelope("POST", kResign, 500, QStringLiteral("无权移除"), nullptr);
    QCoro::Task<QVariant> closed;
    // The viewer "-1" has two buttons, with removal on the left; hence the other bar type than in
    // leaveOrRemove().
    MemberInfoPage *page = openInWindow(seen(2, "1", "-1"), &closed);
    qobject_cast<AppBottomButtons *>(page->bottomBar())->leftButton()->click();
    confirmAlert(true);
    QTRY_COMPARE(m_service.countOf(kResign), 1);
    // The error replaces the spinner and stays its time.
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::error);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("无权移除"));
    // The answer handled: whatever the failure does next has been done.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Looked at again after the loads have ended: the end of the request must not take the error
    // down with it, nor close the window.
    QVERIFY(LoadingOverlay::current());
    QVERIFY(m_window->findChild<RightWindow *>());
    QCOMPARE(page->emp().role, QStringLiteral("1"));
}

void TestMemberInfoPage::adminButtonFlips()
{
    m_service.replyData("POST", kSetAdmin, nullptr);
    QCoro::Task<QVariant> closed;
    MemberInfoPage *page = openInWindow(seen(2, "1", "-1"), &closed);
    // The new role is the signal's second argument, read below with at(1).
    QSignalSpy roles(page, &MemberInfoPage::roleChanged);
    // No alert comes up here, unlike with removal: the click sends the request directly.
    qobject_cast<AppBottomButtons *>(page->bottomBar())->rightButton()->click();
    QTRY_COMPARE(roles.size(), 1);
    // The flag and the role run opposite ways: isAdmin "1" turns the member's role from "1" to
    // "0", and the bar then offers the way back.
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("isAdmin")), QStringLiteral("1"));
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("设置成功"));
    QCOMPARE(roles.first().at(1).toString(), QStringLiteral("0"));
    QCOMPARE(barTexts(*page), QStringList({ "移除", "取消管理员" }));
    // Taken down so that the next text check can't read this message again.
    LoadingOverlay::dismiss();

    // The bar is asked for anew at every step and not kept in a variable, so the test holds even
    // if a role change replaces it.
    qobject_cast<AppBottomButtons *>(page->bottomBar())->rightButton()->click();
    QTRY_COMPARE(roles.size(), 2);
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("isAdmin")), QStringLiteral("0"));
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("撤销成功"));
    QCOMPARE(barTexts(*page), QStringList({ "移除", "设置为管理员" }));
    LoadingOverlay::dismiss();

    // The third try is refused: still two signals and the same labels, so the role changes only on
    // a success.
    m_service.replyEnvelope("POST", kSetAdmin, 500, QStringLiteral("操作失败"), nullptr);
    qobject_cast<AppBottomButtons *>(page->bottomBar())->rightButton()->click();
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::error);
    QCOMPARE(roles.size(), 2);
    QCOMPARE(barTexts(*page), QStringList({ "移除", "设置为管理员" }));
}

void TestMemberInfoPage::adminDoubleClickSendsOnce()
{
    // The answer comes after the second click, while the first still runs.
    testsupport::CannedReply late;
    late.body = testsupport::FakeService::envelope(nullptr);
    // Keeps the first request open while the second click lands. Were both to go through, the
    // count would be 2 and the role might flip back.
    late.delayMs = 300;
    m_service.reply("POST", kSetAdmin, late);
    QCoro::Task<QVariant> closed;
    MemberInfoPage *page = openInWindow(seen(2, "1", "-1"), &closed);
    QSignalSpy roles(page, &MemberInfoPage::roleChanged);
    QVERIFY(testsupport::doubleClick(qobject_cast<AppBottomButtons *>(page->bottomBar())->rightButton()));
    // The signal shows that the first answer was handled; waiting for the loads to end as well
    // leaves room for a second request to show up in the count.
    QTRY_COMPARE(roles.size(), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(m_service.countOf(kSetAdmin), 1);
    QCOMPARE(barTexts(*page), QStringList({ "移除", "取消管理员" }));
}

// A member's details are text: the panel opens on its one control and Tab
// goes round without stopping on the box the text stands in.
void TestMemberInfoPage::noStopOnWhatOnlyShowsText()
{
    // Done before the window opens, so the focus handling is already there when the first focus is
    // given.
    KeyboardFocus::install();
    QCoro::Task<QVariant> closed;
    // A member seen by a member has no bottom bar, so the page itself adds no button for Tab to
    // stop on.
    MemberInfoPage *page = openInWindow(seen(2, "1", "1"), &closed);
    QTRY_VERIFY(page->isVisible() && QApplication::focusWidget());
    QStringList met;
    // Three rounds are more than the single control needs, so the focus goes right round and a
    // stop in between would be met.
    for (int i = 0; i < 3; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        met << QString::fromLatin1(focus->metaObject()->className());
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
    }
    // Checked only after the round is complete, so a failure message lists all the stops in their
    // order.
    for (const QString &kind : std::as_const(met))
        QVERIFY2(kind != QLatin1String("QScrollArea"), qPrintable(met.join(u',')));
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Escape));
    // Escape ends the task with an invalid QVariant, meaning closed without a result.
    QVERIFY(!testsupport::runTask(std::move(closed)).isValid());
}

} // namespace tst_member_info_page

// As the class with Q_OBJECT stands in this source file, its moc output has to be included below
// it.
CHENGXI_TEST(tst_member_info_page::TestMemberInfoPage);
#include "tst_member_info_page.moc"
