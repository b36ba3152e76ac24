/*
 * Drives CenterAlert as a user would: a case shows an alert over a fresh window, answers it by its
 * buttons, the barrier or an accessibility action, and checks which callbacks ran and how the card
 * is laid out. show() takes the alert through to its callbacks and gives back a task, which
 * runTask carries to its end once the alert is answered. open() hands back the alert itself, and
 * such cases close it with finish(). The callbacks capture locals by reference, so a case ends its
 * task or alert before it returns.
 */
#include "support/test_main.h"
#include "support/window_input.h"
#include "../click_through.h"
#include "support/run_task.h"
#include "ui/dialog/center_alert.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

namespace tst_center_alert {

using testsupport::runTask;

class TstCenterAlert : public QObject
{
    Q_OBJECT

private slots:
    void buttons_closeThenRunTheirCallback_data();
    void buttons_closeThenRunTheirCallback();
    void withoutCancel_oneFullWidthButton();
    void notDismissible_staysOnBarrierAndBack();
    void dismissible_closesOnBarrierWithoutCallbacks();
    void barrier_pressedByAReader_data();
    void barrier_pressedByAReader();
    void desktopWidth_isCappedAndCentred();
};

void TstCenterAlert::buttons_closeThenRunTheirCallback_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirm") << true;
    QTest::newRow("cancel") << false;
}

void TstCenterAlert::buttons_closeThenRunTheirCallback()
{
    QFETCH(bool, confirm);
    QWidget window;
    uitest::showWindow(&window);
    QStringList calls;
    // Written only inside the callbacks, so the last check also fails when neither of them ran.
    bool closedBeforeCallback = false;
    CenterAlert::Options options;
    options.cancel = QStringLiteral("取消");
    options.content = QStringLiteral("确定要退出登录吗？");
    options.confirmCallback = [&] {
        calls << "confirm";
        // A closed alert may still be a child of the window until it is deleted, so a hidden one
        // counts as closed too.
        closedBeforeCallback = !window.findChild<CenterAlert *>() || !window.findChild<CenterAlert *>()->isVisible();
    };
    options.cancelCallback = [&] {
        calls << "cancel";
        closedBeforeCallback = !window.findChild<CenterAlert *>() || !window.findChild<CenterAlert *>()->isVisible();
    };
    auto task = CenterAlert::show(&window, QStringLiteral("确定"), QStringLiteral("提示"), std::move(options));
    auto *alert = window.findChild<CenterAlert *>();
    QVERIFY(alert);
    QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertContent"))->text(), QStringLiteral("确定要退出登录吗？"));
    QCOMPARE(alert->cancelButton()->text(), QStringLiteral("取消"));
    QCOMPARE(alert->confirmButton()->text(), QStringLiteral("确定"));
    QCOMPARE(alert->cancelButton()->width(), alert->confirmButton()->width());

    RippleWidget *button = confirm ? alert->confirmButton() : alert->cancelButton();
    QVERIFY(testsupport::click(button));
    runTask(std::move(task));
    // The whole list is compared: a second call, or a call of the other callback, fails as well.
    QCOMPARE(calls, QStringList { confirm ? "confirm" : "cancel" });
    QVERIFY(closedBeforeCallback);
}

void TstCenterAlert::withoutCancel_oneFullWidthButton()
{
    QWidget window;
    uitest::showWindow(&window);
    CenterAlert *alert = CenterAlert::open(&window, QStringLiteral("我知道了"), QStringLiteral("账户安全提示"));
    // Without Options::cancel there is no cancel button at all, so cancelButton() is null and
    // callers have to check it.
    QVERIFY(!alert->cancelButton());
    QCOMPARE(alert->confirmButton()->width(), alert->card()->width());
    alert->finish();
}

