/*
 * Checks the reminder dialog from outside: a wheel picks a number of days, a text field shows it,
 * and the bottom buttons confirm or cancel. The data-driven test opens the dialog over a fresh
 * window, optionally opens and turns the wheel, clicks a button and compares what the callback
 * collected. The other test uses the page alone to follow the field as the wheel is shown and
 * hidden.
 */
#include "../../click_through.h"
#include "support/test_main.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/case/reminder_time_update_dialog.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/wheel_picker.h"

#include <QLineEdit>
#include <QTest>

namespace tst_reminder_time_dialog {

class TestReminderTimeDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get());
    }
    void cleanup() { m_window.reset(); }

    void reportsTheDays_data();
    void reportsTheDays();
    void fieldTogglesTheWheel();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestReminderTimeDialog::reportsTheDays_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("row"); // -1: the wheel is not turned
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QList<int>>("reported");
    QTest::newRow("untouched") << false << -1 << true << QList<int> { 0 };
    QTest::newRow("opened, not turned") << true << -1 << true << QList<int> { 0 };
    // Wheel indexes start at 0 while the reported days here start at 1, so index 6 gives 7. An
    // unturned wheel reports 0.
    QTest::newRow("turned to row 7") << true << 6 << true << QList<int> { 7 };
    QTest::newRow("turned, cancelled") << true << 6 << false << QList<int> {};
}

void TestReminderTimeDialog::reportsTheDays()
{
    QFETCH(bool, open);
    QFETCH(int, row);
    QFETCH(bool, confirm);
    QFETCH(QList<int>, reported);
    QList<int> days;
    // Starts true so that the cancelled row, where the callback never runs, passes the final
    // check. The callback overwrites it with whether the dialog had already finished when the days
    // arrived.
    bool closedFirst = true;
    showReminderTimeUpdateDialog(m_window.get(), QStringLiteral("延迟提醒"), [&](int value) {
        days << value;
        closedFirst
            = m_window->findChild<CenterDialog *>() == nullptr || m_window->findChild<CenterDialog *>()->isFinished();
    });
    auto *page = m_window->findChild<ReminderTimeUpdatePage *>();
    QVERIFY(page);
    if (open)
        page->togglePicker();
    if (row >= 0)
        page->wheel()->setCurrentIndex(row);
    auto *buttons = m_window->findChild<CenterDialog *>()->buttons();
    (confirm ? buttons->rightButton() : buttons->leftButton())->click();
    QTRY_VERIFY(!m_window->findChild<ReminderTimeUpdatePage *>());
    QCOMPARE(days, reported);
    QVERIFY(closedFirst);
}

void TestReminderTimeDialog::fieldTogglesTheWheel()
{
    ReminderTimeUpdatePage page({});
    page.show();
    QVERIFY(!page.isPickerShown());
    page.togglePicker();
    page.wheel()->setCurrentIndex(2);
    QCOMPARE(page.daysField()->text(), QStringLiteral("3"));
    // Hiding the wheel must keep the picked value: index 2 still reads 3.
    page.togglePicker();
    QVERIFY(!page.wheel()->isVisible());
    QCOMPARE(page.daysField()->text(), QStringLiteral("3"));
}

} // namespace tst_reminder_time_dialog

CHENGXI_TEST(tst_reminder_time_dialog::TestReminderTimeDialog);
#include "tst_reminder_time_dialog.moc"