void TstCenterAlert::notDismissible_staysOnBarrierAndBack()
{
    QWidget window;
    uitest::showWindow(&window);
    bool confirmed = false;
    CenterAlert::Options options;
    options.dismissible = false;
    options.confirmCallback = [&] { confirmed = true; };
    auto task = CenterAlert::show(&window, QStringLiteral("确定"), QStringLiteral("提示"), std::move(options));
    auto *alert = window.findChild<CenterAlert *>();
    // The point is in the window's corner, well away from the centred card.
    uitest::clickAt(&window, QPoint(5, 5));
    QTest::keyClick(alert, Qt::Key_Escape);
    QVERIFY(alert->isVisible());
    QVERIFY(!alert->isFinished());
    // Confirming is the one way left to end the task, and shows that the refused attempts did not
    // use the alert up.
    QVERIFY(testsupport::click(alert->confirmButton()));
    runTask(std::move(task));
    QVERIFY(confirmed);
}

void TstCenterAlert::dismissible_closesOnBarrierWithoutCallbacks()
{
    QWidget window;
    uitest::showWindow(&window);
    bool called = false;
    CenterAlert::Options options;
    options.cancel = QStringLiteral("取消");
    options.confirmCallback = [&] { called = true; };
    options.cancelCallback = [&] { called = true; };
    auto task = CenterAlert::show(&window, QStringLiteral("确定"), QStringLiteral("提示"), std::move(options));
    uitest::clickAt(&window, QPoint(5, 5));
    runTask(std::move(task));
    QVERIFY(!called);
}

void TstCenterAlert::barrier_pressedByAReader_data()
{
    QTest::addColumn<bool>("dismissible");
    QTest::newRow("dismissible") << true;
    QTest::newRow("not dismissible") << false;
}

void TstCenterAlert::barrier_pressedByAReader()
{
    // A reader meets the alert as a dialog named by its title; the barrier
    // beside its card is a button "关闭" that closes it as a click there does.
    QFETCH(bool, dismissible);
    QWidget window;
    uitest::showWindow(&window);
    bool called = false;
    CenterAlert::Options options;
    options.dismissible = dismissible;
    options.cancel = QStringLiteral("取消");
    options.confirmCallback = [&] { called = true; };
    options.cancelCallback = [&] { called = true; };
    CenterAlert *alert
        = CenterAlert::open(&window, QStringLiteral("确定"), QStringLiteral("账户安全提示"), std::move(options));
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(alert);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("账户安全提示"));
    // The barrier is the last child, after what the card holds; indexOfChild() below must agree
    // with that place.
    QAccessibleInterface *barrier = dialog->child(dialog->childCount() - 1);
    QVERIFY(barrier);
    QCOMPARE(barrier->role(), QAccessible::Button);
    QCOMPARE(barrier->text(QAccessible::Name), QStringLiteral("关闭"));
    QCOMPARE(dialog->indexOfChild(barrier), dialog->childCount() - 1);
    QCOMPARE(barrier->state().disabled, !dismissible);
    // Pressed in both rows: a disabled barrier has to ignore the action, not merely report its
    // state.
    barrier->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(alert->isFinished(), dismissible);
    QVERIFY(!called);
    // Needed for the row that is not dismissible, where the alert is still open here.
    alert->finish();
}

void TstCenterAlert::desktopWidth_isCappedAndCentred()
{
    QWidget window;
    uitest::showWindow(&window, QSize(1000, 600));
    CenterAlert *alert = CenterAlert::open(&window, QStringLiteral("确定"), QStringLiteral("提示"));
    // Half of the 1000 wide window, which leaves (1000 - 500) / 2 = 250 on the left.
    QCOMPARE(alert->card()->width(), 500);
    QCOMPARE(alert->card()->x(), 250);
    window.resize(400, 600);
    // Below the cap the card follows the window, 48 narrower: 400 gives 352. The check polls, as
    // the new layout may need the event loop.
    QTRY_COMPARE(alert->card()->width(), 400 - 48);
    alert->finish();
}

} // namespace tst_center_alert

// The Q_OBJECT class is defined in a .cpp file, so its moc file has to be included below it.
CHENGXI_TEST(tst_center_alert::TstCenterAlert);
#include "tst_center_alert.moc"
